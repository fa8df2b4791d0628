// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a corpus in-process: median times over several runs, and token counts.
//
//   bench_load time RUNS      prints "load-first <ms>" and "load-second <ms>"
//   bench_load tokens         prints "tokens <count>" for the first author's corpus
//                             (read from SKARNAVOLI_CORPUS_DIR when it is set)

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double loadMilliseconds(bool firstAuthor) {
    const CorpusSource source = CorpusSource::fromEnvironment(firstAuthor);
    QElapsedTimer timer;
    timer.start();
    const LoadResult loaded = loadCorpus(source);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

std::size_t countTokens(const Corpus& corpus) {
    std::size_t count = 0;
    for (const auto* variant : {&corpus.greek, &corpus.czech})
        for (const Fragment& f : *variant)
            count += f.prelude.size() + f.lines.size() + f.refs.size();
    return count;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "tokens") == 0) {
        const LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
        if (!loaded.corpus)
            return 1;
        std::printf("tokens %zu\n", countTokens(*loaded.corpus));
        return 0;
    }
    const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 21;
    for (const bool firstAuthor : {true, false}) {
        loadMilliseconds(firstAuthor); // warm-up: converters and resources opened once
        std::vector<double> times;
        for (int n = 0; n < runs; ++n)
            times.push_back(loadMilliseconds(firstAuthor));
        std::printf("%s %.3f\n", firstAuthor ? "load-first" : "load-second", medianOf(times));
    }
    return 0;
}
