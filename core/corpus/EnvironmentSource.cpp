// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The corpus as the command line names it: the texts of the directory in SKARNAVOLI_CORPUS_DIR
// (built in when it is unset) and the configuration file in the working directory. The
// environment and the working directory are read here and nowhere else in loading.

#include "CorpusSource.h"

CorpusSource CorpusSource::fromEnvironment(bool firstAuthor) {
    return files(firstAuthor, corpusDirectoryFromEnvironment());
}
