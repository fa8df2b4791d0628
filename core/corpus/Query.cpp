// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Query.h"

#include "Folding.h"
#include "WordEdges.h"
#include "support/support.h"

#include <QString>

#include <algorithm>

namespace {

// Parses a search query into groups of terms, or records why it is malformed. The constructor
// normalises the text and reads it from left to right into items, terms and bars, each with its
// column. It then checks that bars stand between terms and that some term is not excluded, and
// only after that moves the terms into termGroups, where a bar puts its two neighbours in one
// group. An empty or malformed query returns earlier and leaves no groups, so positiveTerms and
// single find nothing in it.
bool isSpace(char32_t c) {
    return QChar::isSpace(c);
}

std::string utf8Of(const std::u32string& text, std::size_t from, std::size_t to) {
    return ucs4ToUtf8(std::u32string_view(text).substr(from, to - from));
}

// The word edges a piece of a query marks: a "^" before it and a "$" after it, when something
// stands between them. Takes the marks off the piece.
struct EdgeMarks {
    bool atStart = false;
    bool atEnd = false;
};
// The size is tested again after the first mark is gone, so a mark is never taken when nothing
// would be left: "^$" becomes the text "$" with atStart set, and "^" alone stays text.
EdgeMarks takeEdgeMarks(std::u32string_view& text) {
    EdgeMarks edges;
    if (text.size() > 1 && text.front() == U'^') {
        edges.atStart = true;
        text.remove_prefix(1);
    }
    if (text.size() > 1 && text.back() == U'$') {
        edges.atEnd = true;
        text.remove_suffix(1);
    }
    return edges;
}

// A word of a plain term, its edges marked.
QueryWord plainWord(std::u32string_view text) {
    const EdgeMarks edges = takeEdgeMarks(text);
    // Built after takeEdgeMarks has shortened text, so neither the search nor the written form
    // holds the marks.
    QueryWord word{SearchQuery(ucs4ToUtf8(text)), ucs4ToUtf8(text)};
    word.atStart = edges.atStart;
    word.atEnd = edges.atEnd;
    return word;
}

// The words of a phrase: its text cut at white space, each piece's edges read off as a plain
// term's, and what is left cut again into runs of word characters (punctuation between them
// is skipped, as it is in the text); the first run keeps the piece's "^", the last its "$".
std::vector<QueryWord> phraseWords(std::u32string_view text) {
    std::vector<QueryWord> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        std::u32string_view piece = text.substr(at, end - at);
        at = end;
        const EdgeMarks edges = takeEdgeMarks(piece);
        // Where this piece's words begin. A piece without word characters adds none, and its marks
        // are dropped with it; with a single run, that word takes both marks.
        const std::size_t first = words.size();
        std::size_t run = 0;
        while (run < piece.size()) {
            if (!isWordCharacter(piece[run])) {
                ++run;
                continue;
            }
            std::size_t runEnd = run;
            while (runEnd < piece.size() && isWordCharacter(piece[runEnd]))
                ++runEnd;
            const std::string written = ucs4ToUtf8(piece.substr(run, runEnd - run));
            words.push_back(QueryWord{SearchQuery(written), written});
            run = runEnd;
        }
        if (words.size() > first) {
            words[first].atStart = edges.atStart;
            words.back().atEnd = edges.atEnd;
        }
    }
    return words;
}

// What the parser sees: terms and bars, in order.
struct Item {
    // For a bar, column is its place counted from 1; a term leaves it 0 and carries its own in
    // term.column.
    bool bar = false;
    int column = 0;
    QueryTerm term;
};

std::string complaint(const std::string& what, std::size_t column) {
    return "Malformed query: " + what + ", column " + std::to_string(column);
}

} // namespace

Query::Query(const std::string& utf8) {
    // Columns count code points of the normalised text, not bytes of the input.
    const std::u32string text = utf8ToUcs4(nfcText(utf8));
    empty = std::all_of(text.begin(), text.end(), isSpace);
    if (empty)
        return;

    std::vector<Item> items;
    const std::size_t size = text.size();
    std::size_t at = 0;
    const auto startsWith = [&text, &at](std::u32string_view prefix) {
        return std::u32string_view(text).substr(at, prefix.size()) == prefix;
    };
    // The text after a "key:" or "=": quoted, or up to white space or a quote. False when a
    // quote is left open.
    const auto argument = [&](std::string& into) {
        // An unquoted argument stops before a quote without using it up, so key:a"b" reads as the
        // key a followed by the phrase b.
        if (at < size && text[at] == U'"') {
            const std::size_t close = text.find(U'"', at + 1);
            if (close == std::u32string::npos)
                return false;
            into = utf8Of(text, at + 1, close);
            at = close + 1;
            return true;
        }
        const std::size_t from = at;
        while (at < size && !isSpace(text[at]) && text[at] != U'"')
            ++at;
        into = utf8Of(text, from, at);
        return true;
    };
    while (at < size) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        // A bar counts only when white space or the end follows; "|a" is read as a plain term.
        if (text[at] == U'|' && (at + 1 == size || isSpace(text[at + 1]))) {
            items.push_back({true, static_cast<int>(at + 1), {}});
            ++at;
            continue;
        }
        QueryTerm term;
        // Takes one hyphen only: "--a" excludes the plain term "-a".
        if (text[at] == U'-') {
            term.excluded = true;
            ++at;
            if (at == size || isSpace(text[at])) {
                malformed = complaint("a lone -", start + 1);
                return;
            }
        }
        // Lies past the hyphen, so term.column and term.written leave it out.
        const std::size_t termStart = at;
        term.column = static_cast<int>(at + 1);
        if (text[at] == U'"') {
            const std::size_t close = text.find(U'"', at + 1);
            if (close == std::u32string::npos) {
                malformed = complaint("an unbalanced quote", at + 1);
                return;
            }
            term.kind = QueryTerm::Kind::Phrase;
            // Nothing between the quotes, or only punctuation, gives a phrase with no words, so
            // code that reads words.front() must check the kind first.
            term.words = phraseWords(std::u32string_view(text).substr(at + 1, close - at - 1));
            at = close + 1;
        } else if (startsWith(U"key:") || text[at] == U'=') {
            const bool key = text[at] != U'=';
            at += key ? 4 : 1;
            const std::size_t quote = at;
            std::string name;
            if (!argument(name)) {
                malformed = complaint("an unbalanced quote", quote + 1);
                return;
            }
            const std::u32string trimmed = trim(utf8ToUcs4(name), " ");
            // Also true for an empty name, so key:"" is refused like key: alone.
            if (std::all_of(trimmed.begin(), trimmed.end(), isSpace)) {
                malformed =
                    complaint(key ? "key: with nothing after it" : "= with nothing after it", termStart + 1);
                return;
            }
            if (key) {
                term.kind = QueryTerm::Kind::Key;
                term.keyName = foldedForm(nfcText(ucs4ToUtf8(trimmed)));
            } else {
                term.kind = QueryTerm::Kind::AllForms;
                // The argument stays one word even if quotes let it contain spaces; its edge marks
                // are read as in a plain term.
                term.words.push_back(plainWord(trimmed));
            }
        } else {
            // The first character here is neither white space nor a quote, so at least one is
            // consumed and the outer loop always moves on.
            while (at < size && !isSpace(text[at]) && text[at] != U'"')
                ++at;
            term.words.push_back(plainWord(std::u32string_view(text).substr(termStart, at - termStart)));
        }
        term.written = utf8Of(text, termStart, at);
        items.push_back({false, 0, std::move(term)});
    }

    // Bars stand between terms.
    for (std::size_t n = 0; n < items.size(); ++n) {
        if (!items[n].bar)
            continue;
        // Tested first so that items[n - 1] exists below. In "a | | b" the second bar is reported,
        // at column 5.
        if (n == 0) {
            malformed = complaint("a bar at the start", static_cast<std::size_t>(items[n].column));
            return;
        }
        if (items[n - 1].bar) {
            malformed = complaint("two bars in a row", static_cast<std::size_t>(items[n].column));
            return;
        }
        if (n + 1 == items.size()) {
            malformed = complaint("a bar at the end", static_cast<std::size_t>(items[n].column));
            return;
        }
    }
    // One term that is not excluded is enough for the whole query; a group may consist of
    // exclusions alone.
    const auto positive = std::find_if(items.begin(), items.end(),
                                       [](const Item& item) { return !item.bar && !item.term.excluded; });
    if (positive == items.end()) {
        const auto first =
            std::find_if(items.begin(), items.end(), [](const Item& item) { return !item.bar; });
        // Every term is excluded here, so the column before the term is that of its hyphen: "-a"
        // is reported at column 1. A term exists, because the bar checks have refused items made
        // of bars alone.
        malformed = complaint("only exclusions", static_cast<std::size_t>(first->term.column - 1));
        return;
    }
    // Set by a bar so that the next term joins the last group: "a | b c" gives the groups {a, b}
    // and {c}. The first item is never a bar by now, so back() has a group to return.
    bool joined = false;
    for (Item& item : items) {
        if (item.bar) {
            joined = true;
            continue;
        }
        if (!joined)
            termGroups.emplace_back();
        termGroups.back().push_back(std::move(item.term));
        joined = false;
    }
}

// The pointers lead into termGroups, so they must not be used after the Query is gone.
std::vector<const QueryTerm*> Query::positiveTerms() const {
    std::vector<const QueryTerm*> terms;
    for (const auto& group : termGroups)
        for (const QueryTerm& term : group)
            if (!term.excluded)
                terms.push_back(&term);
    return terms;
}

// Gives the search text when the query is just one plain term, and null otherwise. The result
// points into this Query.
const SearchQuery* Query::single() const {
    if (termGroups.size() != 1 || termGroups.front().size() != 1)
        return nullptr;
    const QueryTerm& term = termGroups.front().front();
    // The kind is tested before words.front() because a phrase can have no words.
    if (term.excluded || term.kind != QueryTerm::Kind::Plain || !term.words.front().isPlain())
        return nullptr;
    return &term.words.front().text;
}
