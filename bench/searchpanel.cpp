// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The search panel answering a query, in-process: from Enter in its field to the hits grouped
// by fragment, the status line and the hint set and the panel painted, with its index built.
// Loads the texts that SKARNAVOLI_CORPUS_DIR names, or the built-in ones.
//
//   bench_searchpanel [RUNS]   prints "searchpanel-<kind> <ms> <cpu ms> <hits> <groups> <query>"
//                              (medians) for a word with keys, one found in most fragments
//                              and one that finds nothing (its near misses offered)

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/SearchPanel.h"
#include "timing.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Kind {
    const char* name;
    const char* query;
};

const Kind Kinds[] = {
    {"keys", "psyche"},
    {"most", "a"},
    {"nothing", "psyhe"},
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    ModalDialogs dialogs;
    SearchPanel panel(*loaded.corpus, dialogs, nullptr);
    panel.show();
    auto* field = panel.findChild<QLineEdit*>();
    auto* status = panel.findChild<QLabel*>();
    const auto* hits = panel.findChild<QTreeView*>()->model();
    const auto enter = [&](const char* query) {
        field->setText(QString::fromUtf8(query));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QApplication::processEvents();
        panel.repaint();
    };
    // The index is built first, outside the figures.
    enter("x");
    while (status->text() == QStringLiteral("Indexing\u2026"))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    for (const Kind& kind : Kinds) {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (int n = 0; n < runs; ++n) {
            enter("x");
            measure([&] { enter(kind.query); }, wall, cpu);
        }
        int lines = 0;
        for (int group = 0; group < hits->rowCount(); ++group)
            lines += hits->rowCount(hits->index(group, 0));
        std::printf("searchpanel-%s %.3f %.3f %d %d %s\n", kind.name, medianOf(wall), medianOf(cpu), lines,
                    hits->rowCount(), kind.query);
    }
    return 0;
}
