#include "Links.h"

#include "Fragment.h"

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// Key index -> uses, for the keys of one fragment or of one neighbour.
using UsesByKey = std::vector<std::pair<int, int>>;

// The counted uses of each key in the lines of fragment, ordered by key index.
UsesByKey usesOf(const Corpus& corpus, const Fragment& fragment) {
    std::map<int, int> uses;
    for (const Token& t : fragment.lines)
        if (t.key >= 0 && t.level >= LevelText &&
            static_cast<std::size_t>(t.key) < corpus.keyIndex.keys.size())
            ++uses[t.key];
    return UsesByKey(uses.begin(), uses.end());
}

bool sharesInOrder(const SharedKey& a, const SharedKey& b) {
    return a.share != b.share ? a.share > b.share : a.key < b.key;
}

// The links of fragment; when only is not null, the link to the fragment of that name alone.
std::vector<Link> collectLinks(const Corpus& corpus, const Fragment& fragment, const std::string* only) {
    const UsesByKey own = usesOf(corpus, fragment);
    // An occurrence counts for the first fragment of its name, as in the graph; the uses of
    // one key in one fragment follow each other in the occurrence list.
    std::unordered_map<const Fragment*, UsesByKey> others;
    for (const auto& [key, uses] : own) {
        for (const Occurrence& o : corpus.keyIndex.keys[static_cast<std::size_t>(key)].occurrences) {
            if (o.fragment == fragment.name || (only && o.fragment != *only))
                continue;
            const Fragment* other = corpus.fragment(false, o.fragment);
            const Token* u = other ? other->tokenAtQuietly(o.number) : nullptr;
            if (!u || u->level < LevelText)
                continue;
            UsesByKey& counted = others[other];
            if (!counted.empty() && counted.back().first == key)
                ++counted.back().second;
            else
                counted.emplace_back(key, 1);
        }
    }

    std::vector<Link> links;
    links.reserve(others.size());
    for (const auto& [other, theirs] : others) {
        Link link;
        link.neighbour = other->name;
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
        links.push_back(std::move(link));
    }
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.neighbour < b.neighbour; });
    return links;
}

} // namespace

SharedKeys sharedKeys(const Corpus& corpus, const Fragment& fragment, const Fragment& neighbour) {
    std::vector<Link> links = collectLinks(corpus, fragment, &neighbour.name);
    return links.empty() ? SharedKeys() : std::move(links.front().keys);
}

std::vector<Link> linksOf(const Corpus& corpus, const Fragment& fragment) {
    return collectLinks(corpus, fragment, nullptr);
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
