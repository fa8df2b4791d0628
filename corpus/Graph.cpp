// The neighbourhood graph: weights of shared level-10 key uses, and its text dump.

#include "Fragment.h"

#include <algorithm>
#include <climits>

namespace {

// Weights count pairs of uses, which can pass the range of int for a key used tens of
// thousands of times on both sides: they stop at the largest int instead of wrapping.
int addSaturated(int count, int more) {
    return more > INT_MAX - count ? INT_MAX : count + more;
}

// "<fragment> -> <neighbour> W: <weight>" and a line feed.
void appendNeighbourLine(std::string& text, const std::string& fragment, const std::string& neighbour,
                         int weight) {
    text += fragment;
    text += " -> ";
    text += neighbour;
    text += " W: ";
    text += intToUtf8(weight);
    text += '\n';
}

} // namespace

void Fragment::collectNeighbours(const Corpus& corpus, NeighbourWeights& weights) const {
    corpus.collectNeighboursOf(*this, weights);
}

Corpus::GraphIndex& Corpus::graphIndex() const {
    // Built on first use after loading; nothing is added to the corpus after that.
    if (graph.indexedFragments == greek.size() && graph.entries.size() == keyIndex.keys.size() &&
        graph.counts.size() == greek.size())
        return graph;

    graph.entries.assign(keyIndex.keys.size(), {});
    graph.messages.clear();
    for (std::size_t k = 0; k < keyIndex.keys.size(); ++k) {
        std::vector<GraphEntry>& entries = graph.entries[k];
        for (const Occurrence& o : keyIndex.keys[k].occurrences) {
            const Fragment* other = fragment(false, o.fragment);
            if (!other) {
                graph.messages.push_back("Error accessing fragment: " + o.fragment + "\n");
                entries.push_back({-static_cast<int>(graph.messages.size()), 1});
                continue;
            }
            const Token* u = other->tokenAtQuietly(o.number);
            if (!u) {
                graph.messages.push_back("Error: trying to access nonexistent " + other->name + ":" +
                                         intToUtf8(o.number) + "\n");
                entries.push_back({-static_cast<int>(graph.messages.size()), 1});
            } else if (u->level >= LevelText) {
                // The occurrences of one fragment follow each other: one entry counts them all,
                // so that a use costs one step per fragment rather than one per occurrence.
                const int position = static_cast<int>(other - greek.data());
                if (!entries.empty() && entries.back().target == position)
                    ++entries.back().uses;
                else
                    entries.push_back({position, 1});
            }
        }
    }

    std::vector<int> byName(greek.size());
    for (std::size_t n = 0; n < greek.size(); ++n)
        byName[n] = static_cast<int>(n);
    std::sort(byName.begin(), byName.end(), [this](int a, int b) { return greek[a].name < greek[b].name; });
    graph.nameRank.assign(greek.size(), 0);
    for (std::size_t rank = 0; rank < byName.size(); ++rank)
        graph.nameRank[static_cast<std::size_t>(byName[rank])] = static_cast<int>(rank);

    graph.counts.assign(greek.size(), 0);
    graph.indexedFragments = greek.size();
    return graph;
}

template <typename Visit> void Corpus::visitNeighbours(const Fragment& f, Visit visit) const {
    // Counts shared uses per fragment position, then visits the fragments in name order.
    GraphIndex& index = graphIndex();
    for (const Token& t : f.lines) {
        if (t.key < 0 || t.level < LevelText || static_cast<std::size_t>(t.key) >= index.entries.size())
            continue;
        for (const GraphEntry& entry : index.entries[static_cast<std::size_t>(t.key)]) {
            if (entry.target < 0) {
                errStream << index.messages[static_cast<std::size_t>(-entry.target - 1)];
                continue;
            }
            int& count = index.counts[static_cast<std::size_t>(entry.target)];
            if (count == 0)
                index.touched.push_back(entry.target);
            count = addSaturated(count, entry.uses);
        }
    }
    std::sort(index.touched.begin(), index.touched.end(),
              [&index](int a, int b) { return index.nameRank[a] < index.nameRank[b]; });
    for (const int position : index.touched) {
        int& count = index.counts[static_cast<std::size_t>(position)];
        visit(greek[static_cast<std::size_t>(position)].name, count);
        count = 0;
    }
    index.touched.clear();
}

void Corpus::collectNeighboursOf(const Fragment& f, NeighbourWeights& weights) const {
    const bool appendInOrder = weights.empty();
    visitNeighbours(f, [&weights, appendInOrder](const std::string& name, int count) {
        if (appendInOrder)
            weights.emplace_hint(weights.end(), name, count);
        else
            weights[name] = addSaturated(weights[name], count);
    });
    weights.erase(f.name);
}

void printNeighbours(const Fragment& fragment, const NeighbourWeights& weights) {
    // One write per fragment: standard error is unbuffered, and the dump of a large corpus
    // would otherwise cost a system call per piece.
    std::string text;
    for (const auto& [neighbour, weight] : weights)
        appendNeighbourLine(text, fragment.name, neighbour, weight);
    errStream << text;
}

void Corpus::printNeighbourhood() const {
    // The lines of collectNeighbours and printNeighbours for every fragment, written without
    // building the map in between: one write per fragment.
    std::string text;
    for (const Fragment& f : greek) {
        text.clear();
        visitNeighbours(f, [&text, &f](const std::string& name, int count) {
            if (name != f.name)
                appendNeighbourLine(text, f.name, name, count);
        });
        errStream << text;
    }
}
