// The neighbourhood window of the most linked fragment: from creating the window to its first
// paint, in-process on the corpus that SKARNAVOLI_CORPUS_DIR names (or the built-in one).
// Prints "neighbourhood <median ms> <fragment> <neighbours>".
//   bench_neighbourhood [runs]

#include "corpus/Fragment.h"
#include "firstpaint.h"
#include "mainwindow/NeighbourhoodWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    Corpus corpus;
    if (!corpus.load())
        return 1;

    const Fragment* mostLinked = nullptr;
    std::size_t most = 0;
    for (const Fragment& fragment : corpus.greek) {
        NeighbourWeights weights;
        fragment.collectNeighbours(corpus, weights);
        if (!mostLinked || weights.size() > most) {
            mostLinked = &fragment;
            most = weights.size();
        }
    }
    if (!mostLinked)
        return 1;

    // One window first, so that what every window shares (fonts, styles) is not counted.
    std::vector<double> times;
    for (int n = 0; n <= runs; ++n) {
        QElapsedTimer timer;
        timer.start();
        auto* window = new NeighbourhoodWindow(corpus, nullptr);
        QuitAfterFirstPaint painted;
        window->installEventFilter(&painted);
        window->showFragment(mostLinked->name);
        window->show();
        application.exec();
        if (n > 0)
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        delete window;
    }
    std::sort(times.begin(), times.end());
    std::printf("neighbourhood %.2f %s %zu\n", times[times.size() / 2], mostLinked->name.c_str(), most);
    return 0;
}
