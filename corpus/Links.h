#pragma once

// Why two fragments of the Greek variant are linked: the keys they share, with the uses on
// each side and each key's share of the link's weight.
//
// A use is what the neighbourhood graph counts: a token of the lines section with a key and
// level 10 (fragment text proper, not bracketed, not marked, not in a disabled fragment). A
// key's share is its uses in the fragment times its uses in the neighbour, so the shares of a
// link add up to the weight collectNeighbours gives it.

#include <string>
#include <vector>

class Corpus;
struct Fragment;

// One key shared by a fragment and a neighbour.
struct SharedKey {
    std::string key;
    int usesInFragment = 0;
    int usesInNeighbour = 0;
    // usesInFragment * usesInNeighbour, which can pass the range of int.
    long long share = 0;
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

// The keys fragment shares with neighbour (looked up by name, as the graph does); empty when
// they are not linked or are the same fragment.
SharedKeys sharedKeys(const Corpus& corpus, const Fragment& fragment, const Fragment& neighbour);

// Every link of fragment, ordered by neighbour name in byte order: the neighbours and weights
// of collectNeighbours, each with its shared keys.
std::vector<Link> linksOf(const Corpus& corpus, const Fragment& fragment);

// The keys of shared separated by single spaces, in their order.
std::string joinKeys(const SharedKeys& shared);
