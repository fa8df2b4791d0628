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

#include <QString>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Corpus;
struct Fragment;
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

// One line of a prelude or a lines section, as the search shows it.
struct SearchLine {
    const Fragment* fragment = nullptr;
    bool czech = false;
    // The line's number, or "p" and its number in the prelude.
    std::string label;
    // The text after the label without key markup or bars, underscores as spaces, spaces
    // single, ends trimmed.
    std::string text;
    // The fragment's tokens of this line, its line end left out (an empty range when the
    // loaded fragment does not agree with the text read for the search).
    const Token* firstToken = nullptr;
    const Token* endToken = nullptr;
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

// The lines of a corpus in the order hits are listed (fragments in the order of the Greek
// variant, in a fragment the Greek lines before the Czech, the prelude before the lines),
// with their forms gathered for fast matching. Only the first fragment of a name takes part,
// as only that one is ever shown. The corpus must outlive the index.
class SearchIndex final {
public:
    // Reads the corpus texts again (with a reader of its own) for the text of every line.
    explicit SearchIndex(const Corpus& corpus);

    const std::vector<SearchLine>& lines() const { return searchLines; }
    // The positions in lines() of the lines that match, ascending; none for an empty query.
    std::vector<std::size_t> find(const SearchQuery& query) const;
    // Where query matched in line.
    LineMatch matchIn(const SearchQuery& query, std::size_t line) const;

private:
    // One form of many lines, each followed by a line feed, searched as one text.
    struct Form {
        std::string text;
        std::vector<std::uint32_t> starts;
        std::vector<std::uint32_t> lineIds;
        using AppendForm = void (*)(std::string_view, std::string&, std::vector<int>*);
        void add(AppendForm appendForm, std::string_view nfc, std::size_t line);
        void collect(const std::string& needle, std::vector<std::size_t>& hits) const;
    };
    // The lines of one fragment block as read from the text.
    struct SourceBlock;
    // Adds the lines of fragment and takes their texts from block.
    void addLines(const Fragment& fragment, bool czech, SourceBlock& block);
    bool keyMatches(const SearchQuery& query, int key) const;

    std::vector<SearchLine> searchLines;
    Form greekLoose, greekStrict, greekLatin, czechLoose, czechStrict;
    // Per key, the lines holding a word with that key, ascending.
    std::vector<std::vector<std::uint32_t>> keyLines;
    // Per key, its folded and its strict form.
    std::vector<std::pair<std::string, std::string>> keyForms;
};

// "<fragment>\t<gr|cz>\t<label>\t<text>\n"
std::string hitLine(const SearchLine& line);

// The command line's search: writes one line per matching line to out and returns the exit
// status (0 something matched, 1 nothing did, 2 a query that cannot match, reported on
// standard error).
int searchCorpus(const Corpus& corpus, const std::string& query, std::ostream& out);
