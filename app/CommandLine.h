#pragma once

// Reading the command line: which author's corpus to load and what the run does: open the
// window, or one of the modes that need no display (the neighbourhood dump, search, the
// corpus checker, the graph export), or print the syntax text.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Corpus;
struct Finding;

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

// Shows the findings of a corpus whose loading stops, before the process ends.
using StopPresenter = std::function<void(const std::vector<Finding>& findings)>;

// Carries the command line out for the window: prints the syntax text and exits with status
// 0, or, for a mode without a window, runs it and exits with its status. Otherwise creates
// and loads the corpus and returns it; where loading stops (a malformed configuration file or
// corpus text, a SKARNAVOLI_CORPUS_DIR that is not a directory) it hands the checker's
// findings to presentStop and exits with status 1 after the report line.
std::unique_ptr<Corpus> runCommandLine(const QStringList& arguments, const StopPresenter& presentStop);

// The syntax text, as printed for an unrecognised first argument.
extern const char syntaxText[];
