#include "Links.h"

#include "Fragment.h"

#include <algorithm>
#include <climits>
#include <iterator>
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
        corpus.visitUses(key, [&](const Fragment& other, int counted) {
            if (other.name == fragment.name || (only && other.name != *only))
                return;
            UsesByKey& theirs = others[&other];
            if (!theirs.empty() && theirs.back().first == key)
                theirs.back().second += counted;
            else
                theirs.emplace_back(key, counted);
        });
    }

    // Neighbours in name order before the links are built, so that no link is moved.
    std::vector<std::pair<const Fragment*, UsesByKey>> byName(std::make_move_iterator(others.begin()),
                                                              std::make_move_iterator(others.end()));
    std::sort(byName.begin(), byName.end(),
              [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
    std::vector<Link> links;
    links.reserve(byName.size());
    for (const auto& [other, theirs] : byName) {
        Link link;
        link.neighbour = other->name;
        long long weight = 0;
        auto mine = own.begin();
        link.keys.reserve(theirs.size());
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
