#pragma once

// The forms in which the search compares text: the loose (folded) form, the strict
// (lower-cased) form and the Latin transliteration of Greek. Each takes a text in NFC as
// nfcText gives it (valid UTF-8) and appends its form in UTF-8; given a map, it records for
// every byte it appends the position of the code point of the text that the byte comes from,
// counted as QString counts (so that QString::fromUtf8 of the text has it at that index).
//
// - foldedForm: decomposed (NFD), every combining mark of category Mn dropped (accents,
//   breathings, diaeresis, the iota subscript), lower-cased, final sigma as sigma,
//   recomposed (NFC).
// - strictForm: lower-cased, marks kept.
// - transliteration: Greek words spelled in Latin letters (docs/search.md has the table);
//   everything else lower-cased with its marks dropped.

#include <string>
#include <string_view>
#include <vector>

// Byte of a form -> position of its source code point in the NFC text.
using SourceMap = std::vector<int>;

// The text in NFC, as valid UTF-8 (bytes that are not UTF-8 become U+FFFD). Text that is in
// NFC already, as the corpus texts are, comes back unchanged without passing through Qt.
std::string nfcText(std::string_view utf8);
// True when utf8 is valid UTF-8 in NFC (nfcText would return it unchanged).
bool isNfc(std::string_view utf8);

void appendFoldedForm(std::string_view nfc, std::string& out, SourceMap* map = nullptr);
void appendStrictForm(std::string_view nfc, std::string& out, SourceMap* map = nullptr);
void appendTransliteration(std::string_view nfc, std::string& out, SourceMap* map = nullptr);

std::string foldedForm(std::string_view nfc, SourceMap* map = nullptr);
std::string strictForm(std::string_view nfc, SourceMap* map = nullptr);
std::string transliteration(std::string_view nfc, SourceMap* map = nullptr);

// True when text holds a letter of the Greek script.
bool containsGreekLetter(std::string_view nfc);
// True when the decomposed text carries a combining mark (category Mn).
bool carriesMark(std::string_view nfc);
