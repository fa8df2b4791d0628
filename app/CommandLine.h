#pragma once

// Reading the command line: which author's corpus to load and whether the run is a dump of
// the neighbourhood graph, the syntax text, or the window.

class Corpus;
#include <QStringList>

enum class StartMode { Window, Graph, Syntax };

struct CommandLineChoice {
    bool secondAuthor = false;
    StartMode mode = StartMode::Window;
};

// What the arguments ask for (element 0 is the program itself). Only the first argument, or
// the second after "--velmirodan", is looked at.
CommandLineChoice readCommandLine(const QStringList& arguments);

// Carries the command line out: prints the syntax text and exits with status 0, or creates
// and loads the corpus (exiting with status 1 on a malformed configuration file) and, for
// the graph, prints the dump and exits with status 0. Returns the loaded corpus otherwise.
Corpus* runCommandLine(const QStringList& arguments);

// The syntax text, as printed for an unrecognised first argument.
extern const char syntaxText[];
