// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dispersion plot of the most used key, drawn: the uses counted, the marks laid out and
// the view painted once, median times.
//
//   bench_dispersion [RUNS]   prints "plot <ms> <cpu ms> <fragments> <key>" for the first
//                             author's corpus (read from SKARNAVOLI_CORPUS_DIR when it is set)

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "view/DispersionView.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    Corpus& corpus = *loaded.corpus;
    const auto most = std::max_element(
        corpus.keyIndex.keys.begin(), corpus.keyIndex.keys.end(),
        [](const KeyEntry& a, const KeyEntry& b) { return a.occurrences.size() < b.occurrences.size(); });
    DispersionView view(corpus, nullptr);
    view.resize(960, 300);
    view.show();
    std::vector<double> wall, processor;
    for (int n = 0; n < runs; ++n) {
        QPixmap painted;
        measure(
            [&] {
                view.showKeys({most->key});
                // Painted as the window system asks for it.
                painted = view.viewport()->grab();
            },
            wall, processor, CLOCK_THREAD_CPUTIME_ID);
        if (painted.isNull())
            return 1;
    }
    std::printf("plot %.3f %.3f %zu %s\n", medianOf(wall), medianOf(processor), corpus.greek.size(),
                most->key.c_str());
    return 0;
}
