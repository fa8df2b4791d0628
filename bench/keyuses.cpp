// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The concordance and the co-occurrence of the most used key, in-process, median times.
//
//   bench_keyuses [RUNS]   prints "concordance <ms> <cpu ms> <lines> <key>" and
//                          "cooccurrence <ms> <cpu ms> <rows> <key>" for the first author's
//                          corpus (read from SKARNAVOLI_CORPUS_DIR when it is set)
//
// Each figure is what the command line does after loading: the lines worked out and written
// to a stream.

#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"
#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <vector>

namespace {

template <typename Work> void measure(const char* name, int runs, const std::string& key, Work work) {
    std::vector<double> wall, processor;
    std::size_t count = 0;
    for (int n = 0; n < runs; ++n)
        ::measure([&] { count = work(); }, wall, processor, CLOCK_THREAD_CPUTIME_ID);
    std::printf("%s %.3f %.3f %zu %s\n", name, medianOf(wall), medianOf(processor), count, key.c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    Corpus& corpus = *loaded.corpus;
    // The key with the most occurrences; the graph's index is built once, as in a run.
    const auto most = std::max_element(
        corpus.keyIndex.keys.begin(), corpus.keyIndex.keys.end(),
        [](const KeyEntry& a, const KeyEntry& b) { return a.occurrences.size() < b.occurrences.size(); });
    const std::string key = most->key;
    fragmentsCounting(corpus, 0);

    measure("concordance", runs, key, [&] {
        std::ostringstream out;
        printConcordance(corpus, key, out);
        const std::string text = out.str();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    });
    measure("cooccurrence", runs, key, [&] {
        std::ostringstream out;
        printCooccurrence(corpus, key, out);
        const std::string text = out.str();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
    });
    return 0;
}
