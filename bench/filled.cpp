// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor with the reader's content: the bare window of bench_floor, whose two lists
// hold the fragment names and the sorted keys of the corpus the reader starts with (loaded as
// the reader loads it), in rows drawn as the reader draws them. What the window shows at its
// first paint beyond this is the reader's own: its tool bar, menus and the rest of its
// construction.

#include "corpus/CorpusSource.h"
#include "firstpaint.h"
#include "support/support.h"
#include "view/NameRows.h"

#include <QApplication>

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

    BareWindow bare;
    for (QListWidget* list : bare.lists)
        new NameRows(list);
    bare.lists[0]->addItems(names);
    bare.lists[1]->addItems(keys);
    bare.show();
    return application.exec();
}
