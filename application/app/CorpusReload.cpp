// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorpusReload.h"

#include "corpus/CorpusSource.h"

#include <iostream>

CorpusReload corpusReloadOf(const CorpusSource& source) {
    return [source]() -> std::unique_ptr<Corpus> {
        // Missing texts would read as empty ones: a directory that has gone stops the reload.
        const std::string missingDirectory = source.missingTextDirectory();
        if (!missingDirectory.empty()) {
            std::cerr << "SKARNAVOLI_CORPUS_DIR is not a directory: " << missingDirectory << '\n'
                      << std::flush;
            return nullptr;
        }
        LoadResult loaded = loadCorpus(source);
        // The window goes on with the texts it shows: a stop is the window's to tell, in its
        // findings box, not an end of the program to report.
        std::cerr << loaded.diagnostics << std::flush;
        return std::move(loaded.corpus);
    };
}
