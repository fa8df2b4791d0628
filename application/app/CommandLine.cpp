#include "CommandLine.h"

#include "corpus/Check.h"
#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"
#include "corpus/CorpusSource.h"
#include "corpus/Export.h"
#include "corpus/Fragment.h"
#include "corpus/Search.h"
#include "app/Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>
#include <ostream>

const char syntaxText[] = "Syntax: skarnavoli [--help] [--velmirodan] [--graph]\n"
                          "\t--velmirodan: load velmirodan fragments by default.\n"
                          "\t--graph: print complete neighbourhood of fragments.\n";

namespace {

// The modes that run without a window, by the option that names them.
struct ModeOption {
    const char* option;
    StartMode mode;
    // The name of the argument the option takes, or null.
    const char* argument;
};

const ModeOption ModeOptions[] = {
    {"--graph", StartMode::Graph, nullptr},
    {"--search", StartMode::Search, "QUERY"},
    {"--check", StartMode::Check, nullptr},
    {"--export-graph", StartMode::ExportGraph, "FILE"},
    {"--compare", StartMode::Compare, "NAME"},
    {"--concordance", StartMode::Concordance, "KEY"},
    {"--cooccurrence", StartMode::Cooccurrence, "KEY"},
    {"--neighbourhood-picture", StartMode::NeighbourhoodPicture, "NAME FILE"},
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

const ModeOption* modeNamed(const QString& option) {
    for (const ModeOption& mode : ModeOptions)
        if (option == QLatin1String(mode.option))
            return &mode;
    return nullptr;
}

// The options every program of the toolkit takes for itself, as its documentation lists
// them; each may also be written with two dashes.
const char* const ToolkitOptionsWithValue[] = {
    "-style",         "-stylesheet", "-platform",        "-platformpluginpath",
    "-platformtheme", "-plugin",     "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle",  "-session",    "-display",         "-geometry",
};
const char* const ToolkitFlags[] = {"-reverse", "-widgetcount"};
// Options that carry their value after "=".
const char* const ToolkitOptionsWithEquals[] = {
    "-style=", "-stylesheet=", "-qmljsdebugger=", "-dialogs=", "-fontengine="};

bool isOneOf(const QString& option, const char* const* begin, const char* const* end) {
    return std::any_of(begin, end, [&](const char* known) { return option == QLatin1String(known); });
}

} // namespace

QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        QString option = arguments.at(n);
        if (n == 0 || !option.startsWith(u'-')) {
            kept.append(option);
            continue;
        }
        if (option.startsWith(QLatin1String("--")))
            option.remove(0, 1);
        if (isOneOf(option, std::begin(ToolkitOptionsWithValue), std::end(ToolkitOptionsWithValue)))
            ++n;
        else if (!isOneOf(option, std::begin(ToolkitFlags), std::end(ToolkitFlags)) &&
                 std::none_of(std::begin(ToolkitOptionsWithEquals), std::end(ToolkitOptionsWithEquals),
                              [&](const char* prefix) { return option.startsWith(QLatin1String(prefix)); }))
            kept.append(arguments.at(n));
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
    const ModeOption* modeAfterOptions =
        leading > option && leading < arguments.size() ? modeNamed(arguments.at(leading)) : nullptr;
    const GraphModeOptions* graphMode = modeAfterOptions ? graphModeOptions(modeAfterOptions->mode) : nullptr;
    if (graphMode) {
        qsizetype next = option;
        if (!readGraphOptions(arguments, next, *graphMode, choice))
            return choice;
        option = leading;
    }
    const ModeOption* mode = modeNamed(arguments.at(option));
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
    errStream << loaded.diagnostics;
    if (loaded.stop) {
        errStream << stopReport(*loaded.stop);
        // A check of the parser ends these modes as a failed assertion does.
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

WindowStart loadWindowCorpus(const ProgramStart& start, Dialogs& dialogs, std::ostream& report) {
    const CorpusSource source = sourceOf(start);
    WindowStart started;
    started.checkCorpus = [source] { return collectFindings(source); };
    started.configurationFile = configurationFileOf(start);
    // Where loading stops, the reader sees the findings before anything is reported.
    const std::string missingDirectory = missingDirectoryReport(source);
    if (!missingDirectory.empty()) {
        showLoadStop(dialogs, collectFindings(source));
        report << missingDirectory << std::flush;
        started.exitStatus = 1;
        return started;
    }
    LoadResult loaded = loadCorpus(source);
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
