// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window: opening it with four fragments (built, coloured, laid out and painted
// once), the four with the most words in their lines, which is the most the window shows.
// Loads the texts that SKARNAVOLI_CORPUS_DIR names, or the built-in ones. Prints the median
// milliseconds, wall and processor time, and the fragments compared.

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "mainwindow/ComparisonWindow.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = runsAsked(argc, argv);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 1;
    Corpus& corpus = *loaded.corpus;

    std::vector<const Fragment*> longest;
    for (const Fragment& fragment : corpus.greek)
        longest.push_back(&fragment);
    const std::size_t shown = std::min<std::size_t>(ComparisonWindow::MostColumns, longest.size());
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(shown), longest.end(),
                      [](const Fragment* a, const Fragment* b) { return a->lines.size() > b->lines.size(); });
    longest.resize(shown);

    // A new window each time, shown with its first paint: what Ctrl+D and three additions
    // cost when the window is made.
    const auto open = [&] {
        ComparisonWindow window(corpus, "Dorvanteus", nullptr);
        for (const Fragment* fragment : longest)
            window.addFragment(fragment->name);
        window.show();
        window.repaint();
    };
    open(); // fonts and styles loaded once, outside the figures
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int n = 0; n < runs; ++n)
        measure(open, wall, cpu);
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::string names;
    for (const Fragment* fragment : longest)
        names += (names.empty() ? "" : ",") + fragment->name;
    std::printf("comparison %.2f %.2f %s\n", wall[wall.size() / 2], cpu[cpu.size() / 2], names.c_str());
    return 0;
}
