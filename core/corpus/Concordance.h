// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every use of a key in context, and what the command line prints of it.
//
// A use of a key is a word carrying it (after the configuration's unification), in the
// prelude or the lines of a fragment, in either variant, at any level: marked words, words in
// brackets and words of disabled fragments are uses too. Uses come in fragment order (the
// Greek variant's order, a repeated name only as its first fragment, then the Czech
// fragments that have no Greek one, as the search lists them); in a fragment the Greek before
// the Czech, the prelude before the lines, words in order.
//
// A context is up to a number of words before or after the use within the same fragment,
// variant and section, across line ends, written with the spacing of Copy with Citation
// (corpus/Citation.h); a line end between two of its tokens reads " / ".

#include <iosfwd>
#include <string>
#include <vector>

class Corpus;
struct Fragment;

// The width the command line prints.
constexpr int DefaultContextWords = 5;

struct ConcordanceLine {
    const Fragment* fragment = nullptr;
    bool czech = false;
    // The line's label as the search prints it: "3", or "p1" in the prelude.
    std::string label;
    std::string left;
    // The word as the panes show it: "_" as a space, a placeholder as "<key>".
    std::string use;
    std::string right;
    // The words of the contexts as shown, nearest first (for sorting by L1, R1, ...).
    std::vector<std::string> leftWords;
    std::vector<std::string> rightWords;
    // The number of the use's token in its fragment.
    int tokenNumber = 0;
};

// The uses of key (a key as the corpus knows it, already unified) with width words of
// context on each side; none for a key the corpus does not know.
std::vector<ConcordanceLine> concordanceOf(const Corpus& corpus, const std::string& key,
                                           int width = DefaultContextWords);

// True when key (as the corpus knows it) has at least one use.
bool keyHasUses(const Corpus& corpus, const std::string& key);

// The fragment names in fragment order.
std::vector<std::string> fragmentOrder(const Corpus& corpus);

// For each of keys (as the corpus knows them), its uses in each fragment, in fragment order:
// one pass over the corpus for all of them. An unknown key has none.
std::vector<std::vector<int>> usesPerFragment(const Corpus& corpus, const std::vector<std::string>& keys);

// "<fragment>\t<gr|cz>\t<label>\t<left>\t<use>\t<right>\n"
std::string concordanceText(const ConcordanceLine& line);

// Up to three keys of corpus within two edits of key (edits of Unicode code points), nearest
// first, then in byte order; key itself, when known, is left out.
std::vector<std::string> keysNear(const Corpus& corpus, const std::string& key);

// The command line's concordance: writes a line per use to out and returns the exit status:
// 0 when key has uses, 1 with "No key KEY." (and "Did you mean: " with the keys near it, when
// there are any) on standard error for a key the corpus does not know.
int printConcordance(const Corpus& corpus, const std::string& key, std::ostream& out);

// Reports an unknown key on standard error as printConcordance does and returns 1.
int reportUnknownKey(const Corpus& corpus, const std::string& key);
