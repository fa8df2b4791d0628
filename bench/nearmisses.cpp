// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words offered when a search finds nothing, in-process: gathering the candidates (the
// search panel does it on its worker, beside the index) and finding those near a query, for
// a misspelt key, a Greek word with a wrong ending and a long query of nothing near. Medians.
//
//   bench_nearmisses [RUNS]   prints "nearmisses-build <ms> <cpu ms> <candidates>" and
//                             "nearmisses-<kind> <ms> <cpu ms> <offered> <query>" for the first
//                             author's corpus (read from SKARNAVOLI_CORPUS_DIR when it is set)

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "corpus/NearMisses.h"
#include "timing.h"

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

const Kind Kinds[] = {
    {"key", "psyhe"},
    {"greek", "λογον"},
    {"long", "xyzzyxyzzyxyzzy"},
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    const Corpus& corpus = *loaded.corpus;

    std::unique_ptr<NearMisses> misses;
    std::vector<double> wall, processor;
    for (int n = 0; n < std::max(3, runs / 3); ++n)
        measure([&] { misses = std::make_unique<NearMisses>(corpus); }, wall, processor);
    std::printf("nearmisses-build %.3f %.3f %zu\n", medianOf(wall), medianOf(processor), misses->size());

    for (const Kind& kind : Kinds) {
        wall.clear();
        processor.clear();
        std::size_t offered = 0;
        for (int n = 0; n < runs; ++n)
            measure([&] { offered = misses->near(kind.query).size(); }, wall, processor);
        std::printf("nearmisses-%s %.3f %.3f %zu %s\n", kind.name, medianOf(wall), medianOf(processor), offered,
                    kind.query);
    }
    return 0;
}
