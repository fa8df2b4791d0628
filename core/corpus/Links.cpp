#include "Links.h"

#include "Fragment.h"

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// Key index -> uses, for the keys of one fragment or of one neighbour, by key index.
using UsesByKey = std::vector<std::pair<int, int>>;

// The counted uses of each key in the lines of fragment.
UsesByKey usesOf(const Corpus& corpus, const Fragment& fragment) {
    std::map<int, int> uses;
    for (const Token& t : fragment.lines)
        if (t.key >= 0 && t.level >= LevelText &&
            static_cast<std::size_t>(t.key) < corpus.keyIndex.keys.size())
            ++uses[t.key];
    return UsesByKey(uses.begin(), uses.end());
}

void addUse(UsesByKey& uses, int key, int count) {
    if (!uses.empty() && uses.back().first == key)
        uses.back().second += count;
    else
        uses.emplace_back(key, count);
}

// The graph stops at the largest int instead of wrapping.
int saturated(long long weight) {
    return weight > INT_MAX ? INT_MAX : static_cast<int>(weight);
}

bool sharesInOrder(const SharedKey& a, const SharedKey& b) {
    return a.share != b.share ? a.share > b.share : a.key < b.key;
}

// The link to neighbour from the uses on both sides; theirs holds only keys of own.
Link linkFrom(const Corpus& corpus, const UsesByKey& own, const std::string& neighbour,
              const UsesByKey& theirs) {
    Link link;
    link.neighbour = neighbour;
    link.keys.reserve(theirs.size());
    long long weight = 0;
    auto mine = own.begin();
    for (const auto& [key, uses] : theirs) {
        mine = std::lower_bound(mine, own.end(), key,
                                [](const std::pair<int, int>& entry, int k) { return entry.first < k; });
        SharedKey shared;
        shared.key = corpus.keyIndex.keys[static_cast<std::size_t>(key)].key;
        shared.usesInFragment = mine->second;
        shared.usesInNeighbour = uses;
        shared.share = static_cast<long long>(mine->second) * uses;
        shared.index = key;
        weight += shared.share;
        link.keys.push_back(std::move(shared));
    }
    link.weight = saturated(weight);
    std::sort(link.keys.begin(), link.keys.end(), sharesInOrder);
    return link;
}

void sortByNeighbour(std::vector<Link>& links) {
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.neighbour < b.neighbour; });
}

// Calls count(fragment, uses) for the counted uses of key, a run of occurrences in one fragment
// at a time. An occurrence counts for the first fragment of its name, as in the graph, if its
// word is fragment text proper. Occurrences come fragment by fragment, so a name is looked up
// once per run.
template <typename Count>
void forEachUse(const Corpus& corpus, int key, const std::string* only, Count count) {
    const std::string* lastName = nullptr;
    const Fragment* other = nullptr;
    for (const Occurrence& o : corpus.keyIndex.keys[static_cast<std::size_t>(key)].occurrences) {
        if (only && o.fragment != *only)
            continue;
        if (!lastName || o.fragment != *lastName) {
            other = corpus.fragment(false, o.fragment);
            lastName = &o.fragment;
        }
        const Token* u = other ? other->tokenAtQuietly(o.number) : nullptr;
        if (u && u->level >= LevelText)
            count(other, 1);
    }
}

// The links of fragment; when only is not null, the link to the fragment of that name alone.
std::vector<Link> collectLinks(const Corpus& corpus, const Fragment& fragment, const std::string* only,
                               const KeysLeftOut& leftOut) {
    UsesByKey own = usesOf(corpus, fragment);
    own.erase(std::remove_if(own.begin(), own.end(), [&leftOut](const auto& entry) { return leftOut.contains(entry.first); }),
              own.end());
    std::unordered_map<const Fragment*, UsesByKey> others;
    for (const auto& entry : own) {
        const auto& key = entry.first;
        forEachUse(corpus, key, only, [&](const Fragment* other, int count) {
            if (other->name != fragment.name)
                addUse(others[other], key, count);
        });
    }
    std::vector<Link> links;
    links.reserve(others.size());
    for (const auto& [other, theirs] : others)
        links.push_back(linkFrom(corpus, own, other->name, theirs));
    sortByNeighbour(links);
    return links;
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
    std::vector<Link> links = collectLinks(corpus, fragment, &neighbour.name, leftOut);
    return links.empty() ? SharedKeys() : std::move(links.front().keys);
}

std::vector<Link> linksOf(const Corpus& corpus, const Fragment& fragment, const KeysLeftOut& leftOut) {
    return collectLinks(corpus, fragment, nullptr, leftOut);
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

NeighbourWeights neighbourWeights(const Corpus& corpus, const Fragment& fragment, const KeysLeftOut& leftOut) {
    // Pairs of uses, key by key, as the graph counts them: the fragment's uses of a key times
    // each other fragment's.
    std::map<std::string, long long> sums;
    for (const auto& [key, own] : usesOf(corpus, fragment)) {
        if (leftOut.contains(key))
            continue;
        corpus.visitUses(key, [&sums, &fragment, own = own](const Fragment& other, int uses) {
            if (other.name != fragment.name)
                sums[other.name] += static_cast<long long>(own) * uses;
        });
    }
    NeighbourWeights weights;
    for (const auto& [name, sum] : sums)
        weights.emplace_hint(weights.end(), name, saturated(sum));
    return weights;
}

LinkIndex::LinkIndex(const Corpus& corpus, const KeysLeftOut& leftOut)
    : corpus(corpus), uses(corpus.keyIndex.keys.size()) {
    for (std::size_t key = 0; key < uses.size(); ++key)
        if (!leftOut.contains(static_cast<int>(key)))
        forEachUse(corpus, static_cast<int>(key), nullptr, [&](const Fragment* other, int count) {
            std::vector<std::pair<int, int>>& counted = uses[key];
            const int position = static_cast<int>(other - corpus.greek.data());
            if (!counted.empty() && counted.back().first == position)
                counted.back().second += count;
            else
                counted.emplace_back(position, count);
        });
    places.assign(corpus.greek.size(), -1);
}

std::vector<Link> LinkIndex::linksOf(const Fragment& fragment, bool laterNamesOnly) const {
    const UsesByKey own = usesOf(corpus, fragment);
    // Each neighbour's uses in a list of its own, found through the neighbour's position.
    std::vector<std::pair<int, UsesByKey>> others;
    for (const auto& [key, count] : own) {
        for (const auto& [position, theirUses] : uses[static_cast<std::size_t>(key)]) {
            const std::string& name = corpus.greek[static_cast<std::size_t>(position)].name;
            if (laterNamesOnly ? name <= fragment.name : name == fragment.name)
                continue;
            int& place = places[static_cast<std::size_t>(position)];
            if (place < 0) {
                place = static_cast<int>(others.size());
                others.emplace_back(position, UsesByKey());
            }
            addUse(others[static_cast<std::size_t>(place)].second, key, theirUses);
        }
    }
    std::vector<Link> links;
    links.reserve(others.size());
    for (const auto& [position, theirs] : others) {
        places[static_cast<std::size_t>(position)] = -1;
        links.push_back(linkFrom(corpus, own, corpus.greek[static_cast<std::size_t>(position)].name, theirs));
    }
    sortByNeighbour(links);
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
