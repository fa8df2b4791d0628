// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Work in the window: selecting a fragment (both panes rendered) and listing the most
// frequent key with all its fragment windows. Prints median milliseconds.

#include "corpus/Check.h"
#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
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
    const double select = timeMedian(runs, [&](int n) {
        const QString name = fragments->item(n % fragments->count())->text();
        QMetaObject::invokeMethod(&window, "onFragSelected", Q_ARG(QString, name));
    });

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
