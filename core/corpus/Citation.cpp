// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Citation.h"

#include "Fragment.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

// Builds quotations as plain text: a heading line, then source lines spaced as an edition prints
// them. Callers address lines by one number that runs through sourcePrelude and on into
// sourceLines; quotableLine turns it into a section and a token range, and appendEditionText
// renders that range. Because quotableLine indexes without a test of its own, line numbers are
// clamped or checked before they reach it. Nothing is kept between calls: the functions append to
// strings and leave the fragment as it is.
bool isLineEnd(const std::string& text) {
    return text == "\n";
}

// Tokens that stick to the word before them.
bool closesOrPunctuates(std::string_view text) {
    return text == "]" || text == ")" || text == "." || text == "," || text == ":" || text == ";" ||
           text == "?" || text == "!";
}

// Tokens that the word after them sticks to.
bool opens(std::string_view text) {
    return text == "[" || text == "(";
}

// Every source line ends with a line end; a run cut short still ends its line.
void appendTokens(std::string& out, const Token* first, const Token* last, const KeyIndex& keys) {
    // An empty run counts as standing at the start of a line, so an empty section adds no stray
    // blank line.
    if (!appendEditionText(out, first, last, keys, "\n"))
        out += '\n';
}

void appendSection(std::string& out, const TokenList& tokens, const KeyIndex& keys) {
    appendTokens(out, tokens.data(), tokens.data() + tokens.size(), keys);
}

// Where a quotable line stands: its section, its source line and its tokens.
struct QuotableLine {
    // Both pointers borrow from the fragment, which must outlive this struct.
    const TokenList* section;
    const SourceLine* source;
    std::size_t tokenBegin;
    std::size_t tokenEnd;
    bool inPrelude;
    int preludeNumber; // counted from 1; 0 for a line of the text
};

QuotableLine quotableLine(const Fragment& fragment, int line) {
    const auto preludeLines = static_cast<int>(fragment.sourcePrelude.size());
    const bool inPrelude = line < preludeLines;
    const std::vector<SourceLine>& sources = inPrelude ? fragment.sourcePrelude : fragment.sourceLines;
    const auto index = static_cast<std::size_t>(inPrelude ? line : line - preludeLines);
    const TokenList& section = inPrelude ? fragment.prelude : fragment.lines;
    // A source line stores only where its tokens end, so it begins where the one before ended:
    // with ends 4 and 9, index 1 holds tokens 4 to 8.
    const std::size_t begin = index == 0 ? 0 : sources[index - 1].tokenEnd;
    // Both bounds are held to the section's size, so a tokenEnd past the token list gives a
    // shorter or empty run and not a read beyond it.
    const std::size_t end = std::min<std::size_t>(sources[index].tokenEnd, section.size());
    return {&section, &sources[index], std::min(begin, end), end, inPrelude, inPrelude ? line + 1 : 0};
}

// Goes line by line, so that each quoted line gets its own line end even when its tokens lack one.
void appendLines(std::string& out, const Fragment& fragment, const KeyIndex& keys, int first, int last) {
    for (int line = first; line <= last; ++line) {
        const QuotableLine quoted = quotableLine(fragment, line);
        const Token* tokens = quoted.section->data();
        appendTokens(out, tokens + quoted.tokenBegin, tokens + quoted.tokenEnd, keys);
    }
}

// Expects a clamped range. The only line of a one-line fragment is the whole fragment, so it is
// quoted without a label.
bool isWholeFragment(const Fragment& fragment, LineRange range) {
    return range.first == 0 && range.last == quotableLineCount(fragment) - 1;
}

std::string labelsOf(const Fragment& fragment, LineRange range) {
    if (isWholeFragment(fragment, range))
        return std::string();
    const std::string first = quotableLineLabel(fragment, range.first);
    // The label texts are compared, not the line numbers: two lines written with the same label
    // give one label.
    const std::string last = quotableLineLabel(fragment, range.last);
    // An en dash between the labels, as editions write a range.
    return first == last ? first : first + "\u2013" + last;
}

// The range clamped to the fragment's lines, first before last.
LineRange clamped(const Fragment& fragment, LineRange range) {
    const int count = quotableLineCount(fragment);
    // For 10 lines, {12, 3} becomes {9, 9}: last is clamped against the new first. An empty
    // fragment gives {0, 0}, which is no valid line, so callers must rule that out first.
    range.first = std::clamp(range.first, 0, std::max(0, count - 1));
    range.last = std::clamp(range.last, range.first, std::max(0, count - 1));
    return range;
}

} // namespace

bool isShownWord(std::string_view shown) {
    // The whole token is compared, so one that merely contains a mark, such as "a.", is still a
    // word.
    return !shown.empty() && shown != "\n" && !closesOrPunctuates(shown) && !opens(shown);
}

bool isOpening(std::string_view shown) {
    return opens(shown);
}

bool isClosing(std::string_view shown) {
    return closesOrPunctuates(shown);
}

std::string shownTokenText(const Token& token, const KeyIndex& keys) {
    const KeyEntry* entry = token.keyEntry(keys);
    // Underscores are replaced before the key goes in, so a key's own underscores survive: "a_|"
    // with the key x_y shows as "a <x_y>".
    const std::string text = replaceChar(ucs4ToUtf8(token.text()), '_', ' ');
    return replaceAll(text, "|", "<" + (entry ? entry->key : std::string()) + ">");
}

bool appendEditionText(std::string& out, const Token* first, const Token* last, const KeyIndex& keys,
                       std::string_view lineEnd) {
    // The two flags describe what was last written. The tokens "(", "a", ")", ",", "b" come out as
    // "(a), b": only "b" meets neither flag and is no closing mark, so only it gets a space.
    bool lineStart = true;
    bool afterOpening = false;
    for (const Token* token = first; token != last; ++token) {
        const std::string text = shownTokenText(*token, keys);
        if (isLineEnd(text)) {
            out += lineEnd;
            lineStart = true;
            afterOpening = false;
            continue;
        }
        // Skipped before the flags change, so an empty token neither adds a second space nor ends
        // the effect of an opening bracket.
        if (text.empty())
            continue;
        if (!lineStart && !afterOpening && !closesOrPunctuates(text))
            out += ' ';
        out += text;
        lineStart = false;
        afterOpening = opens(text);
    }
    return lineStart;
}

int quotableLineCount(const Fragment& fragment) {
    return static_cast<int>(fragment.sourcePrelude.size() + fragment.sourceLines.size());
}

int quotableLineOf(const Fragment& fragment, bool inPrelude, std::size_t index) {
    const std::vector<SourceLine>& sources = inPrelude ? fragment.sourcePrelude : fragment.sourceLines;
    const auto holding =
        std::upper_bound(sources.begin(), sources.end(), index,
                         [](std::size_t at, const SourceLine& line) { return at < line.tokenEnd; });
    if (holding == sources.end())
        return -1;
    const auto inSection = static_cast<int>(holding - sources.begin());
    return inPrelude ? inSection : static_cast<int>(fragment.sourcePrelude.size()) + inSection;
}

std::string quotableLineLabel(const Fragment& fragment, int line) {
    if (line < 0 || line >= quotableLineCount(fragment))
        return std::string();
    const QuotableLine quoted = quotableLine(fragment, line);
    if (quoted.inPrelude)
        return "p" + std::to_string(quoted.preludeNumber);
    const std::string_view text = quoted.source->line;
    // The label is what stands before the first tab; without a tab the whole source line is taken.
    return std::string(text.substr(0, text.find('\t')));
}

std::string citationHeading(const Fragment& fragment, const std::string& author, const std::string& labels) {
    std::string heading = author.empty() ? fragment.name : author + ", " + fragment.name;
    if (!labels.empty())
        heading += ", " + labels;
    // Parentheses around the stored note are trimmed, since the heading adds its own pair.
    const std::string note = ucs4ToUtf8(trim(fragment.note, "()"));
    if (!note.empty())
        heading += " (" + note + ")";
    return heading + "\n";
}

std::string passageCitation(const Fragment& fragment, const KeyIndex& keys, const std::string& author,
                            LineRange range) {
    if (quotableLineCount(fragment) == 0)
        return citationHeading(fragment, author, std::string());
    range = clamped(fragment, range);
    std::string out = citationHeading(fragment, author, labelsOf(fragment, range));
    appendLines(out, fragment, keys, range.first, range.last);
    return out;
}

std::string bilingualCitation(const Fragment& greek, const Fragment* czech, const KeyIndex& keys,
                              const std::string& author, LineRange range) {
    std::string out = passageCitation(greek, keys, author, range);
    if (!czech || quotableLineCount(greek) == 0)
        return out;
    // passageCitation clamped only its own copy of the range, so it is done again here to collect
    // labels from the same lines that were quoted.
    range = clamped(greek, range);
    std::set<std::string> labels;
    for (int line = range.first; line <= range.last; ++line)
        labels.insert(quotableLineLabel(greek, line));
    out += '\n';
    // Lines are matched by label and not by position, so they keep the Czech order, need not be
    // adjacent, and several with one label are all quoted.
    for (int line = 0; line < quotableLineCount(*czech); ++line)
        if (labels.count(quotableLineLabel(*czech, line)) != 0)
            appendLines(out, *czech, keys, line, line);
    return out;
}

std::string citationText(const Fragment& fragment, const KeyIndex& keys, bool withRefs,
                         const std::string& author) {
    std::string out = citationHeading(fragment, author, std::string());
    // Sections are rendered whole here, without the source line table that passageCitation goes
    // through.
    appendSection(out, fragment.prelude, keys);
    appendSection(out, fragment.lines, keys);
    if (withRefs && !fragment.refs.empty()) {
        out += '\n';
        appendSection(out, fragment.refs, keys);
    }
    return out;
}
