#pragma once

// The forms in which the search compares text: the loose (folded) form, the strict
// (lower-cased) form and the Latin transliteration of Greek. Each takes a text in NFC and
// returns its form in UTF-8; given a map, it records for every byte of the result the
// position (a QString index) of the code point of the text that the byte comes from.
//
// - foldedForm: decomposed (NFD), every combining mark of category Mn dropped (accents,
//   breathings, diaeresis, the iota subscript), lower-cased, final sigma as sigma,
//   recomposed (NFC).
// - strictForm: lower-cased, marks kept.
// - transliteration: Greek words spelled in Latin letters (docs/search.md has the table);
//   everything else lower-cased with its marks dropped.

#include <QString>

#include <string>
#include <vector>

// Byte of a form -> position of its source code point in the NFC text.
using SourceMap = std::vector<int>;

QString nfcOf(const std::string& utf8);

std::string foldedForm(const QString& nfc, SourceMap* map = nullptr);
std::string strictForm(const QString& nfc, SourceMap* map = nullptr);
std::string transliteration(const QString& nfc, SourceMap* map = nullptr);

// True when text holds a letter of the Greek script.
bool containsGreekLetter(const QString& text);
// True when the decomposed text carries a combining mark (category Mn).
bool carriesMark(const QString& text);
