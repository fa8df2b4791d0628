// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Links.h"

#include "Fragment.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace {

// A link shares few keys as a rule. Up to this many are put in order by swapping neighbours:
// the standard sort calls on a block move for each key it places, which at 100 times the
// corpus made the export's sorting take about three times as long.
constexpr std::size_t SortedBySwaps = 16;

// The graph stops at the largest int instead of wrapping.
int saturated(long long weight) {
    return weight > INT_MAX ? INT_MAX : static_cast<int>(weight);
}

} // namespace

void KeysLeftOut::leaveOut(int key) {
    if (key < 0 || contains(key))
        return;
    if (static_cast<std::size_t>(key) >= leftOut.size())
        leftOut.resize(static_cast<std::size_t>(key) + 1);
    leftOut[static_cast<std::size_t>(key)] = true;
    ++count;
}

void KeysLeftOut::keep(int key) {
    if (!contains(key))
        return;
    leftOut[static_cast<std::size_t>(key)] = false;
    --count;
}

bool findKeys(const Corpus& corpus, const std::vector<std::string>& names, KeysLeftOut& leftOut,
              std::string& unknown) {
    for (const std::string& name : names) {
        int key = corpus.keyIndex.find(name);
        if (key < 0)
            key = corpus.keyIndex.find(corpus.keyIndex.unified(name));
        if (key < 0) {
            unknown = name;
            return false;
        }
        leftOut.leaveOut(key);
    }
    return true;
}

SharedKeys sharedKeys(const Corpus& corpus, const Fragment& fragment, const Fragment& neighbour,
                      const KeysLeftOut& leftOut) {
    // The link to the neighbour's name, if there is one (a fragment is never its own neighbour).
    for (Link& link : LinkIndex(corpus, leftOut).linksOf(fragment))
        if (link.neighbour == neighbour.name)
            return std::move(link.keys);
    return SharedKeys();
}

std::vector<Link> linksOf(const Corpus& corpus, const Fragment& fragment, const KeysLeftOut& leftOut) {
    return LinkIndex(corpus, leftOut).linksOf(fragment);
}

std::vector<Link> withoutKeys(const std::vector<Link>& links, const KeysLeftOut& leftOut) {
    if (leftOut.empty())
        return links;
    std::vector<Link> kept;
    kept.reserve(links.size());
    for (const Link& link : links) {
        Link remaining;
        remaining.neighbour = link.neighbour;
        long long weight = 0;
        for (const SharedKey& key : link.keys)
            if (!leftOut.contains(key.index)) {
                remaining.keys.push_back(key);
                weight += key.share;
            }
        if (remaining.keys.empty())
            continue;
        remaining.weight = saturated(weight);
        kept.push_back(std::move(remaining));
    }
    return kept;
}

NeighbourWeights neighbourWeights(const Corpus& corpus, const Fragment& fragment,
                                  const KeysLeftOut& leftOut) {
    // Pairs of uses, key by key, as the graph counts them: the fragment's uses of a key times
    // each other fragment's.
    std::map<int, int> own;
    for (const Token& t : fragment.lines)
        if (t.key >= 0 && t.level >= LevelText &&
            static_cast<std::size_t>(t.key) < corpus.keyIndex.keys.size() && !leftOut.contains(t.key))
            ++own[t.key];
    std::map<std::string, long long> sums;
    for (const auto& entry : own) {
        const int mine = entry.second;
        corpus.visitUses(entry.first, [&sums, &fragment, mine](const Fragment& other, int theirs) {
            if (other.name != fragment.name)
                sums[other.name] += static_cast<long long>(mine) * theirs;
        });
    }
    NeighbourWeights weights;
    for (const auto& [name, sum] : sums)
        weights.emplace_hint(weights.end(), name, saturated(sum));
    return weights;
}

LinkIndex::LinkIndex(const Corpus& corpus, const KeysLeftOut& leftOut) : corpus(corpus), leftOut(leftOut) {}

void LinkIndex::collectLinks(const Fragment& fragment, bool laterNamesOnly, IndexedLinks& out) const {
    out.links.clear();
    out.keys.clear();
    const std::vector<Fragment>& greek = corpus.greek;
    const std::vector<int>& ranks = corpus.greekNameRanks();
    const std::vector<int>& byName = corpus.greekByName();
    const std::size_t keyCount = corpus.keyIndex.keys.size();

    // The counted uses of each key in the lines of fragment, by key.
    own.clear();
    for (const Token& t : fragment.lines)
        if (t.key >= 0 && t.level >= LevelText && static_cast<std::size_t>(t.key) < keyCount)
            own.emplace_back(t.key, 1);
    std::sort(own.begin(), own.end());
    std::size_t kept = 0;
    for (std::size_t n = 0; n < own.size(); ++n) {
        if (kept > 0 && own[kept - 1].first == own[n].first)
            ++own[kept - 1].second;
        else
            own[kept++] = own[n];
    }
    own.resize(kept);
    if (!leftOut.empty())
        own.erase(std::remove_if(
                      own.begin(), own.end(),
                      [this](const std::pair<int, int>& entry) { return leftOut.contains(entry.first); }),
                  own.end());

    // Which neighbours count: the graph counts uses for the first fragment of a name, so a
    // neighbour's rank stands for its name. A fragment outside the corpus's list is compared by
    // name.
    int ownRank = -1;
    const std::ptrdiff_t position = &fragment - greek.data();
    if (position >= 0 && static_cast<std::size_t>(position) < greek.size())
        ownRank = ranks[static_cast<std::size_t>(
            corpus.occurrenceFragment(Occurrence{static_cast<int>(position), 0}) - greek.data())];
    const auto isCounted = [&](int rank) {
        if (ownRank >= 0)
            return laterNamesOnly ? rank > ownRank : rank != ownRank;
        const std::string& name =
            greek[static_cast<std::size_t>(byName[static_cast<std::size_t>(rank)])].name;
        return laterNamesOnly ? name > fragment.name : name != fragment.name;
    };

    // The neighbours' uses of the fragment's keys, key by key, counted per neighbour.
    if (counts.size() != greek.size()) {
        counts.assign(greek.size(), 0);
        touchedBits.assign((greek.size() + 63) / 64, 0);
    }
    found.clear();
    for (const auto& entry : own) {
        // Named outside the lambda: clang 14 cannot capture a structured binding.
        const auto key = entry.first;
        const auto uses = entry.second;
        corpus.visitUsesByRank(key, [&](int rank, int theirUses) {
            if (!isCounted(rank))
                return;
            found.push_back(Use{rank, key, uses, theirUses});
            if (counts[static_cast<std::size_t>(rank)]++ == 0) {
                touched.push_back(rank);
                touchedBits[static_cast<std::size_t>(rank) / 64] |= std::uint64_t(1) << (rank % 64);
            }
        });
    }

    // The neighbours in rank (name) order: where each one's uses go.
    std::size_t next = 0;
    const auto place = [&](std::size_t rank) {
        const int count = counts[rank];
        counts[rank] = static_cast<int>(next);
        next += static_cast<std::size_t>(count);
    };
    if (touched.size() * 8 >= touchedBits.size()) {
        for (std::size_t word = 0; word < touchedBits.size(); ++word)
            for (std::uint64_t set = touchedBits[word]; set != 0; set &= set - 1)
                place(word * 64 + static_cast<std::size_t>(__builtin_ctzll(set)));
    } else {
        std::sort(touched.begin(), touched.end());
        for (const int rank : touched)
            place(static_cast<std::size_t>(rank));
    }
    byNeighbour.resize(found.size());
    for (const Use& use : found)
        byNeighbour[static_cast<std::size_t>(counts[static_cast<std::size_t>(use.rank)]++)] = use;
    for (const int rank : touched) {
        counts[static_cast<std::size_t>(rank)] = 0;
        touchedBits[static_cast<std::size_t>(rank) / 64] = 0;
    }
    touched.clear();

    // One link per neighbour: its uses come key by key (a key's uses in one neighbour can come
    // in several runs, which add up).
    const auto keyName = [this](int key) -> const std::string& {
        return corpus.keyIndex.keys[static_cast<std::size_t>(key)].key;
    };
    // Links and keys are filled where they stand in their lists: a record put together beside
    // them and then copied in is read back in wider pieces than it was written, and each such
    // copy waits for the writes to complete (about 5 ms of the export at 100 times the corpus).
    for (std::size_t n = 0; n < byNeighbour.size();) {
        const int rank = byNeighbour[n].rank;
        IndexedLink& link = out.links.emplace_back();
        link.neighbour = &greek[static_cast<std::size_t>(byName[static_cast<std::size_t>(rank)])];
        link.firstKey = out.keys.size();
        long long weight = 0;
        for (; n < byNeighbour.size() && byNeighbour[n].rank == rank; ++n) {
            const Use& use = byNeighbour[n];
            if (out.keys.size() > link.firstKey && out.keys.back().key == use.key) {
                IndexedSharedKey& shared = out.keys.back();
                shared.usesInNeighbour += use.uses;
                weight -= shared.share;
                shared.share = static_cast<long long>(shared.usesInFragment) * shared.usesInNeighbour;
                weight += shared.share;
                continue;
            }
            IndexedSharedKey& shared = out.keys.emplace_back();
            shared.key = use.key;
            shared.usesInFragment = use.ownUses;
            shared.usesInNeighbour = use.uses;
            shared.share = static_cast<long long>(use.ownUses) * use.uses;
            weight += shared.share;
        }
        link.keyCount = out.keys.size() - link.firstKey;
        // The graph stops at the largest int instead of wrapping.
        link.weight = weight > INT_MAX ? INT_MAX : static_cast<int>(weight);
        const auto first = out.keys.begin() + static_cast<std::ptrdiff_t>(link.firstKey);
        const auto before = [&keyName](const IndexedSharedKey& a, const IndexedSharedKey& b) {
            return a.share != b.share ? a.share > b.share : keyName(a.key) < keyName(b.key);
        };
        if (link.keyCount > SortedBySwaps) {
            std::sort(first, out.keys.end(), before);
        } else {
            for (auto key = first + 1; key < out.keys.end(); ++key)
                for (auto at = key; at > first && before(*at, *(at - 1)); --at)
                    std::iter_swap(at, at - 1);
        }
    }
}

std::vector<Link> LinkIndex::linksOf(const Fragment& fragment, bool laterNamesOnly) const {
    IndexedLinks indexed;
    collectLinks(fragment, laterNamesOnly, indexed);
    std::vector<Link> links;
    links.reserve(indexed.links.size());
    for (const IndexedLink& found : indexed.links) {
        Link link;
        link.neighbour = found.neighbour->name;
        link.weight = found.weight;
        link.keys.reserve(found.keyCount);
        for (std::size_t n = found.firstKey; n < found.firstKey + found.keyCount; ++n) {
            const IndexedSharedKey& key = indexed.keys[n];
            link.keys.push_back(SharedKey{corpus.keyIndex.keys[static_cast<std::size_t>(key.key)].key,
                                          key.usesInFragment, key.usesInNeighbour, key.share, key.key});
        }
        links.push_back(std::move(link));
    }
    return links;
}

std::vector<KeyReach> keysByReach(const Corpus& corpus) {
    std::vector<KeyReach> reach;
    // The last key that counted each fragment (by position), so that a fragment counts once.
    std::vector<int> countedFor(corpus.greek.size(), -1);
    for (std::size_t key = 0; key < corpus.keyIndex.keys.size(); ++key) {
        KeyReach entry{static_cast<int>(key), corpus.keyIndex.keys[key].key, 0};
        corpus.visitUses(static_cast<int>(key), [&](const Fragment& f, int) {
            int& counted = countedFor[static_cast<std::size_t>(&f - corpus.greek.data())];
            if (counted != entry.index) {
                counted = entry.index;
                ++entry.fragments;
            }
        });
        if (entry.fragments > 0)
            reach.push_back(std::move(entry));
    }
    std::sort(reach.begin(), reach.end(), [](const KeyReach& a, const KeyReach& b) {
        return a.fragments != b.fragments ? a.fragments > b.fragments : a.key < b.key;
    });
    return reach;
}

std::string joinKeys(const SharedKeys& shared) {
    std::string text;
    for (const SharedKey& k : shared) {
        if (!text.empty())
            text += ' ';
        text += k.key;
    }
    return text;
}
