// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where one author's corpus comes from, and loading it. Loading reports by its result: the
// corpus, or where it stopped, and what it reported on the way; it writes nothing and never
// ends the process. The caller decides what to print and how to end.

#include "corpus/Fragment.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Finding;

// One author's texts held in memory; an empty configuration stands for none.
struct CorpusTexts {
    std::string configuration;
    std::string greek;
    std::string czech;
    bool firstAuthor = true;
};

// Where one author's texts and configuration file come from. Nothing is read before loading or
// checking asks for it, so a source can be made early and read later.
class CorpusSource final {
public:
    // Built-in texts (":/Bgr", ":/Bcz", ":/velmirodan_Bgr", ":/velmirodan_Bcz"), or with
    // textDirectory the files of that directory; the configuration file fragments_config /
    // velmirodan_fragments_config from configurationDirectory (default: the working directory).
    static CorpusSource files(bool firstAuthor, const QString& textDirectory = QString(),
                              const QString& configurationDirectory = QString());
    // Texts held in memory, named in findings as files of a corpus directory are ("Bgr", "Bcz",
    // "fragments_config", with "velmirodan_" in front for the second author).
    static CorpusSource inMemory(CorpusTexts texts);
    // The source the command line names: the texts of the directory in SKARNAVOLI_CORPUS_DIR
    // (built-in when it is unset or empty) and the configuration file in the working directory.
    static CorpusSource fromEnvironment(bool firstAuthor);

    bool firstAuthor() const;
    // The text directory when it names something that is not a directory (empty otherwise).
    std::string missingTextDirectory() const;

    // One file as read: its bytes (kept alive by owner), the name findings give it, and
    // whether it is missing (not a regular file, or unreadable), which reads as empty.
    struct File {
        std::string shown;
        HeldText text;
        bool missing = true;
    };
    File configuration() const;
    File text(bool czech) const;

private:
    CorpusSource() = default;

    bool first = true;
    bool builtIn = true;
    QString textDirectory;
    QString configurationDirectory;           // empty: the working directory
    std::shared_ptr<const CorpusTexts> texts; // set for a source in memory
};

// Where loading stopped: the check site's condition text, file and line, and how the program
// ends there when it runs without a window: a check of the parser ends the process as a failed
// assertion does (aborts), the configuration file's check with exit status 1.
struct LoadStop {
    std::string condition;
    std::string file;
    int line = 0;
    bool aborts = true;
};

struct LoadResult {
    std::unique_ptr<Corpus> corpus; // null when loading stopped
    std::optional<LoadStop> stop;
    // What loading reported on the way (the conversion reports of words that are not UTF-8),
    // for the caller to write to standard error, before a stop's report line.
    std::string diagnostics;
};

// Reads the configuration file, then the Greek text (registering keys) and the Czech text
// (looking them up). Stops at a malformed configuration file (before any text), a block without
// its note or ---lines: line, or a Czech key the Greek text lacks.
LoadResult loadCorpus(const CorpusSource& source);

// "ASSERTION <condition> VIOLATED IN <file>:<line>\n", the report line of the check.
std::string stopReport(const LoadStop& stop);

// Ends the process the way the program ends at this stop without a window, after the caller
// has written the report: as a failed assertion does, or with exit status 1.
[[noreturn]] void endProcessAt(const LoadStop& stop);

// The checker (corpus/Check.h) on a source: every finding, in the order loading reads the files
// (the configuration file, the Greek text, the Czech text), then by line.
std::vector<Finding> collectFindings(const CorpusSource& source);

// The directory SKARNAVOLI_CORPUS_DIR names, or empty when it is unset or empty.
QString corpusDirectoryFromEnvironment();

// The bytes of the file at path; empty, with missing set, when it is not a regular file or
// cannot be opened.
std::string readRegularFile(const QString& path, bool* missing);
