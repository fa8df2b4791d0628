// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's corpus read apart from what the window's start shows and reports, so that the
// reading can run on a thread of its own beside the toolkit's start.

#include "app/CommandLine.h"
#include "corpus/CorpusSource.h"

#include <iosfwd>
#include <string>

// The texts of a window's start as read, before anything is shown or reported.
struct WindowCorpusRead {
    // The report line of a SKARNAVOLI_CORPUS_DIR that is not a directory (then nothing was
    // read), or empty.
    std::string missingDirectory;
    LoadResult loaded;
};

// Reads the corpus for the window. It shows and writes nothing, so it may run on any thread.
WindowCorpusRead readWindowCorpus(const ProgramStart& start);

// Completes the start from what readWindowCorpus(start) read, as loadWindowCorpus does.
WindowStart loadWindowCorpus(const ProgramStart& start, WindowCorpusRead read, Dialogs& dialogs,
                             std::ostream& report);
