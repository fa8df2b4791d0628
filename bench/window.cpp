// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Work in the window: selecting a fragment (both panes rendered) and listing the most
// frequent key with all its fragment windows. Prints median milliseconds.
//   bench_window               select, listing
//   bench_window navigation    select (the list following), a step of Back or Forward, and
//                              Go to Fragment's lookup of a name of none (every pass over the
//                              names), for the corpus at any scale

#include "corpus/Check.h"
#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "corpus/FragmentNames.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

template <typename Work>
double timeMedian(int runs, Work work) {
    std::vector<double> times;
    for (int n = 0; n < runs; ++n) {
        QElapsedTimer timer;
        timer.start();
        work(n);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // Windows of the previous listing are deleted later; let that happen between runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return medianOf(times);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The corpus the environment names, as main loads it; a second copy for finding the key.
    const CorpusSource source = CorpusSource::fromEnvironment(true);
    LoadResult loaded = loadCorpus(source);
    if (!loaded.corpus)
        return 1;
    ModalDialogs dialogs;
    Skarnavoli window(std::move(loaded.corpus), true, [source] { return collectFindings(source); }, dialogs,
                      QStringLiteral("fragments_config"));
    window.resize(890, 700);
    window.show();
    QCoreApplication::processEvents();

    // The fragment names and keys as the window lists them.
    const auto lists = window.findChildren<QListWidget*>();
    QListWidget* fragments = nullptr;
    for (QListWidget* list : lists)
        if (!fragments || list->x() < fragments->x())
            fragments = list;
    const int runs = 31;
    const bool navigation = argc > 1 && std::string(argv[1]) == "navigation";
    // For navigation far apart in the list, so that the list following scrolls.
    const int stride = navigation ? 7919 : 1;
    const double select = timeMedian(runs, [&](int n) {
        const QString name = fragments->item(n * stride % fragments->count())->text();
        QMetaObject::invokeMethod(&window, "onFragSelected", Q_ARG(QString, name));
    });

    if (navigation) {
        QAction* back = nullptr;
        QAction* forward = nullptr;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->shortcut() == QKeySequence(Qt::ALT | Qt::Key_Left))
                back = action;
            if (action->shortcut() == QKeySequence(Qt::ALT | Qt::Key_Right))
                forward = action;
        }
        // Back through the fragments selected above, then forward again.
        const double step =
            timeMedian(runs - 1, [&](int n) { (n < (runs - 1) / 2 ? back : forward)->trigger(); });
        const LoadResult names = loadCorpus(source);
        const std::vector<Fragment>& greek = names.corpus->greek;
        std::size_t found = 0;
        const double lookup =
            timeMedian(runs, [&](int) { found += fragmentNameFor(greek, "b 99999x").size(); });
        std::printf("select %.3f %zu\n", select, greek.size());
        std::printf("step %.3f\n", step);
        std::printf("goto-unknown %.3f %zu\n", lookup, found);
        return 0;
    }

    // The key with the most occurrences, found through a throwaway corpus of the same texts.
    const LoadResult copy = loadCorpus(source);
    const Corpus& corpus = *copy.corpus;
    const auto top = std::max_element(corpus.keyIndex.keys.begin(), corpus.keyIndex.keys.end(),
                                      [](const KeyEntry& a, const KeyEntry& b) {
                                          return a.occurrences.size() < b.occurrences.size();
                                      });
    std::set<std::string> names;
    corpus.keyIndex.collectFragments(top->key, corpus.greek, names);
    const QString key = QString::fromStdString(top->key);
    const double listing = timeMedian(runs, [&](int) {
        QMetaObject::invokeMethod(&window, "onKeySelected", Q_ARG(QString, key));
    });
    std::printf("select %.3f\n", select);
    std::printf("listing %.3f %s %zu\n", listing, top->key.c_str(), names.size());
    return 0;
}
