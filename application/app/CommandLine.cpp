// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "corpus/Check.h"
#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"
#include "corpus/CorpusSource.h"
#include "corpus/Export.h"
#include "corpus/Fragment.h"
#include "corpus/Search.h"
#include "app/Dialogs.h"
#include "app/WindowCorpusRead.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iostream>
#include <set>
#include <ostream>

const char syntaxText[] = "Syntax: skarnavoli [--help] [--velmirodan] [--graph]\n"
                          "\t--velmirodan: load velmirodan fragments by default.\n"
                          "\t--graph: print complete neighbourhood of fragments.\n";

namespace {

// How an option of the toolkit takes its value.
enum class ToolkitValue {
    None,         // a flag: -reverse
    Next,         // the next argument: -title T
    NextOrEquals, // the next argument or after "=": -style fusion, -style=fusion
    Equals,       // only after "=": -dialogs=none
};

// Every option the command line knows: the program's modes, by the option that names them, and
// the options the toolkit's application object takes for itself, which are taken out before
// the mode is read (the window's application object still gets them all).
struct KnownOption {
    const char* option;
    // False for an option of the toolkit.
    bool namesMode;
    StartMode mode;
    // The name of the argument the mode takes, or null.
    const char* argument;
    ToolkitValue value;
};

constexpr KnownOption modeOption(const char* option, StartMode mode, const char* argument = nullptr) {
    return KnownOption{option, true, mode, argument, ToolkitValue::None};
}

// The toolkit reads each of its options with one dash or two (--title T), and "=" only where
// value says so.
constexpr KnownOption toolkitOption(const char* option, ToolkitValue value) {
    return KnownOption{option, false, StartMode::Window, nullptr, value};
}

const KnownOption KnownOptions[] = {
    modeOption("--graph", StartMode::Graph),
    modeOption("--search", StartMode::Search, "QUERY"),
    modeOption("--check", StartMode::Check),
    modeOption("--export-graph", StartMode::ExportGraph, "FILE"),
    modeOption("--compare", StartMode::Compare, "NAME"),
    modeOption("--concordance", StartMode::Concordance, "KEY"),
    modeOption("--cooccurrence", StartMode::Cooccurrence, "KEY"),
    modeOption("--neighbourhood-picture", StartMode::NeighbourhoodPicture, "NAME FILE"),

    // What the application objects of Qt 6.4 take out of the arguments.
    toolkitOption("-platform", ToolkitValue::Next),
    toolkitOption("-platformpluginpath", ToolkitValue::Next),
    toolkitOption("-platformtheme", ToolkitValue::Next),
    toolkitOption("-plugin", ToolkitValue::Next),
    toolkitOption("-qwindowgeometry", ToolkitValue::Next),
    toolkitOption("-qwindowicon", ToolkitValue::Next),
    toolkitOption("-qwindowtitle", ToolkitValue::Next),
    toolkitOption("-session", ToolkitValue::Next),
    toolkitOption("-reverse", ToolkitValue::None),
    toolkitOption("-style", ToolkitValue::NextOrEquals),
    toolkitOption("-stylesheet", ToolkitValue::NextOrEquals),
    toolkitOption("-widgetcount", ToolkitValue::None),
    toolkitOption("-qmljsdebugger", ToolkitValue::NextOrEquals),
    // On X11.
    toolkitOption("-display", ToolkitValue::Next),
    toolkitOption("-geometry", ToolkitValue::Next),
    toolkitOption("-title", ToolkitValue::Next),
    toolkitOption("-name", ToolkitValue::Next),
    toolkitOption("-icon", ToolkitValue::Next),
    toolkitOption("-visual", ToolkitValue::Next),
    toolkitOption("-nograb", ToolkitValue::None),
    toolkitOption("-dograb", ToolkitValue::None),
    // The X11 options of earlier versions, which scripts and desktop entries still pass.
    toolkitOption("-fn", ToolkitValue::Next),
    toolkitOption("-font", ToolkitValue::Next),
    toolkitOption("-bg", ToolkitValue::Next),
    toolkitOption("-background", ToolkitValue::Next),
    toolkitOption("-fg", ToolkitValue::Next),
    toolkitOption("-foreground", ToolkitValue::Next),
    toolkitOption("-btn", ToolkitValue::Next),
    toolkitOption("-button", ToolkitValue::Next),
    toolkitOption("-ncols", ToolkitValue::Next),
    toolkitOption("-im", ToolkitValue::Next),
    toolkitOption("-inputstyle", ToolkitValue::Next),
    toolkitOption("-cmap", ToolkitValue::None),
    toolkitOption("-sync", ToolkitValue::None),
    toolkitOption("-noxim", ToolkitValue::None),
    // On Windows.
    toolkitOption("-dialogs", ToolkitValue::Equals),
    toolkitOption("-fontengine", ToolkitValue::Equals),
};

// What the graph's modes read besides their argument: a second argument, and the options that
// shape the graph, which may stand after the arguments or before the mode's option.
struct GraphModeOptions {
    StartMode mode;
    // Whether the mode reads a second argument (its option names both).
    bool takesSecondArgument;
    bool takesMinimumWeight;
};

const GraphModeOptions GraphModes[] = {
    {StartMode::ExportGraph, false, false},
    {StartMode::NeighbourhoodPicture, true, true},
};

const char WithoutKeysOption[] = "--without-keys";
const char MinimumWeightOption[] = "--min-weight";

const GraphModeOptions* graphModeOptions(StartMode mode) {
    for (const GraphModeOptions& options : GraphModes)
        if (options.mode == mode)
            return &options;
    return nullptr;
}

bool isGraphOption(const QString& argument) {
    return argument == QLatin1String(WithoutKeysOption) || argument == QLatin1String(MinimumWeightOption);
}

// Reads the graph options from arguments at next on, as long as they come, into choice;
// false with a usage message in choice when one lacks its value, has a wrong one, or is not
// one the mode takes.
bool readGraphOptions(const QStringList& arguments, qsizetype& next, const GraphModeOptions& mode,
                      CommandLineChoice& choice) {
    const auto fail = [&choice](const QString& message) {
        choice.mode = StartMode::Usage;
        choice.argument = QStringLiteral("skarnavoli: ") + message;
        return false;
    };
    for (; next < arguments.size() && isGraphOption(arguments.at(next)); next += 2) {
        const QString& option = arguments.at(next);
        const bool weight = option == QLatin1String(MinimumWeightOption);
        if (weight && !mode.takesMinimumWeight)
            return fail(option + QStringLiteral(" is not an option of this mode"));
        if (next + 1 >= arguments.size())
            return fail(option + (weight ? QStringLiteral(" needs N") : QStringLiteral(" needs KEYS")));
        const QString& value = arguments.at(next + 1);
        if (weight) {
            bool number = false;
            choice.minimumWeight = value.toInt(&number);
            if (!number || choice.minimumWeight < 1)
                return fail(option + QStringLiteral(" needs a whole number of at least 1"));
        } else {
            for (const QString& key : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                choice.keysLeftOut.append(key);
        }
    }
    return true;
}

const KnownOption* modeNamed(const QString& option) {
    for (const KnownOption& known : KnownOptions)
        if (known.namesMode && option == QLatin1String(known.option))
            return &known;
    return nullptr;
}

// How much of the arguments a toolkit option at argument takes.
enum class ToolkitTakes { Nothing, Itself, ItselfAndNext };

ToolkitTakes toolkitTakes(const QString& argument) {
    if (!argument.startsWith(u'-'))
        return ToolkitTakes::Nothing;
    // The toolkit reads --title as -title.
    const QStringView option = QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 1 : 0);
    for (const KnownOption& known : KnownOptions) {
        if (known.namesMode)
            continue;
        const QLatin1String name(known.option);
        if (option == name) {
            switch (known.value) {
            case ToolkitValue::None:
                return ToolkitTakes::Itself;
            case ToolkitValue::Next:
            case ToolkitValue::NextOrEquals:
                return ToolkitTakes::ItselfAndNext;
            case ToolkitValue::Equals:
                return ToolkitTakes::Nothing;
            }
        }
        if ((known.value == ToolkitValue::NextOrEquals || known.value == ToolkitValue::Equals) &&
            option.startsWith(name) && option.size() > name.size() && option.at(name.size()) == u'=')
            return ToolkitTakes::Itself;
    }
    return ToolkitTakes::Nothing;
}

} // namespace

QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        switch (n == 0 ? ToolkitTakes::Nothing : toolkitTakes(arguments.at(n))) {
        case ToolkitTakes::Nothing:
            kept.append(arguments.at(n));
            break;
        case ToolkitTakes::Itself:
            break;
        case ToolkitTakes::ItselfAndNext:
            // Its value, whatever it looks like; at the end there is none.
            ++n;
            break;
        }
    }
    return kept;
}

CommandLineChoice readCommandLine(const QStringList& allArguments) {
    const QStringList arguments = withoutToolkitOptions(allArguments);
    CommandLineChoice choice;
    if (arguments.size() < 2)
        return choice;
    qsizetype option = 1;
    if (arguments.at(1) == QLatin1String("--velmirodan")) {
        choice.secondAuthor = true;
        option = arguments.size() > 2 ? 2 : 1;
    }
    // The graph options before a graph mode's option: read only when such a mode follows them,
    // so that any other start reads as it always has.
    qsizetype leading = option;
    while (leading + 1 < arguments.size() && isGraphOption(arguments.at(leading)))
        leading += 2;
    const KnownOption* modeAfterOptions =
        leading > option && leading < arguments.size() ? modeNamed(arguments.at(leading)) : nullptr;
    const GraphModeOptions* graphMode = modeAfterOptions ? graphModeOptions(modeAfterOptions->mode) : nullptr;
    if (graphMode) {
        qsizetype next = option;
        if (!readGraphOptions(arguments, next, *graphMode, choice))
            return choice;
        option = leading;
    }
    const KnownOption* mode = modeNamed(arguments.at(option));
    if (!mode) {
        if (!choice.secondAuthor)
            choice.mode = StartMode::Syntax;
        return choice;
    }
    choice.mode = mode->mode;
    if (mode->argument) {
        if (option + 1 < arguments.size()) {
            choice.argument = arguments.at(option + 1);
        } else {
            choice.mode = StartMode::Usage;
            choice.argument = QStringLiteral("skarnavoli: ") + QLatin1String(mode->option) +
                              QStringLiteral(" needs ") + QLatin1String(mode->argument);
        }
    }
    graphMode = graphModeOptions(choice.mode);
    if (graphMode) {
        qsizetype next = option + 2;
        if (graphMode->takesSecondArgument) {
            if (next >= arguments.size()) {
                choice.mode = StartMode::Usage;
                choice.argument = QStringLiteral("skarnavoli: ") + QLatin1String(mode->option) +
                                  QStringLiteral(" needs ") + QLatin1String(mode->argument);
                return choice;
            }
            choice.secondArgument = arguments.at(next++);
        }
        readGraphOptions(arguments, next, *graphMode, choice);
    }
    return choice;
}

namespace {

// Where the run's texts and configuration file come from.
CorpusSource sourceOf(const ProgramStart& start) {
    return CorpusSource::files(start.firstAuthor(), start.environment.corpusDirectory,
                               start.environment.configurationDirectory);
}

// The configuration file of the run, named as the source reads it.
QString configurationFileOf(const ProgramStart& start) {
    const QString name = QString::fromLatin1(start.firstAuthor() ? "fragments_config"
                                                                 : "velmirodan_fragments_config");
    const QString& directory = start.environment.configurationDirectory;
    return directory.isEmpty() ? name : directory + QStringLiteral("/") + name;
}

// The line for a SKARNAVOLI_CORPUS_DIR that names no directory, or empty: an empty source would
// say nothing.
std::string missingDirectoryReport(const CorpusSource& source) {
    const std::string directory = source.missingTextDirectory();
    return directory.empty() ? std::string()
                             : "SKARNAVOLI_CORPUS_DIR is not a directory: " + directory + "\n";
}

QString translated(const char* text) {
    return QCoreApplication::translate("Skarnavoli", text);
}

// The box of a start whose loading stops: how many findings, the first error, and every
// finding in the details.
void showLoadStop(Dialogs& dialogs, const std::vector<Finding>& findings) {
    const auto error = std::find_if(findings.begin(), findings.end(),
                                    [](const Finding& f) { return f.severity == Severity::Error; });
    const QString first = error == findings.end() ? QString() : utf8ToQString(findingText(*error));
    dialogs.showFindings(
        nullptr, translated(QT_TRANSLATE_NOOP("Skarnavoli", "Skarnavoli cannot load the corpus")),
        translated(QT_TRANSLATE_NOOP("Skarnavoli", "The corpus has errors that stop loading (%1):\n\n%2\n\n"
                                                   "The details list every finding; skarnavoli --check "
                                                   "prints the same list."))
            .arg(findingsCountText(findings, CountOfNone::Shown), first),
        findings);
}

} // namespace

ProgramEnvironment readProgramEnvironment(const QProcessEnvironment& environment) {
    return ProgramEnvironment{environment.value(QStringLiteral("SKARNAVOLI_CORPUS_DIR")), QString()};
}

ProgramStart readProgramStart(const QStringList& arguments, const ProgramEnvironment& environment) {
    return ProgramStart{readCommandLine(arguments), environment};
}

bool isPictureFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("png");
}

namespace {

// The keys choice leaves out, looked up in corpus; false after "No key K." on err.
bool keysLeftOutOf(const Corpus& corpus, const CommandLineChoice& choice, KeysLeftOut& leftOut,
                   std::ostream& err) {
    std::vector<std::string> names;
    for (const QString& key : choice.keysLeftOut)
        names.push_back(qstringToUtf8(key));
    std::string unknown;
    if (findKeys(corpus, names, leftOut, unknown))
        return true;
    err << "No key " << unknown << ".\n";
    return false;
}

// What --neighbourhood-picture asks for; false after "No fragment NAME." or "No key K." on err.
bool pictureRequestOf(const Corpus& corpus, const CommandLineChoice& choice, PictureRequest& request,
                      std::ostream& err) {
    request.fragment = qstringToUtf8(choice.argument);
    request.file = choice.secondArgument;
    request.minimumWeight = choice.minimumWeight;
    // Looked up without the lookup's own message: the one line says it.
    if (std::none_of(corpus.greek.begin(), corpus.greek.end(),
                     [&request](const Fragment& f) { return f.name == request.fragment; })) {
        err << "No fragment " << request.fragment << ".\n";
        return false;
    }
    return keysLeftOutOf(corpus, choice, request.leftOut, err);
}

// The checker's errors on source, one "FILE:LINE: error: MESSAGE" line each, for texts whose
// loading stops.
std::string stoppingErrors(const CorpusSource& source) {
    std::string text;
    for (const Finding& finding : collectFindings(source))
        if (finding.severity == Severity::Error)
            text += findingText(finding) + "\n";
    // The checker reads as loading does, so it finds what stops it; should the two ever
    // disagree, the line still says that the texts do not load.
    if (text.empty())
        text = "skarnavoli: error: the corpus does not load; skarnavoli --check lists what it finds\n";
    return text;
}

} // namespace

int runTextMode(const ProgramStart& start, const DrawPicture& drawPicture) {
    const CommandLineChoice& choice = start.choice;
    switch (choice.mode) {
    case StartMode::Window:
    case StartMode::Compare:
        return 0;
    case StartMode::Syntax:
        errStream << syntaxText;
        return 0;
    case StartMode::Usage:
        errStream << qstringToUtf8(choice.argument) << "\n";
        return 2;
    case StartMode::NeighbourhoodPicture:
        if (!isPictureFile(choice.secondArgument)) {
            errStream << "skarnavoli: " << qstringToUtf8(choice.secondArgument)
                      << ": unknown picture format (use .svg or .png)\n";
            return 2;
        }
        break;
    default:
        break;
    }
    const CorpusSource source = sourceOf(start);
    const std::string missingDirectory = missingDirectoryReport(source);
    if (choice.mode == StartMode::Check) {
        const int status = checkCorpus(source, std::cout);
        errStream << missingDirectory;
        return missingDirectory.empty() ? status : 1;
    }
    if (!missingDirectory.empty()) {
        errStream << missingDirectory;
        return 1;
    }
    const LoadResult loaded = loadCorpus(source);
    if (loaded.stop && choice.mode != StartMode::Graph) {
        // A script tells texts that do not load from a search that finds nothing: the
        // checker's errors say what to mend, and the status is that of a wrong input.
        errStream << stoppingErrors(source);
        return 2;
    }
    errStream << loaded.diagnostics;
    if (loaded.stop) {
        errStream << stopReport(*loaded.stop);
        // A check of the parser ends the dump as a failed assertion does.
        if (loaded.stop->aborts)
            endProcessAt(*loaded.stop);
        return 1;
    }
    const Corpus& corpus = *loaded.corpus;
    switch (choice.mode) {
    case StartMode::Graph:
        corpus.printNeighbourhood();
        return 0;
    case StartMode::Search:
        return searchCorpus(corpus, qstringToUtf8(choice.argument), std::cout);
    case StartMode::ExportGraph: {
        KeysLeftOut leftOut;
        if (!keysLeftOutOf(corpus, choice, leftOut, std::cerr))
            return 2;
        return exportGraph(corpus, qstringToUtf8(choice.argument), std::cerr, leftOut);
    }
    case StartMode::NeighbourhoodPicture: {
        PictureRequest request;
        if (!pictureRequestOf(corpus, choice, request, std::cerr))
            return 2;
        return drawPicture ? drawPicture(corpus, request) : 1;
    }
    case StartMode::Concordance:
        return printConcordance(corpus, qstringToUtf8(choice.argument), std::cout);
    case StartMode::Cooccurrence:
        return printCooccurrence(corpus, qstringToUtf8(choice.argument), std::cout);
    default:
        return 0;
    }
}

QStringList comparedFragments(const CommandLineChoice& choice) {
    if (choice.mode != StartMode::Compare)
        return QStringList();
    return choice.argument.split(u',', Qt::SkipEmptyParts);
}

int checkComparedFragments(const QStringList& names, const Corpus& corpus, std::ostream& report) {
    std::set<std::string> known;
    for (const Fragment& fragment : corpus.greek)
        known.insert(fragment.name);
    for (const QString& name : names)
        if (known.count(qstringToUtf8(name)) == 0) {
            report << "No fragment named " << qstringToUtf8(name) << ".\n" << std::flush;
            return 2;
        }
    return 0;
}

WindowCorpusRead readWindowCorpus(const ProgramStart& start) {
    const CorpusSource source = sourceOf(start);
    WindowCorpusRead read;
    read.missingDirectory = missingDirectoryReport(source);
    if (read.missingDirectory.empty())
        read.loaded = loadCorpus(source);
    return read;
}

WindowStart loadWindowCorpus(const ProgramStart& start, Dialogs& dialogs, std::ostream& report) {
    return loadWindowCorpus(start, readWindowCorpus(start), dialogs, report);
}

WindowStart loadWindowCorpus(const ProgramStart& start, WindowCorpusRead read, Dialogs& dialogs,
                             std::ostream& report) {
    const CorpusSource source = sourceOf(start);
    WindowStart started;
    started.checkCorpus = [source] { return collectFindings(source); };
    started.configurationFile = configurationFileOf(start);
    started.reloadCorpus = corpusReloadOf(source);
    // Where loading stops, the reader sees the findings before anything is reported.
    if (!read.missingDirectory.empty()) {
        showLoadStop(dialogs, collectFindings(source));
        report << read.missingDirectory << std::flush;
        started.exitStatus = 1;
        return started;
    }
    LoadResult& loaded = read.loaded;
    if (loaded.stop) {
        showLoadStop(dialogs, collectFindings(source));
        report << loaded.diagnostics << stopReport(*loaded.stop) << std::flush;
        started.exitStatus = 1;
        return started;
    }
    report << loaded.diagnostics << std::flush;
    started.corpus = std::move(loaded.corpus);
    return started;
}
