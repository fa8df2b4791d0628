// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Words and keys of a corpus close to a query that found nothing, for the reader to try
// instead: a misspelt word, a form that the texts hold with another ending, a key typed
// with one letter wrong.
//
// The candidates are the words of the prelude and the lines of both variants (the first
// fragment of each name, as the search reads them) in their folded form, the
// transliteration of every Greek word, and the folded form of every key. A candidate is
// offered in the form the search compares loosely, so running it finds what it names.

#include <cstddef>
#include <string>
#include <vector>

class Corpus;

class NearMisses final {
public:
    // Reads nothing of the corpus but its fragments and its keys, like the search index, so
    // it may be built on one thread while another reads the corpus.
    explicit NearMisses(const Corpus& corpus);

    // At most limit candidates within maxEdits edits (insertions, deletions, replacements of
    // one code point) of the folded form of query (UTF-8, any normalisation), written in the
    // same script as the query (Greek or not). The nearest come first, among those equally
    // near the more frequent, then in code point order. The query as typed (trimmed, in NFC)
    // is never among them, but its folded form is when it differs (a strict query that
    // found nothing may be found loosely); a query without a letter has none.
    std::vector<std::string> near(const std::string& query, std::size_t limit = 3, int maxEdits = 2) const;

    // How many distinct candidates there are.
    std::size_t size() const { return candidates.size(); }

private:
    struct Candidate {
        std::u32string form;
        std::string utf8;
        bool greek = false;
        // Words that have this form, and the uses of keys that do.
        std::size_t uses = 0;
    };
    // Ordered by the length of their form, so that only those of a length within reach are
    // compared.
    std::vector<Candidate> candidates;
};

// The number of edits between a and b, or maxEdits + 1 when there are more.
int editsWithin(const std::u32string& a, const std::u32string& b, int maxEdits);
