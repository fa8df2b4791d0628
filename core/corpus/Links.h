// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why two fragments of the Greek variant are linked: the keys they share, with the uses on
// each side and each key's share of the link's weight.
//
// A use is what the neighbourhood graph counts: a token of the lines section with a key and
// level 10 (fragment text proper, not bracketed, not marked, not in a disabled fragment). A
// key's share is its uses in the fragment times its uses in the neighbour, so the shares of a
// link add up to the weight collectNeighbours gives it.
//
// Keys can be left out (KeysLeftOut): their uses then count for nothing, in the weights, the
// links and their explanations alike, so that a link made of them alone is no link and every
// other link weighs its weight less their shares.

#include "corpus/Fragment.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The keys, by index in the corpus's key index, whose uses count for nothing. Empty: every key
// counts.
class KeysLeftOut {
public:
    bool contains(int key) const {
        return key >= 0 && static_cast<std::size_t>(key) < leftOut.size() &&
               leftOut[static_cast<std::size_t>(key)];
    }
    void leaveOut(int key);
    void keep(int key);
    // How many keys are left out.
    int size() const { return count; }
    bool empty() const { return count == 0; }

private:
    std::vector<bool> leftOut;
    int count = 0;
};

// Looks up the keys named, each by its name in the key index or by a name the unification rules
// turn into one: true with every one of them in leftOut, or false with the first unknown name
// in unknown.
bool findKeys(const Corpus& corpus, const std::vector<std::string>& names, KeysLeftOut& leftOut,
              std::string& unknown);

// One key shared by a fragment and a neighbour.
struct SharedKey {
    std::string key;
    int usesInFragment = 0;
    int usesInNeighbour = 0;
    // usesInFragment * usesInNeighbour, which can pass the range of int.
    long long share = 0;
    // The key's index in the corpus's key index.
    int index = -1;
};

// Largest share first, then key in byte order.
using SharedKeys = std::vector<SharedKey>;

// One neighbour of a fragment and the keys that link them.
struct Link {
    std::string neighbour;
    // The weight as collectNeighbours gives it (stopping at the largest int).
    int weight = 0;
    SharedKeys keys;
};

// The keys fragment shares with neighbour (looked up by name, as the graph does) but those left
// out; empty when they are not linked or are the same fragment.
SharedKeys sharedKeys(const Corpus& corpus, const Fragment& fragment, const Fragment& neighbour,
                      const KeysLeftOut& leftOut = KeysLeftOut());

// Every link of fragment, ordered by neighbour name in byte order: the neighbours and weights
// of collectNeighbours, each with its shared keys; with keys left out, the links that remain.
std::vector<Link> linksOf(const Corpus& corpus, const Fragment& fragment,
                          const KeysLeftOut& leftOut = KeysLeftOut());

// links with the keys of leftOut taken out of each: its weight less their shares (stopping at
// the largest int), and a link with no key left dropped. The order is kept. Costs a step per
// shared key, so that a fragment's known links follow a change of keys without the corpus.
std::vector<Link> withoutKeys(const std::vector<Link>& links, const KeysLeftOut& leftOut);

// The weights collectNeighbours gives fragment with the keys of leftOut counting for nothing;
// a neighbour left with weight 0 is not among them.
NeighbourWeights neighbourWeights(const Corpus& corpus, const Fragment& fragment, const KeysLeftOut& leftOut);

// A link as LinkIndex works it out: the neighbour, the weight and the shared keys by their
// index in the key index (in keys, from firstKey on).
struct IndexedLink {
    const Fragment* neighbour = nullptr;
    int weight = 0;
    std::size_t firstKey = 0;
    std::size_t keyCount = 0;
};

// One key shared along a link, by its index.
struct IndexedSharedKey {
    int key = 0;
    int usesInFragment = 0;
    int usesInNeighbour = 0;
    long long share = 0;
};

// The links of one fragment, in the order and with the keys of linksOf. Kept from one fragment
// to the next, so that going through the graph allocates only while the lists grow.
struct IndexedLinks {
    std::vector<IndexedLink> links;
    std::vector<IndexedSharedKey> keys;
};

// The links of every fragment of a corpus, for going through the whole graph: the uses of every
// key come from the corpus's graph, worked out once, so that each fragment costs about as much
// as collectNeighbours. Not for use from several threads at once.
class LinkIndex {
public:
    // corpus must outlive the index and stay as it is; the keys of leftOut count for nothing.
    explicit LinkIndex(const Corpus& corpus, const KeysLeftOut& leftOut = KeysLeftOut());
    // The links of fragment as the free linksOf gives them; with laterNamesOnly, only those to
    // neighbours whose names sort after fragment's, so that each pair comes once.
    std::vector<Link> linksOf(const Fragment& fragment, bool laterNamesOnly = false) const;
    // The same into links, with the keys by index; nothing is allocated once links has grown.
    void collectLinks(const Fragment& fragment, bool laterNamesOnly, IndexedLinks& links) const;

private:
    const Corpus& corpus;
    const KeysLeftOut leftOut;
    // Scratch space for one fragment's links.
    struct Use {
        int rank;
        int key;
        int ownUses;
        int uses;
    };
    mutable std::vector<std::pair<int, int>> own; // (key, uses in the fragment)
    mutable std::vector<Use> found;               // in key order
    mutable std::vector<Use> byNeighbour;         // the same by rank, then key
    mutable std::vector<int> counts;              // per rank: how many found, then where they go
    mutable std::vector<int> touched;
    mutable std::vector<std::uint64_t> touchedBits;
};

// A key and how many fragments use it as the links count uses.
struct KeyReach {
    int index = -1;
    std::string key;
    int fragments = 0;
};

// Every key some fragment uses as the links count uses: the most widely used first, then by key
// in byte order.
std::vector<KeyReach> keysByReach(const Corpus& corpus);

// The keys of shared separated by single spaces, in their order.
std::string joinKeys(const SharedKeys& shared);
