// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reload Texts in the reader's window, started as main starts it on the texts that
// SKARNAVOLI_CORPUS_DIR names (or the built-in ones), with a fragment shown and the search panel
// made: from F5 until the window answers again, the old windows deleted. Beside it, loading the
// same texts alone. Prints the median milliseconds, wall and processor time, and the fragments.

#include "app/CommandLine.h"
#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QThreadPool>

#include <cstdio>
#include <iostream>
#include <vector>

namespace {

// Median wall and processor milliseconds of runs of work.
template <typename Work> std::pair<double, double> timeMedian(int runs, Work work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int n = 0; n < runs; ++n) {
        // The search index of the last run is built: its panel would wait for it when deleted.
        QThreadPool::globalInstance()->waitForDone();
        measure(work, wall, cpu);
    }
    return {medianOf(wall), medianOf(cpu)};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    const ProgramStart start =
        readProgramStart(QStringList{QApplication::applicationFilePath()},
                         readProgramEnvironment(QProcessEnvironment::systemEnvironment()));
    ModalDialogs dialogs;
    WindowStart loaded = loadWindowCorpus(start, dialogs, std::cerr);
    if (!loaded.corpus)
        return loaded.exitStatus;
    const std::size_t fragments = loaded.corpus->greek.size();
    Skarnavoli window(std::move(loaded.corpus), start.firstAuthor(), std::move(loaded.checkCorpus), dialogs,
                      loaded.configurationFile);
    window.setCorpusReload(std::move(loaded.reloadCorpus));
    window.resize(890, 700);
    window.show();
    QCoreApplication::processEvents();

    // A fragment in the panes, which the reload shows again, and the search panel, made again.
    auto* list = window.findChild<QListWidget*>(QStringLiteral("listFrag"));
    list->setCurrentRow(0);
    QAction* search = nullptr;
    QAction* reload = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Search\u2026"))
            search = action;
        if (action->text() == QStringLiteral("&Reload Texts"))
            reload = action;
    }
    if (!search || !reload)
        return 1;
    search->trigger();
    window.activateWindow();

    const auto [reloadWall, reloadCpu] = timeMedian(runs, [&] {
        reload->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    });
    const CorpusSource source = CorpusSource::fromEnvironment(start.firstAuthor());
    const auto [loadWall, loadCpu] = timeMedian(runs, [&] { loadCorpus(source); });
    std::printf("reload %.2f %.2f %zu\n", reloadWall, reloadCpu, fragments);
    std::printf("load %.2f %.2f %zu\n", loadWall, loadCpu, fragments);
    return 0;
}
