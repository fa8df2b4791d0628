// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the program starts: its command line and environment, read once, say which author's
// corpus to load and what the run does: open the window, or one of the modes that need no
// display (the neighbourhood dump, search, the corpus checker, the graph export), or print
// the syntax text. main creates the application object the run needs and calls these; only the
// neighbourhood dump on a corpus text that stops loading ends the process, as a failed
// assertion does.

#include "app/CorpusReload.h"
#include "corpus/Fragment.h"
#include "corpus/Links.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

class Dialogs;
struct Finding;

enum class StartMode {
    Window,
    Graph,
    Syntax,
    Search,
    Check,
    ExportGraph,
    Concordance,
    Cooccurrence,
    NeighbourhoodPicture,
    Usage,
    Compare
};

struct CommandLineChoice {
    bool secondAuthor = false;
    StartMode mode = StartMode::Window;
    // The mode's argument (the query, the export file), or for Usage the one-line message.
    QString argument;
    // The argument after it, for a mode that takes two (the neighbourhood picture's file).
    QString secondArgument;
    // --without-keys K1,K2,...: the keys the graph's modes leave out, as named.
    QStringList keysLeftOut;
    // --min-weight N: the neighbourhood picture's minimum weight.
    int minimumWeight = 1;
};

// The arguments without the options the toolkit's application object takes for itself
// (-style fusion, -title T, -platform offscreen, -reverse, ...), in each form it reads them:
// one dash or two, the value as the next argument (whatever it looks like; none at the end) or,
// for -style, -stylesheet and -qmljsdebugger, after "=". Element 0 is kept as it is.
QStringList withoutToolkitOptions(const QStringList& arguments);

// What the arguments ask for (element 0 is the program itself), read without the toolkit's
// own options, so that a mode needing no display is known before the toolkit starts. Only the
// first argument, or the second after "--velmirodan", names the mode; a mode that takes an
// argument reads the one after it. The graph's modes also take --without-keys (and the picture
// --min-weight) after their arguments, or before the mode's option.
CommandLineChoice readCommandLine(const QStringList& arguments);

// Where the program's files come from: the texts' directory (SKARNAVOLI_CORPUS_DIR, the one
// variable it reads) and the directory of the configuration file.
struct ProgramEnvironment {
    // The directory the corpus texts are read from; empty (unset or set empty) for the
    // built-in texts.
    QString corpusDirectory;
    // The directory the configuration file is read from; empty for the working directory.
    QString configurationDirectory;
};

// Reads SKARNAVOLI_CORPUS_DIR from environment (main passes the process's); the configuration
// file is the one in the working directory.
ProgramEnvironment readProgramEnvironment(const QProcessEnvironment& environment);

// One run of the program: what its command line asks for and where the texts are.
struct ProgramStart {
    CommandLineChoice choice;
    ProgramEnvironment environment;

    bool opensWindow() const { return choice.mode == StartMode::Window || choice.mode == StartMode::Compare; }
    bool firstAuthor() const { return !choice.secondAuthor; }
};

// The command line (element 0 is the program, the toolkit's options may be among the rest)
// read once, with the environment.
ProgramStart readProgramStart(const QStringList& arguments, const ProgramEnvironment& environment);

// What --neighbourhood-picture asks for, checked against the loaded corpus.
struct PictureRequest {
    std::string fragment;
    QString file;
    int minimumWeight = 1;
    KeysLeftOut leftOut;
};

// Draws the picture asked for and returns the exit status (0, or 1 after one line on standard
// error with the old file kept). Painting is the widgets' business: main hands it in.
using DrawPicture = std::function<int(const Corpus& corpus, const PictureRequest& request)>;

// Runs a mode that needs no window and returns the process's exit status: the syntax text,
// a usage error, or a mode on the loaded corpus. Where loading stops, every mode but the
// neighbourhood dump writes the checker's errors ("FILE:LINE: error: MESSAGE", one a line) and
// returns 2; the dump writes the report line, and then a malformed configuration file gives
// status 1 and a failed check of a corpus text ends the process as a failed assertion does. A
// key or fragment the corpus does not know gives "No key K." or "No fragment NAME." and status
// 2. The neighbourhood picture goes to drawPicture (without it, status 1).
int runTextMode(const ProgramStart& start, const DrawPicture& drawPicture = DrawPicture());

// True when path ends in .svg or .png, in any case: the picture's formats.
bool isPictureFile(const QString& path);

// The corpus a window opens on, or the exit status of a start that stopped.
struct WindowStart {
    // Null when loading stopped.
    std::unique_ptr<Corpus> corpus;
    // 1 when loading stopped, else 0.
    int exitStatus = 0;
    // What the checker finds in the texts the corpus was read from, for the window to run
    // once it is on the screen.
    std::function<std::vector<Finding>()> checkCorpus;
    // The configuration file the corpus was read with, as the window shows it: a bare name
    // stands for the file in the working directory.
    QString configurationFile;
    // Reads the same texts and configuration file again, for the window's Reload Texts.
    CorpusReload reloadCorpus;
};

// Loads the corpus for the window. What loading reports is written to report. Where loading
// stops (a malformed configuration file or corpus text, a SKARNAVOLI_CORPUS_DIR that is not a
// directory), the checker's findings are shown in a box (dialogs' findings box, without a
// parent) first; when the reader has closed it, what loading reported and the report line
// follow, and the start ends with status 1.
WindowStart loadWindowCorpus(const ProgramStart& start, Dialogs& dialogs, std::ostream& report);

// The fragments "--compare NAME[,NAME...]" names, in order; empty for any other start.
QStringList comparedFragments(const CommandLineChoice& choice);

// Writes "No fragment named NAME." to report for the first of names that corpus lacks (in its
// Greek variant) and returns 2; returns 0 when it has them all.
int checkComparedFragments(const QStringList& names, const Corpus& corpus, std::ostream& report);

// The syntax text, as printed for an unrecognised first argument.
extern const char syntaxText[];
