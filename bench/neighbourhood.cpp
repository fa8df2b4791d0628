// The neighbourhood window and the graph export: opening the window on the most linked
// fragment (built, drawn and painted once), with and without the links among its neighbours,
// and writing the whole graph in each export format. Loads the texts that
// SKARNAVOLI_CORPUS_DIR names, or the built-in ones. Prints median milliseconds.

#include "corpus/Export.h"
#include "corpus/Fragment.h"
#include "mainwindow/NeighbourhoodWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int n = 0; n < runs; ++n) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    Corpus corpus;
    if (!corpus.load())
        return 1;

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
    const auto open = [&](bool linksAmongNeighbours) {
        NeighbourhoodWindow window(corpus, nullptr);
        window.findChild<QCheckBox*>()->setChecked(linksAmongNeighbours);
        window.showFragment(most->name);
        window.show();
        window.repaint();
    };
    open(false); // fonts and styles loaded once, outside the figures
    const double plain = medianMs(runs, [&] { open(false); });
    const double linked = medianMs(runs, [&] { open(true); });
    std::printf("window %.2f %s %zu\n", plain, most->name.c_str(), neighbours);
    std::printf("window-with-links %.2f\n", linked);

    // The text alone, without the file (whose save file is flushed to disk before it replaces
    // the target).
    const GraphFormat formats[] = {GraphFormat::Csv, GraphFormat::GraphMl, GraphFormat::Dot};
    const char* const names[] = {"csv", "graphml", "dot"};
    for (int n = 0; n < 3; ++n)
        std::printf("text-%s %.2f\n", names[n], medianMs(runs, [&] { graphText(corpus, formats[n]); }));

    QTemporaryDir out;
    for (const char* extension : {"csv", "graphml", "dot"}) {
        const std::string path =
            out.filePath(QStringLiteral("graph.") + QLatin1String(extension)).toStdString();
        std::ostringstream err;
        const double ms = medianMs(runs, [&] { exportGraph(corpus, path, err); });
        std::printf("export-%s %.2f %lld\n", extension, ms,
                    static_cast<long long>(QFileInfo(QString::fromStdString(path)).size()));
    }
    return 0;
}
