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
        weight += shared.share;
        link.keys.push_back(std::move(shared));
    }
    // The graph stops at the largest int instead of wrapping.
    link.weight = weight > INT_MAX ? INT_MAX : static_cast<int>(weight);
    std::sort(link.keys.begin(), link.keys.end(), sharesInOrder);
    return link;
}

void sortByNeighbour(std::vector<Link>& links) {
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.neighbour < b.neighbour; });
}

// Calls count(fragment, uses) for the counted uses of key, one occurrence at a time. An
// occurrence counts for the first fragment of its fragment's name, as in the graph, if its word
// is fragment text proper; with only, the occurrences that count for fragments of other names
// are left out.
template <typename Count>
void forEachUse(const Corpus& corpus, int key, const Fragment* only, Count count) {
    for (const Occurrence& o : corpus.keyIndex.keys[static_cast<std::size_t>(key)].occurrences) {
        const Fragment* other = corpus.occurrenceFragment(o);
        if (!other || (only && other->name != only->name))
            continue;
        const Token* u = other->tokenAtQuietly(o.number);
        if (u && u->level >= LevelText)
            count(other, 1);
    }
}

// The links of fragment; when only is not null, the link to the fragment of that name alone.
std::vector<Link> collectLinks(const Corpus& corpus, const Fragment& fragment, const Fragment* only) {
    const UsesByKey own = usesOf(corpus, fragment);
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

SharedKeys sharedKeys(const Corpus& corpus, const Fragment& fragment, const Fragment& neighbour) {
    std::vector<Link> links = collectLinks(corpus, fragment, &neighbour);
    return links.empty() ? SharedKeys() : std::move(links.front().keys);
}

std::vector<Link> linksOf(const Corpus& corpus, const Fragment& fragment) {
    return collectLinks(corpus, fragment, nullptr);
}

LinkIndex::LinkIndex(const Corpus& corpus) : corpus(corpus), uses(corpus.keyIndex.keys.size()) {
    for (std::size_t key = 0; key < uses.size(); ++key)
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

std::string joinKeys(const SharedKeys& shared) {
    std::string text;
    for (const SharedKey& k : shared) {
        if (!text.empty())
            text += ' ';
        text += k.key;
    }
    return text;
}
