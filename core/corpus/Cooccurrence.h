// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which keys go with a key, and how strongly: counted over fragments, as the neighbourhood
// graph counts uses.
//
// A fragment counts a key when its lines hold a use of it that the graph counts (a word of
// fragment text proper in the Greek variant; a disabled fragment counts none), a repeated name
// as its first fragment. N is the number of fragment names that are not disabled. For a key K
// and another key L the fragments form a 2 x 2 table (with K or not, with L or not); G2 is its
// log-likelihood ratio, 2 * sum of O * ln(O / E) over the four cells (a cell with O = 0 adds
// nothing), negative when the fragments with both are fewer than expected.

#include <iosfwd>
#include <string>
#include <vector>

class Corpus;

// One key that some fragment counts together with the key asked about.
struct Cooccurrence {
    std::string key;
    // Fragments that count both keys, and those that count this one.
    int together = 0;
    int fragments = 0;
    // f(K) * f(L) / N.
    double expected = 0;
    double g2 = 0;
};

struct CooccurrenceTable {
    // The fragments that count the key asked about (positions in the Greek variant,
    // ascending), and N.
    std::vector<int> counting;
    int total = 0;
    // Highest G2 first (as printed, to two decimals), then most together, then key in byte
    // order.
    std::vector<Cooccurrence> rows;
};

// The positions in the Greek variant of the fragments that count key (a known key's index),
// ascending.
std::vector<int> fragmentsCounting(const Corpus& corpus, int key);

// The keys that go with key (as the corpus knows it, already unified); no rows for a key it
// does not know.
CooccurrenceTable cooccurrencesOf(const Corpus& corpus, const std::string& key);

// G2 of the 2 x 2 table of together, fragments with K (withKey), with L (withOther) among
// total, signed.
double logLikelihood(int together, int withKey, int withOther, int total);

// "key\ttogether\tfragments\texpected\tG2\n"
extern const char CooccurrenceHeader[];
// "<key>\t<together>\t<fragments>\t<expected>\t<G2>\n", the figures with two decimals.
std::string cooccurrenceText(const Cooccurrence& row);

// The command line's co-occurrence: writes the header and a line per key to out and returns
// the exit status as printConcordance does (1 and a report on standard error for an unknown
// key; 1 for a key without uses).
int printCooccurrence(const Corpus& corpus, const std::string& key, std::ostream& out);
