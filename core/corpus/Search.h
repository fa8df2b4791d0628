// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Searching the texts of a loaded corpus: every line of the prelude and the lines section of
// both variants, accent-blind or strict, through a transliteration of the Greek, and through
// the keys that bridge the two languages. docs/search.md describes the rules.
//
// A query with a Greek letter is compared with the Greek lines: loosely (both folded) when it
// carries no mark, strictly (both lower-cased, marks kept) when it does. A query without one
// is compared with the Czech lines (loosely or strictly, by the same test), with the
// transliterated Greek lines (only when it carries no mark), and with the keys of the words
// of both variants.

#include "corpus/Folding.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Corpus;
class KeyIndex;
class Query;
struct QueryTerm;
struct QueryWord;
struct Fragment;
struct SourceLine;
struct Token;

// A query as the search reads it.
class SearchQuery final {
public:
    explicit SearchQuery(const std::string& utf8);

    // Nothing but white space: it matches nothing.
    bool isEmpty() const { return empty; }
    bool isGreek() const { return greek; }
    bool isStrict() const { return strict; }

private:
    friend class SearchIndex;
    bool empty = false;
    bool greek = false;
    bool strict = false;
    // The folded form, and the strict form (also what keys are compared with).
    std::string loose;
    std::string exact;
};

// One line of a prelude or a lines section, as the search shows it: the fragment's record of
// the line as it was read, from which its label, its text and its tokens follow.
struct SearchLine {
    const Fragment* fragment = nullptr;
    const SourceLine* source = nullptr;
    bool czech = false;
    bool prelude = false;

    // The line's number, or "p" and its number in the prelude: the number before the tab
    // (the whole line when it has none) as utf8ToInt reads it.
    std::string label() const;
    // The text after the tab without key markup or bars, underscores as spaces, spaces
    // single, ends trimmed; nothing for a line without a tab.
    std::string text() const;
    // The fragment's tokens of this line, its line end left out (an empty range when the
    // record does not fit the fragment's tokens).
    const Token* firstToken() const;
    const Token* endToken() const;
};

// A part of a token's text as the fragment view shows it (underscores as spaces), in QString
// positions: [from, to); or the whole token where the view shows it otherwise than the search
// reads it (a bar shown as its key).
struct TokenPart {
    int number = 0;
    int from = 0;
    int to = 0;
    bool whole = false;
};

// Where a query matched in one line.
struct LineMatch {
    // The line's text in NFC, and the matched ranges [first, second) in it, sorted, disjoint.
    QString text;
    std::vector<std::pair<int, int>> ranges;
    // The parts of the line's tokens that the ranges cover, and the whole of every word whose
    // key matched; in token order.
    std::vector<TokenPart> tokens;
};

// How one term of a query (one not excluded) found lines on its own, before the other terms
// narrowed them down to fragments: for the status line.
struct TermReport {
    // As typed.
    std::string written;
    // How many lines it finds alone.
    std::size_t lines = 0;
    // It found text: folded, or lower-cased with its marks, or in the transliterated Greek.
    bool loose = false;
    bool strict = false;
    bool transliterated = false;
    // It found words through their keys: the key bridge of a plain term, key: and =.
    bool key = false;
    // The keys of the words it matched, ascending, as the corpus's key index numbers them
    // (those whose words the index holds lines of).
    std::vector<int> keys;
};

// The lines of a corpus in the order hits are listed (fragments in the order of the Greek
// variant, in a fragment the Greek lines before the Czech, the prelude before the lines),
// with their forms gathered for fast matching. Only the first fragment of a name takes part,
// as only that one is ever shown. The corpus must outlive the index.
class SearchIndex final {
public:
    // Takes every line from the records the fragments keep of the lines they were read from,
    // the Greek forms on this thread and the Czech ones and the keys on another. Reads
    // nothing of the corpus but its fragments and its keys, and nothing that the corpus
    // builds on demand (its name, disabled and graph indexes), so the index may be built on
    // one thread while another reads the corpus.
    explicit SearchIndex(const Corpus& corpus);
    // The same lines with only the forms that query is compared with (see the top of this
    // file): find and matchIn answer for query as the full index does, and for no other.
    SearchIndex(const Corpus& corpus, const SearchQuery& query);
    // The same for a query of the language (corpus/Query.h): find and matchIn answer for it as
    // the full index does (reportTerms and fragmentsWithKey want the full index).
    SearchIndex(const Corpus& corpus, const Query& query);
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    const std::vector<SearchLine>& lines() const { return searchLines; }
    // The positions in lines() of the lines that match, ascending; none for an empty query.
    std::vector<std::size_t> find(const SearchQuery& query) const;
    // Where query matched in line.
    LineMatch matchIn(const SearchQuery& query, std::size_t line) const;

    // The query language (corpus/Query.h). A query of one plain term answers as its
    // SearchQuery does; an empty or malformed one finds nothing.
    // The lines of the fragments that match (a fragment: the lines of one name in both
    // languages) where a term that is not excluded matches; ascending positions in lines().
    std::vector<std::size_t> find(const Query& query) const;
    // Where the terms that are not excluded matched in line: a plain term as a SearchQuery
    // (its word edges kept), a phrase from the start of its first word's match to the end of
    // its last word's, key: and = whole words.
    LineMatch matchIn(const Query& query, std::size_t line) const;
    // One report per term that is not excluded, in the order of Query::positiveTerms().
    // Without ways, the flags of how a plain term or a phrase found text (loose, strict,
    // transliterated, key) are left false, as working them out looks each of its words up in
    // every form again; lines and keys are reported all the same.
    enum class ReportWays { With, Without };
    std::vector<TermReport> reportTerms(const Query& query, ReportWays ways = ReportWays::With) const;
    // The number of fragments with a line that holds a word tagged key (0 for a key whose
    // lines the index does not hold).
    std::size_t fragmentsWithKey(int key) const;
    // The fragment of a line: lines of one name, in both languages, share it; counted from 0 in
    // the order of lines().
    std::size_t fragmentOf(std::size_t line) const { return fragmentOfLine[line]; }

private:
    // Which forms an index holds.
    struct Needs {
        // Per language, its folded, its strict form and its transliteration.
        bool greek[3] = {true, true, true};
        bool czech[3] = {true, true, false};
        bool keys = true;
        // The query the index is for, if it is for one: then only the keys it matches get
        // their lines.
        const SearchQuery* query = nullptr;
        const Query* languageQuery = nullptr;
    };
    static Needs needsOf(const SearchQuery& query);
    static Needs needsOf(const Query& query);
    SearchIndex(const Corpus& corpus, Needs needs);

    // One form of many lines, each followed by a line feed, searched as one text.
    struct Form {
        FormText text;
        // Where each line starts in text.
        std::vector<std::uint32_t> starts;
        void collect(const std::string& needle, const std::vector<std::uint32_t>& lineIds,
                     std::vector<std::size_t>& hits) const;
        // The same for a needle that must start a word, end one, or both.
        void collectAtEdges(const std::string& needle, bool atStart, bool atEnd,
                            const std::vector<std::uint32_t>& lineIds, std::vector<std::size_t>& hits) const;
    };
    // The forms of the lines of one language; the transliteration only for the Greek.
    struct Language {
        // The positions in lines() of this language's lines.
        std::vector<std::uint32_t> lineIds;
        Form loose, strict, latin;
        // Adds the forms that wanted names (folded, strict, transliterated) of the lines of
        // lines in this language.
        void addLines(const std::vector<SearchLine>& lines, bool czech, const bool (&wanted)[3]);
    };
    // Gathers the forms of the keys and the lines of each key (of each that query matches,
    // when there is a query).
    void addKeys(const Corpus& corpus, const Needs& needs);
    bool keyMatches(const SearchQuery& query, int key) const;

    // The query language (QuerySearch.cpp). Where a word may be found: the sources of a plain
    // term.
    enum Source { GreekText = 1, CzechText = 2, Transliterated = 4, Keys = 8, AnySource = 15 };
    std::vector<std::size_t> wordLines(const QueryWord& word, int sources = AnySource) const;
    bool keyMatches(const QueryWord& word, int key) const;
    std::vector<std::size_t> termLines(const QueryTerm& term) const;
    // The keys named by key:, folded, directly or through a unification rule; ascending.
    std::vector<int> keysNamed(const std::string& folded) const;
    // The keys of the words a word matches as a plain term (through their text alone, without
    // throughKeys); ascending.
    std::vector<int> keysOfWordsMatching(const QueryWord& word, bool throughKeys = true) const;
    // The same (through keys), the last few answers kept for matchIn, which the panel calls for
    // every row it shows; by the word as typed and its edges, guarded, as several threads may
    // search one index.
    std::vector<int> recentKeysOfWordsMatching(const QueryWord& word) const;
    struct RecentKeys {
        std::mutex mutex;
        std::vector<std::pair<std::string, std::vector<int>>> answers;
    };
    mutable RecentKeys recentKeys;
    std::vector<std::size_t> linesOfKeys(const std::vector<int>& keys) const;
    // Per key, whether an index for query must hold its lines.
    std::vector<char> keysWanted(const Query& query) const;
    // Whether a phrase whose words are compared in different forms matches in a line of
    // language, read from the forms the index holds.
    bool phraseInForms(const QueryTerm& phrase, const Language& language, std::size_t line) const;
    // The needles of a phrase's words in one form (0 folded, 1 strict, 2 transliterated).
    static std::vector<std::string> phraseNeedles(const std::vector<QueryWord>& words, int form);
    // Where a phrase matches in a line: the ranges of its matches in the line's NFC text
    // (all of them, or only whether there is one when first is true).
    std::vector<std::pair<int, int>> phraseRanges(const QueryTerm& phrase, std::size_t line,
                                                  bool first) const;

    std::vector<SearchLine> searchLines;
    std::vector<std::uint32_t> fragmentOfLine;
    const KeyIndex* keyIndex = nullptr;
    Language greek, czech;
    // Per key, the lines holding a word with that key, ascending.
    std::vector<std::vector<std::uint32_t>> keyLines;
    // Per key, its folded and its strict form.
    std::vector<std::pair<std::string, std::string>> keyForms;
};

// "<fragment>\t<gr|cz>\t<label>\t<text>\n"
std::string hitLine(const SearchLine& line);

// The command line's search: writes one line per matching line to out and returns the exit
// status (0 something matched, 1 nothing did, 2 a query that cannot match or a malformed one,
// reported in one line on standard error). The query is one of the language of corpus/Query.h.
int searchCorpus(const Corpus& corpus, const std::string& query, std::ostream& out);
