// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
//
// Every function may run on several threads at once: what they learn of each code point is
// kept per thread.

#include <cstddef>
#include <memory>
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

// A growing text that the forms of many lines are written into, for an index: room is made
// once per line instead of once per byte, and nothing is filled in before it is written.
class FormText final {
public:
    std::size_t size() const { return used; }
    const char* data() const { return bytes.get(); }
    std::string_view view() const { return {bytes.get(), used}; }
    void reserve(std::size_t capacity);
    // Where the next bytes go, with room for at least count of them; end() says where the
    // bytes written there end.
    char* room(std::size_t count) {
        if (allocated - used < count)
            grow(count);
        return bytes.get() + used;
    }
    void end(const char* at) { used = static_cast<std::size_t>(at - bytes.get()); }

private:
    void grow(std::size_t count);
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
    std::size_t allocated = 0;
};

// Appends the folded and the strict form of nfcText(text) and its transliteration, as the
// functions above make them, each followed by a line feed, to those of folded, strict and
// latin that are not null.
void appendLineForms(std::string_view text, FormText* folded, FormText* strict, FormText* latin);
