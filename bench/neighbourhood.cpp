// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The neighbourhood window and the graph export: opening the window on the most linked
// fragment (built, drawn and painted once), with and without the links among its neighbours,
// leaving the most widely used key out of it and taking it back (redrawn and painted), and
// writing the whole graph in each export format. Loads the texts that
// SKARNAVOLI_CORPUS_DIR names, or the built-in ones. Prints median milliseconds, wall and
// processor time.

#include "corpus/CorpusSource.h"
#include "corpus/Export.h"
#include "corpus/Fragment.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "timing.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "<wall ms> <processor ms>", each the median of runs.
std::string medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int n = 0; n < runs; ++n)
        measure(work, wall, cpu);
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", wall[wall.size() / 2], cpu[cpu.size() / 2]);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    Corpus& corpus = *loaded.corpus;

    const Fragment* most = nullptr;
    std::size_t neighbours = 0;
    for (const Fragment& f : corpus.greek) {
        NeighbourWeights weights;
        f.collectNeighbours(corpus, weights);
        if (weights.size() > neighbours) {
            neighbours = weights.size();
            most = &f;
        }
    }
    if (!most)
        return 1;

    // A new window each time, shown with its first paint: what Ctrl+G costs the first time.
    ModalDialogs dialogs;
    const auto open = [&](bool linksAmongNeighbours) {
        NeighbourhoodWindow window(corpus, dialogs, nullptr);
        window.findChild<QCheckBox*>()->setChecked(linksAmongNeighbours);
        window.showFragment(most->name);
        window.show();
        window.repaint();
    };
    open(false); // fonts and styles loaded once, outside the figures
    const std::string plain = medianMs(runs, [&] { open(false); });
    const std::string linked = medianMs(runs, [&] { open(true); });
    std::printf("window %s %s %zu\n", plain.c_str(), most->name.c_str(), neighbours);
    std::printf("window-with-links %s\n", linked.c_str());

    // The most widely used key (the first of the window's key list) unchecked, the picture,
    // the ranking and the heading redrawn and painted; each run leaves the key out once and
    // takes it back once, and the figure is half of that.
    {
        NeighbourhoodWindow window(corpus, dialogs, nullptr);
        window.showFragment(most->name);
        window.show();
        window.repaint();
        QTreeWidgetItem* key = window.findChild<QTreeWidget*>()->topLevelItem(0);
        const auto toggle = [&] {
            key->setCheckState(0, key->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            window.repaint();
        };
        toggle();
        toggle();
        const std::string both = medianMs(runs, [&] {
            toggle();
            toggle();
        });
        double wall = 0, cpu = 0;
        std::sscanf(both.c_str(), "%lf %lf", &wall, &cpu);
        std::printf("key-left-out %.2f %.2f %s\n", wall / 2, cpu / 2, qPrintable(key->text(0)));
    }

    // The text alone, without the file (whose save file is flushed to disk before it replaces
    // the target).
    const GraphFormat formats[] = {GraphFormat::Csv, GraphFormat::GraphMl, GraphFormat::Dot};
    const char* const names[] = {"csv", "graphml", "dot"};
    for (int n = 0; n < 3; ++n)
        std::printf("text-%s %s\n", names[n], medianMs(runs, [&] { graphText(corpus, formats[n]); }).c_str());

    QTemporaryDir out;
    for (const char* extension : {"csv", "graphml", "dot"}) {
        const std::string path =
            out.filePath(QStringLiteral("graph.") + QLatin1String(extension)).toStdString();
        std::ostringstream err;
        const std::string ms = medianMs(runs, [&] { exportGraph(corpus, path, err); });
        std::printf("export-%s %s %lld\n", extension, ms.c_str(),
                    static_cast<long long>(QFileInfo(QString::fromStdString(path)).size()));
    }
    return 0;
}
