// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchText.h"

#include "Folding.h"
#include "Fragment.h"

#include <algorithm>

namespace {

// Runs of spaces made one, the ends trimmed.
std::string tidySpaces(std::string text) {
    // kept is both the count of bytes kept and the place of the next write. It never passes the
    // byte being read, so the text can be packed in place: " a  b " becomes "a b".
    std::size_t kept = 0;
    for (const char c : text) {
        if (c == ' ' && (kept == 0 || text[kept - 1] == ' '))
            continue;
        text[kept++] = c;
    }
    // Runs are already single here, so at most one space can be left at the end.
    if (kept > 0 && text[kept - 1] == ' ')
        --kept;
    text.resize(kept);
    return text;
}

} // namespace

// tokenEnd counts from the start of the whole token list, so a line's tokens begin where the
// record before it ends. line.source must point into the very vector that line.prelude selects,
// since its index comes from pointer subtraction.
std::pair<const Token*, const Token*> tokensOf(const SearchLine& line) {
    const std::vector<SourceLine>& records =
        line.prelude ? line.fragment->sourcePrelude : line.fragment->sourceLines;
    const TokenList& tokens = line.prelude ? line.fragment->prelude : line.fragment->lines;
    const auto position = static_cast<std::size_t>(line.source - records.data());
    const std::size_t start = position == 0 ? 0 : records[position - 1].tokenEnd;
    const std::size_t end = line.source->tokenEnd;
    // Each line's tokens end with its line-end token.
    if (end <= start || end > tokens.size())
        return {nullptr, nullptr};
    // With the previous tokenEnd 5 and this one 9, the range covers tokens 5 to 7; token 8 is the
    // line end. A line holding nothing else gives two equal pointers.
    return {tokens.data() + start, tokens.data() + end - 1};
}

// Bars go before the spaces are tidied, so that "a | b" gives "a b" and not two spaces. A token of
// bars and underscores alone comes out empty.
std::string searchableToken(const Token& token) {
    std::string text = ucs4ToUtf8(token.text());
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    return tidySpaces(replaceChar(text, '_', ' '));
}

// length must be at least 1, as the last byte is looked up. If that byte maps to a surrogate pair
// at 4, the range ends at 6, never between its halves.
std::pair<int, int> sourceRange(const QString& nfc, const SourceMap& map, std::size_t position,
                                std::size_t length) {
    const int first = map[position];
    const int last = map[position + length - 1];
    const int width = QChar::isHighSurrogate(nfc.at(last).unicode()) ? 2 : 1;
    return {first, last + width};
}

// Sorted by start, each range can only join the last one merged. Touching ranges join too: {0,3}
// and {3,5} give {0,5}.
std::vector<std::pair<int, int>> mergedRanges(std::vector<std::pair<int, int>> ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

std::vector<TokenSpan> tokenSpans(const SearchLine& line, const QString& text) {
    std::vector<TokenSpan> spans;
    int cursor = 0;
    const auto [firstToken, endToken] = tokensOf(line);
    // Searching on from the end of the last span gives repeated words their own places: in "et et"
    // the spans are 0 to 2 and 3 to 5. A token not found leaves the cursor alone, so later ones
    // can still match.
    for (const Token* t = firstToken; t != endToken; ++t) {
        const QString tokenText = utf8ToQString(nfcText(searchableToken(*t)));
        const int at = tokenText.isEmpty() ? -1 : static_cast<int>(text.indexOf(tokenText, cursor));
        if (at < 0)
            continue;
        spans.push_back({t, at, at + static_cast<int>(tokenText.size())});
        cursor = spans.back().to;
    }
    return spans;
}

void markTokens(LineMatch& match, std::vector<std::pair<int, int>> ranges,
                const std::vector<TokenSpan>& spans) {
    // Merged first, so that no part of a token is marked twice where ranges overlap.
    match.ranges = mergedRanges(std::move(ranges));
    for (const TokenSpan& span : spans) {
        const Token& token = *span.token;
        const QString shown = ucs4ToQString(token.text()).replace(QLatin1Char('_'), QLatin1Char(' '));
        // Parts of a word map onto the view only where it shows the word as the search saw it,
        // letter for letter (NFC may only have replaced single code points, as oxia by tonos).
        const bool sameAsShown = utf8ToQString(searchableToken(token)) == shown &&
                                 shown.normalized(QString::NormalizationForm_C).size() == shown.size();
        for (const auto& range : match.ranges) {
            // A span from 4 to 9 and a range from 6 to 12 overlap from 6 to 9, which is 2 to 5
            // within the token.
            const int from = std::max(range.first, span.from);
            const int to = std::min(range.second, span.to);
            if (from >= to)
                continue;
            if (!sameAsShown) {
                // Offsets in the searched text would not fit the shown one, so the whole token is
                // marked, once, however many ranges touch it.
                match.tokens.push_back({token.number, 0, static_cast<int>(shown.size()), true});
                break;
            }
            match.tokens.push_back({token.number, from - span.from, to - span.from, false});
        }
    }
}
