/*
 * Turns the arguments into an author and a mode, then acts on them. The syntax text, a failed load
 * and the graph dump each end the process here. Only a window start returns, with a loaded corpus.
 */
#include "CommandLine.h"

#include "corpus/Fragment.h"

#include <QStringList>

#include <cstdlib>

const char syntaxText[] = "Syntax: skarnavoli [--help] [--velmirodan] [--graph]\n"
                          "\t--velmirodan: load velmirodan fragments by default.\n"
                          "\t--graph: print complete neighbourhood of fragments.\n";

CommandLineChoice readCommandLine(const QStringList& arguments) {
    CommandLineChoice choice;
    if (arguments.size() < 2)
        return choice;
    qsizetype option = 1;
    if (arguments.at(1) == QLatin1String("--velmirodan")) {
        choice.secondAuthor = true;
        // With "--velmirodan" alone the size is 2, so option stays 1: at(2) would be out of range.
        option = arguments.size() > 2 ? 2 : 1;
    }
    if (arguments.at(option) == QLatin1String("--graph"))
        choice.mode = StartMode::Graph;
    else if (!choice.secondAuthor)
        choice.mode = StartMode::Syntax;
    return choice;
}

Corpus* runCommandLine(const QStringList& arguments) {
    const CommandLineChoice choice = readCommandLine(arguments);
    if (choice.mode == StartMode::Syntax) {
        errStream << syntaxText;
        // Status 0 even for an unrecognised argument.
        std::exit(0);
    }
    // The corpus lives for the whole run; the process's exit releases it.
    Corpus* corpus = new Corpus;
    corpus->firstAuthor = !choice.secondAuthor;
    if (!corpus->load())
        std::exit(1);
    if (choice.mode == StartMode::Graph) {
        corpus->printNeighbourhood();
        std::exit(0);
    }
    return corpus;
}
