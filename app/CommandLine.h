#pragma once

// Reading the command line: which author's corpus to load and what the run does: open the
// window, or one of the modes that need no display (the neighbourhood dump, search, the
// corpus checker, the graph export), or print the syntax text.

#include <QString>
#include <QStringList>

#include <memory>

class Corpus;

enum class StartMode { Window, Graph, Syntax, Search, Check, ExportGraph, Usage };

struct CommandLineChoice {
    bool secondAuthor = false;
    StartMode mode = StartMode::Window;
    // The mode's argument (the query, the export file), or for Usage the one-line message.
    QString argument;
};

// The arguments without the toolkit's own options (-style fusion, -platform offscreen,
// -reverse, ...) and their values, which the toolkit takes out when it starts.
QStringList withoutToolkitOptions(const QStringList& arguments);

// What the arguments ask for (element 0 is the program itself), read without the toolkit's
// own options, so that a mode needing no display is known before the toolkit starts. Only the
// first argument, or the second after "--velmirodan", names the mode; a mode that takes an
// argument reads the one after it.
CommandLineChoice readCommandLine(const QStringList& arguments);

// Runs a mode that needs no window and returns the process's exit status: the syntax text,
// a usage error, or a mode on the loaded corpus.
int runTextMode(const CommandLineChoice& choice);

// Carries the command line out for the window: prints the syntax text and exits with status
// 0, or creates and loads the corpus (exiting with status 1 on a malformed configuration
// file) and, for a mode without a window, runs it and exits with its status. Returns the
// loaded corpus otherwise.
std::unique_ptr<Corpus> runCommandLine(const QStringList& arguments);

// The syntax text, as printed for an unrecognised first argument.
extern const char syntaxText[];
