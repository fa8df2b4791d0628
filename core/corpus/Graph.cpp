// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The neighbourhood graph: weights of shared level-10 key uses, and its text dump.

#include "Fragment.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

namespace {

// Weights count pairs of uses, which can pass the range of int for a key used tens of
// thousands of times on both sides: they stop at the largest int instead of wrapping.
int addSaturated(int count, int more) {
    return more > INT_MAX - count ? INT_MAX : count + more;
}

// Collects dump lines and writes them to standard error in large pieces: standard error is
// unbuffered, and the dump of a large corpus would otherwise cost a system call per fragment.
// Whatever else the dump reports goes through the same buffer, so the order stays.
class DumpWriter final {
public:
    DumpWriter() = default;
    ~DumpWriter() { flush(); }
    DumpWriter(const DumpWriter&) = delete;
    DumpWriter& operator=(const DumpWriter&) = delete;

    void append(std::string_view text) {
        char* out = room(text.size());
        std::memcpy(out, text.data(), text.size());
        finish(out + text.size());
    }
    // prefix ("<fragment> -> "), then "<neighbour> W: <weight>" and a line feed.
    void appendLine(std::string_view prefix, std::string_view neighbour, int weight) {
        char* out = room(prefix.size() + neighbour.size() + LongestWeightSuffix);
        std::memcpy(out, prefix.data(), prefix.size());
        out += prefix.size();
        std::memcpy(out, neighbour.data(), neighbour.size());
        out += neighbour.size();
        std::memcpy(out, " W: ", 4);
        out = std::to_chars(out + 4, out + LongestWeightSuffix, weight).ptr;
        *out++ = '\n';
        finish(out);
    }
    void flush() {
        errStream << std::string_view(buffer.data(), used);
        used = 0;
    }

private:
    static constexpr std::size_t FlushSize = 1 << 16;
    // " W: ", a sign and ten digits, a line feed.
    static constexpr std::size_t LongestWeightSuffix = 16;

    char* room(std::size_t size) {
        if (buffer.size() - used < size) {
            flush();
            if (buffer.size() < size)
                buffer.resize(std::max(size, FlushSize));
        }
        return buffer.data() + used;
    }
    void finish(const char* end) {
        used = static_cast<std::size_t>(end - buffer.data());
        if (used >= FlushSize)
            flush();
    }

    std::vector<char> buffer;
    std::size_t used = 0;
};

const auto reportNow = [](const std::string& message) { errStream << message; };

} // namespace

void Fragment::collectNeighbours(const Corpus& corpus, NeighbourWeights& weights) const {
    corpus.collectNeighboursOf(*this, weights);
}

Corpus::GraphIndex& Corpus::graphIndex() const {
    // Built on first use after loading; nothing is added to the corpus after that.
    if (graph.indexedFragments == greek.size() && graph.keyCount() == keyIndex.keys.size() &&
        graph.counts.size() == greek.size())
        return graph;

    // Counts are kept by the rank of the name: the neighbours of a fragment then come out in
    // name order by sorting plain numbers.
    graph.byName.resize(greek.size());
    for (std::size_t n = 0; n < greek.size(); ++n)
        graph.byName[n] = static_cast<int>(n);
    std::sort(graph.byName.begin(), graph.byName.end(),
              [this](int a, int b) { return greek[a].name < greek[b].name; });
    std::vector<int>& nameRank = graph.nameRank;
    nameRank.resize(greek.size());
    for (std::size_t rank = 0; rank < graph.byName.size(); ++rank)
        nameRank[static_cast<std::size_t>(graph.byName[rank])] = static_cast<int>(rank);

    std::vector<GraphEntry>& entries = graph.entries;
    entries.clear();
    graph.keyStarts.assign(1, 0);
    graph.keyStarts.reserve(keyIndex.keys.size() + 1);
    graph.messages.clear();
    for (std::size_t k = 0; k < keyIndex.keys.size(); ++k) {
        const std::size_t first = entries.size();
        for (const Occurrence& o : keyIndex.keys[k].occurrences) {
            const Fragment* other = occurrenceFragment(o);
            if (!other) {
                // Only an occurrence registered by hand can name a position outside the list.
                graph.messages.push_back("Error accessing fragment: #" + intToUtf8(o.fragment) + "\n");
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
                const int rank = nameRank[static_cast<std::size_t>(other - greek.data())];
                if (entries.size() > first && entries.back().target == rank)
                    ++entries.back().uses;
                else
                    entries.push_back({rank, 1});
            }
        }
        graph.keyStarts.push_back(entries.size());
    }
    entries.shrink_to_fit();

    graph.counts.assign(greek.size(), 0);
    graph.touchedBits.assign((greek.size() + 63) / 64, 0);
    graph.indexedFragments = greek.size();
    return graph;
}

const std::vector<int>& Corpus::greekByName() const {
    return graphIndex().byName;
}

const std::vector<int>& Corpus::greekNameRanks() const {
    return graphIndex().nameRank;
}

template <typename Visit, typename Report>
void Corpus::visitNeighbours(const Fragment& f, Visit visit, Report report) const {
    // Counts shared uses per fragment, then visits the fragments in name order.
    GraphIndex& index = graphIndex();
    std::vector<std::uint64_t>& bits = index.touchedBits;
    for (const Token& t : f.lines) {
        if (t.key < 0 || t.level < LevelText || static_cast<std::size_t>(t.key) >= index.keyCount())
            continue;
        const std::size_t key = static_cast<std::size_t>(t.key);
        for (const GraphEntry* entry = index.begin(key); entry != index.end(key); ++entry) {
            if (entry->target < 0) {
                report(index.messages[static_cast<std::size_t>(-entry->target - 1)]);
                continue;
            }
            const std::size_t rank = static_cast<std::size_t>(entry->target);
            int& count = index.counts[rank];
            if (count == 0) {
                index.touched.push_back(entry->target);
                bits[rank / 64] |= std::uint64_t(1) << (rank % 64);
            }
            count = addSaturated(count, entry->uses);
        }
    }
    const auto visitRank = [&](std::size_t rank) {
        int& count = index.counts[rank];
        visit(static_cast<int>(rank), count);
        count = 0;
    };
    if (index.touched.size() * 8 >= bits.size()) {
        // Many ranks against the length of the bit list: reading the bits in order is cheaper
        // than sorting the ranks.
        for (std::size_t word = 0; word < bits.size(); ++word) {
            for (std::uint64_t set = bits[word]; set != 0; set &= set - 1)
                visitRank(word * 64 + static_cast<std::size_t>(__builtin_ctzll(set)));
            bits[word] = 0;
        }
    } else {
        std::sort(index.touched.begin(), index.touched.end());
        for (const int rank : index.touched) {
            bits[static_cast<std::size_t>(rank) / 64] = 0;
            visitRank(static_cast<std::size_t>(rank));
        }
    }
    index.touched.clear();
}

void Corpus::collectNeighboursOf(const Fragment& f, NeighbourWeights& weights) const {
    const bool appendInOrder = weights.empty();
    visitNeighbours(
        f,
        [this, &weights, appendInOrder](int rank, int count) {
            const std::string& name =
                greek[static_cast<std::size_t>(graph.byName[static_cast<std::size_t>(rank)])].name;
            if (appendInOrder)
                weights.emplace_hint(weights.end(), name, count);
            else
                weights[name] = addSaturated(weights[name], count);
        },
        reportNow);
    weights.erase(f.name);
}

void printNeighbours(const Fragment& fragment, const NeighbourWeights& weights) {
    DumpWriter dump;
    const std::string prefix = fragment.name + " -> ";
    for (const auto& [neighbour, weight] : weights)
        dump.appendLine(prefix, neighbour, weight);
}

void Corpus::printNeighbourhood() const {
    // The lines of collectNeighbours and printNeighbours for every fragment, written without
    // building the map in between.
    DumpWriter dump;
    std::string prefix;
    const GraphIndex& index = graphIndex();
    const std::vector<std::size_t>& firstOfName = indexed(greek, greekIndex).firstOfName;
    for (std::size_t position = 0; position < greek.size(); ++position) {
        const Fragment& f = greek[position];
        prefix.assign(f.name).append(" -> ");
        // A neighbour of f's own name is the first fragment of that name, whatever f is.
        const int ownRank = index.nameRank[firstOfName[position]];
        visitNeighbours(
            f,
            [this, &dump, &prefix, &index, ownRank](int rank, int count) {
                if (rank != ownRank)
                    dump.appendLine(
                        prefix,
                        greek[static_cast<std::size_t>(index.byName[static_cast<std::size_t>(rank)])].name,
                        count);
            },
            [&dump](const std::string& message) { dump.append(message); });
    }
}
