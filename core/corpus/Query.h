// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's query language, as the reader types it on the command line and in the panel.
// docs/search.md describes it; in short:
//
//   pyr psyche           terms separated by white space: a fragment must match each of them
//                        (in either language)
//   pyr | hydor psyche   alternatives: (pyr or hydor) and psyche; the bar needs spaces around it
//   -hydor               exclusion: fragments where hydor matches are left out
//   "τῇ ψυχῇ"            a phrase: its words in consecutive words of one line, in order, as
//                        the text holds them (no keys): the first may end a longer word, the
//                        last begin one, and punctuation and brackets between them are skipped
//   key:psyche           every word tagged psyche (after the configuration's unification)
//   =ψυχή                every word tagged with a key of a word that ψυχή matches
//   ^duš  ohni$          only at the start / at the end of a word
//
// A plain term matches as a SearchQuery (corpus/Search.h) does: loose or strict, through the
// transliteration and the keys; a query of one plain term without word edges finds and marks
// exactly what that SearchQuery does.
//
// Parsing never fails hard: a query that breaks a rule is malformed, and says what is wrong
// and at which column (counted in characters from 1). SearchIndex (corpus/Search.h) evaluates
// a query.

#include "corpus/Search.h"

#include <string>
#include <vector>

// One word of a query as a plain term compares it: the word and whether it must stand at the
// start or at the end of a word of the text.
struct QueryWord {
    SearchQuery text;
    // The word as typed, without its "^" and "$".
    std::string written;
    bool atStart = false;
    bool atEnd = false;
    // Neither edge: the word matches as the SearchQuery alone.
    bool isPlain() const { return !atStart && !atEnd; }
};

// One term of a query.
struct QueryTerm {
    enum class Kind {
        Plain,    // words: one
        Phrase,   // words: the phrase's words, in order (none: it matches nothing)
        Key,      // keyName: the name, folded
        AllForms, // words: one, the word whose matches' keys are taken
    };
    Kind kind = Kind::Plain;
    bool excluded = false;
    // As typed, without the "-" of an exclusion.
    std::string written;
    // Where it starts in the query (after the "-"), in characters from 1.
    int column = 0;
    std::vector<QueryWord> words;
    std::string keyName;
};

class Query final {
public:
    explicit Query(const std::string& utf8);

    // Nothing but white space: it matches nothing (and is not malformed).
    bool isEmpty() const { return empty; }
    bool isMalformed() const { return !malformed.empty(); }
    // "Malformed query: <what is wrong>, column <n>", without a line end; empty when the query
    // is well formed.
    const std::string& malformation() const { return malformed; }

    // The terms, grouped: a fragment matches when every group holds in it, and a group holds
    // when one of its terms matches in the fragment or one of its excluded terms does not.
    // Terms separated by bars form one group; every other term is a group of its own. Empty
    // when the query is empty or malformed.
    const std::vector<std::vector<QueryTerm>>& groups() const { return termGroups; }
    // The terms that are not excluded, in the order typed: the lines they match are the hits.
    std::vector<const QueryTerm*> positiveTerms() const;
    // The query is one plain term without edges: the SearchQuery that answers it alone.
    const SearchQuery* single() const;

private:
    bool empty = false;
    std::string malformed;
    std::vector<std::vector<QueryTerm>> termGroups;
};
