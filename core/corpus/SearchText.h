// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the search reads the lines it holds, shared by the plain search and the query language:
// a line's tokens and their places in its text, the occurrences of a needle in a form, and
// the ranges of a match turned into the parts of tokens the view marks.

#include "corpus/Search.h"

#include <QString>

#include <cstring>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Token;

// The range of tokens of a source line, its line end left out.
std::pair<const Token*, const Token*> tokensOf(const SearchLine& line);

// A token's text as it stands in the searchable text (bars removed).
std::string searchableToken(const Token& token);

// Where a needle occurs in text, left to right: visit(position) returns where to look on.
template <typename Visit>
void forEachOccurrence(std::string_view text, const std::string& needle, Visit visit);

// The QString range of a match of length bytes at byte position of a form.
std::pair<int, int> sourceRange(const QString& nfc, const SourceMap& map, std::size_t position,
                                std::size_t length);

std::vector<std::pair<int, int>> mergedRanges(std::vector<std::pair<int, int>> ranges);

// A token's place in a line's NFC text: tokens follow each other in it, apart from spaces.
struct TokenSpan {
    const Token* token;
    int from;
    int to;
};
std::vector<TokenSpan> tokenSpans(const SearchLine& line, const QString& text);

// Sets match.ranges to ranges merged, and match.tokens to the parts of the spans' tokens
// that they cover.
void markTokens(LineMatch& match, std::vector<std::pair<int, int>> ranges,
                const std::vector<TokenSpan>& spans);

template <typename Visit>
void forEachOccurrence(std::string_view text, const std::string& needle, Visit visit) {
    if (needle.empty() || needle.find('\n') != std::string::npos)
        return;
    std::size_t from = 0;
    while (from < text.size()) {
        const void* found = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (!found)
            return;
        const std::size_t position = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        from = visit(position);
    }
}
