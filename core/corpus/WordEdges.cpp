// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordEdges.h"

#include <QChar>

#include <algorithm>

namespace {

bool continuation(unsigned char byte) {
    // Bytes of the form 10xxxxxx carry on a character and never begin one.
    return (byte & 0xC0) == 0x80;
}

// The code point whose first byte is at position of valid UTF-8 text, and its length.
char32_t decodeAt(std::string_view text, std::size_t position, int* bytes = nullptr) {
    // The first byte tells the length and gives the top bits; each later byte adds six. C3 A9
    // gives 3, then (3 << 6) | 0x29 = 0xE9.
    const auto byte = static_cast<unsigned char>(text[position]);
    int length = 1;
    char32_t c = byte;
    if (byte >= 0xF0) {
        length = 4;
        c = byte & 0x07;
    } else if (byte >= 0xE0) {
        length = 3;
        c = byte & 0x0F;
    } else if (byte >= 0xC0) {
        length = 2;
        c = byte & 0x1F;
    }
    // The bound keeps reads inside the text, but the length reported is still the full one, so
    // callers that advance by it clamp their result.
    for (int n = 1; n < length && position + static_cast<std::size_t>(n) < text.size(); ++n)
        c = (c << 6) | (static_cast<unsigned char>(text[position + static_cast<std::size_t>(n)]) & 0x3F);
    if (bytes)
        *bytes = length;
    return c;
}

} // namespace

bool isWordCharacter(char32_t c) {
    // Plain ASCII without Qt's tables: the common case of punctuation and spaces.
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Marks count, so a letter followed by a combining accent does not end the word there.
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool startsWord(std::string_view text, std::size_t position) {
    // Position 0 starts a word; a position past the end does not.
    if (position == 0 || position > text.size())
        return position == 0;
    std::size_t previous = position - 1;
    // Steps back to the first byte of the previous character, since decodeAt cannot start in the
    // middle of one.
    while (previous > 0 && continuation(static_cast<unsigned char>(text[previous])))
        --previous;
    return !isWordCharacter(decodeAt(text, previous));
}

bool endsWord(std::string_view text, std::size_t position) {
    if (position >= text.size())
        return true;
    return !isWordCharacter(decodeAt(text, position));
}

std::size_t skipToWord(std::string_view text, std::size_t position) {
    // Testing a single byte for the line feed is enough: no longer UTF-8 character contains it. In
    // ", foo" the result from 0 is 2.
    while (position < text.size() && text[position] != '\n') {
        int bytes = 1;
        if (isWordCharacter(decodeAt(text, position, &bytes)))
            break;
        position += static_cast<std::size_t>(bytes);
    }
    return std::min(position, text.size());
}

// Returns position itself when no word character stands there. A line feed is none, so it needs no
// test of its own.
std::size_t wordEnd(std::string_view text, std::size_t position) {
    while (position < text.size()) {
        int bytes = 1;
        if (!isWordCharacter(decodeAt(text, position, &bytes)))
            break;
        position += static_cast<std::size_t>(bytes);
    }
    return std::min(position, text.size());
}
