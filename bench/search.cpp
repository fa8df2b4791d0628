// Searching in-process: building the index and four kinds of query, median times.
//
//   bench_search [RUNS]   prints "search-index <ms>" and "search-<kind> <ms> <hits> <query>"
//                         for the first author's corpus (read from SKARNAVOLI_CORPUS_DIR when
//                         it is set)

#include "corpus/Fragment.h"
#include "corpus/Search.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Kind {
    const char* name;
    const char* query;
};

// A Greek query without accents, one with them, a Latin one that the transliteration
// answers and one that only the keys answer.
const Kind Kinds[] = {
    {"loose", "λογος"},
    {"strict", "λόγος"},
    {"transliterated", "kosmou"},
    {"key", "psyche"},
};

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double milliseconds(Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 11;
    Corpus corpus;
    corpus.load();

    std::unique_ptr<SearchIndex> index;
    std::vector<double> builds;
    for (int n = 0; n < std::max(3, runs / 3); ++n)
        builds.push_back(milliseconds([&] { index = std::make_unique<SearchIndex>(corpus); }));
    std::printf("search-index %.3f %zu\n", medianOf(builds), index->lines().size());

    for (const Kind& kind : Kinds) {
        std::vector<double> times;
        std::size_t hits = 0;
        for (int n = 0; n < runs; ++n)
            times.push_back(milliseconds([&] { hits = index->find(SearchQuery(kind.query)).size(); }));
        std::printf("search-%s %.3f %zu %s\n", kind.name, medianOf(times), hits, kind.query);
    }
    return 0;
}
