// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tab from link to link in a long log: a log that lists every fragment of the corpus as a link
// (what many listings leave behind), Tab and Shift+Tab pressed in it, each press timed. Loads
// the texts that SKARNAVOLI_CORPUS_DIR names, or the built-in ones. Prints the median
// milliseconds of a press, wall and processor time, and the links in the log.

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "timing.h"
#include "view/KeyboardLinks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;

    // The log as the window writes it: a prefix, then each name a link followed by a space.
    QTextEdit log;
    log.setTabChangesFocus(true);
    new KeyboardLinks(&log);
    QTextCursor end(log.document());
    end.beginEditBlock();
    end.insertText(QStringLiteral("Key: every. Fragments: "));
    int links = 0;
    for (const Fragment& fragment : loaded.corpus->greek) {
        const QString name = QString::fromStdString(fragment.name);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(name);
        end.insertText(name, link);
        end.insertText(QStringLiteral(" "), QTextCharFormat());
        ++links;
    }
    end.insertText(QStringLiteral("\n"), QTextCharFormat());
    end.endEditBlock();
    log.resize(380, 200);
    log.show();
    QCoreApplication::processEvents();

    // Forward from the start for the first half of the presses, back for the second: every
    // press lands on a link, none leaves the log.
    const int presses = std::max(2, std::min(runs * 10, links - 1));
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int n = 0; n < presses; ++n) {
        const bool forward = n < presses / 2;
        QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        measure([&] { QCoreApplication::sendEvent(&log, &press); }, wall, cpu);
    }
    if (KeyboardLinks::selectedLink(log).isEmpty())
        return 2;
    std::printf("log-tab %.3f %.3f %d\n", medianOf(wall), medianOf(cpu), links);
    return 0;
}
