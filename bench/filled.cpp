// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor with the reader's content: the bare window of bench_floor, whose two lists
// hold the fragment names and the sorted keys of the corpus the reader starts with (loaded as
// the reader loads it). What the window shows at its first paint beyond this is the reader's
// own: its tool bar, menus and the rest of its construction.

#include "corpus/CorpusSource.h"
#include "firstpaint.h"
#include "support/support.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTextEdit>

#include <algorithm>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    QStringList names;
    for (const Fragment& fragment : loaded.corpus->greek)
        names << utf8ToQString(fragment.name);
    QStringList keys;
    for (const KeyEntry& entry : loaded.corpus->keyIndex.keys)
        keys << utf8ToQString(entry.key);
    std::sort(keys.begin(), keys.end());

    QMainWindow window;
    for (int n = 0; n < 3; ++n)
        (new QTextEdit(&window))->setGeometry(180, 70 + n * 210, 380, 200);
    for (int n = 0; n < 2; ++n) {
        auto* list = new QListWidget(&window);
        list->setGeometry(4 + n * 72, 70, 70, 620);
        list->addItems(n == 0 ? names : keys);
    }
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.resize(890, 700);
    window.show();
    return application.exec();
}
