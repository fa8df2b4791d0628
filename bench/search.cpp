// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Searching in-process: building the index, four kinds of plain query and each form of the
// query language, median times.
//
//   bench_search [RUNS]   prints "search-index <ms> <cpu ms> <lines>",
//                         "search-<kind> <ms> <cpu ms> <hits> <query>" and, for the forms of
//                         the query language, "mark-<form> <ms> <cpu ms> <rows> <query>" (the
//                         marks of the first 40 hits) for the first author's corpus (read from
//                         SKARNAVOLI_CORPUS_DIR when it is set)
//
// Each figure is a median of wall-clock times, beside the median of the processor time of the
// process (all its threads: the index is built on two): on a shared machine the second says
// what the work itself costs.

#include "corpus/Search.h"
#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "corpus/Query.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// Each form of the query language (corpus/Query.h).
const Kind Forms[] = {
    {"words", "pyr psyche"},
    {"phrase", "\"τῆς ψυχῆς\""},
    {"phrase-common", "\"καὶ τὸ\""},
    {"phrase-mixed", "\"pyr καὶ\""},
    {"alternatives", "pyr | hydor psyche"},
    {"exclusion", "psyche -pyr"},
    {"key-name", "key:psyche"},
    {"all-forms", "=ψυχή"},
    {"word-start", "^duš"},
    {"word-end", "ος$"},
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    Corpus& corpus = *loaded.corpus;

    std::unique_ptr<SearchIndex> index;
    std::vector<double> wall, processor;
    for (int n = 0; n < std::max(3, runs / 3); ++n)
        measure([&] { index = std::make_unique<SearchIndex>(corpus); }, wall, processor);
    std::printf("search-index %.3f %.3f %zu\n", medianOf(wall), medianOf(processor), index->lines().size());

    for (const Kind& kind : Kinds) {
        wall.clear();
        processor.clear();
        std::size_t hits = 0;
        for (int n = 0; n < runs; ++n)
            measure([&] { hits = index->find(SearchQuery(kind.query)).size(); }, wall, processor);
        std::printf("search-%s %.3f %.3f %zu %s\n", kind.name, medianOf(wall), medianOf(processor), hits,
                    kind.query);
    }
    for (const Kind& form : Forms) {
        wall.clear();
        processor.clear();
        std::size_t hits = 0;
        for (int n = 0; n < runs; ++n)
            measure([&] { hits = index->find(Query(form.query)).size(); }, wall, processor);
        std::printf("search-%s %.3f %.3f %zu %s\n", form.name, medianOf(wall), medianOf(processor), hits,
                    form.query);
    }
    // What the panel does for the rows in view: the marks of the first 40 hits of each form.
    for (const Kind& form : Forms) {
        wall.clear();
        processor.clear();
        const Query query(form.query);
        const std::vector<std::size_t> hits = index->find(query);
        const std::size_t rows = std::min<std::size_t>(hits.size(), 40);
        for (int n = 0; n < runs; ++n)
            measure(
                [&] {
                    for (std::size_t row = 0; row < rows; ++row)
                        index->matchIn(query, hits[row]);
                },
                wall, processor);
        std::printf("mark-%s %.3f %.3f %zu %s\n", form.name, medianOf(wall), medianOf(processor), rows,
                    form.query);
    }
    return 0;
}
