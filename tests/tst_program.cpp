// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the program starts: the command line and the environment read once, the window's
// start on a corpus that loads or stops (the findings box first, then the report line), and
// the built program run as a process: the syntax text, the neighbourhood dump on a fixture
// corpus and the stop on a malformed configuration file, with their exit statuses.

#include "app/CommandLine.h"
#include "corpus/Check.h"
#include "corpus/CorpusSource.h"
#include "testsupport.h"
#include "windowsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sstream>

namespace {

// The runs test compares standard error with this text byte for byte, so the tabs and the last
// line end are part of what is checked.
const QByteArray Syntax = "Syntax: skarnavoli [--help] [--velmirodan] [--graph]\n"
                          "\t--velmirodan: load velmirodan fragments by default.\n"
                          "\t--graph: print complete neighbourhood of fragments.\n";

// The slash is already in the prefix, so an empty name gives the fixture directory itself. The
// process tests call it that way, as fixture(QString()), to hand the program its corpus directory.
QString fixture(const QString& name) {
    return testDataPath(QStringLiteral("program/") + name);
}

const QByteArray Greek = "---Frag: B_1\nNote: (Editor I)\n---lines:\n1\tmalo vorta{vortos} rhei{rheo}\n"
                         "---refs:\n---\n"
                         "---Frag: B_2\nNote: (Editor II)\n---lines:\n1\tvorta{vortos}\n---refs:\n---\n";
const QByteArray Czech = "---Frag: B_1\nNote: (Editor I)\n---lines:\n1\tmalé vorty{vortos} plyne{rheo}\n"
                         "---refs:\n---\n"
                         "---Frag: B_2\nNote: (Editor II)\n---lines:\n1\tvorty{vortos}\n---refs:\n---\n";

// What --check prints for the first author's texts in directory and the configuration file in
// configurationDirectory, without the last line end.
QString checkReport(const QString& directory, const QString& configurationDirectory) {
    // The expected findings are computed by the checker in this process and not written out in the
    // tests, so changed wording of a finding does not break the comparisons with the window's box.
    std::ostringstream out;
    checkCorpus(CorpusSource::files(true, directory, configurationDirectory), out);
    // Taking off the last character needs a report that is not empty and ends in a line end.
    // Without this the text would not equal findingsDetails() or the details of the box, which
    // have no line end after the last line.
    return QString::fromStdString(out.str()).chopped(1);
}

// The options the toolkit's application object takes (measured with Qt 6.4: QApplication on
// the offscreen and the X11 platform), with a value for those that take one, and the X11
// options of earlier versions.
const char* const ToolkitOptionsWithValue[][2] = {
    {"platform", "offscreen"},
    {"platformpluginpath", "/nowhere"},
    {"platformtheme", "gtk3"},
    {"plugin", "evdevtouch"},
    {"qwindowgeometry", "100x100+5+5"},
    {"qwindowicon", "icon.png"},
    {"qwindowtitle", "T"},
    {"session", "S1"},
    {"display", ":9"},
    {"geometry", "100x100"},
    {"title", "T"},
    {"name", "N"},
    {"icon", "I"},
    {"visual", "TrueColor"},
    {"fn", "fixed"},
    {"font", "fixed"},
    {"bg", "white"},
    {"background", "white"},
    {"fg", "black"},
    {"foreground", "black"},
    {"btn", "gray"},
    {"button", "gray"},
    {"ncols", "8"},
    {"im", "ibus"},
    {"inputstyle", "root"},
};
// Those that also take their value after "=".
const char* const ToolkitOptionsWithEquals[][2] = {
    {"style", "fusion"}, {"stylesheet", "plain.qss"}, {"qmljsdebugger", "port:1234"}};
// These stand alone. A flag wrongly read as taking a value would swallow the argument after it,
// which in the rows of runs is --graph, and the program would then start in another mode.
const char* const ToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "cmap", "sync", "noxim"};

} // namespace

// Qt Test runs the private slots in the order declared, and calls NAME_data first to fill the
// table whose rows NAME then reads with QFETCH. The tests go from pure functions on argument
// lists, through loading in this process with recorded dialogs, to the built program run as a
// child process. Each builds its own directories and dialogs, so no test depends on one before it.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void commandLineChoice_data();
    void commandLineChoice();
    void toolkitOptionsTakenOut_data();
    void toolkitOptionsTakenOut();
    void environment_data();
    void environment();
    void windowStartLoadsCorpus();
    void windowStartStopsWithFindingsBox_data();
    void windowStartStopsWithFindingsBox();
    void runs_data();
    void runs();
    void stoppingTextsForScripts_data();
    void stoppingTextsForScripts();
    void windowGetsTheToolkitOptions();
    void builtInCorporaDump();
    void compareUnknownName_data();
    void compareUnknownName();
};

// The mode column carries the number of the StartMode value, and commandLineChoice() converts the
// mode it reads in the same way before comparing.
void TestProgram::commandLineChoice_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("secondAuthor");
    QTest::addColumn<int>("mode");
    const int window = int(StartMode::Window), graph = int(StartMode::Graph), syntax = int(StartMode::Syntax);
    QTest::newRow("none") << QStringList{} << false << window;
    QTest::newRow("--velmirodan") << QStringList{"--velmirodan"} << true << window;
    // The mode is looked for directly after --velmirodan. Here X stands there, so the --graph
    // behind it has no effect and the window opens.
    QTest::newRow("--velmirodan X more") << QStringList{"--velmirodan", "X", "--graph"} << true << window;
    QTest::newRow("--velmirodan --velmirodan")
        << QStringList{"--velmirodan", "--velmirodan"} << true << window;
    // An argument that is no mode gives the syntax text when it comes first, but after
    // --velmirodan it leaves the window as the mode. This holds for --help too.
    QTest::newRow("--velmirodan --help") << QStringList{"--velmirodan", "--help"} << true << window;
    QTest::newRow("--velmirodan --graph more")
        << QStringList{"--velmirodan", "--graph", "x"} << true << graph;
    // The first argument already settles the mode, so the --velmirodan behind it is not read and
    // the first author stays chosen.
    QTest::newRow("--graph --velmirodan") << QStringList{"--graph", "--velmirodan"} << false << graph;
    QTest::newRow("--help") << QStringList{"--help"} << false << syntax;
    QTest::newRow("--Graph") << QStringList{"--Graph"} << false << syntax;
    QTest::newRow("-graph") << QStringList{"-graph"} << false << syntax;
    // An empty argument still counts as one: it is an unknown word and gives the syntax text,
    // while no argument at all opens the window.
    QTest::newRow("empty argument") << QStringList{""} << false << syntax;
    // The toolkit's own options, wherever they stand, with or without their values.
    QTest::newRow("-style fusion --graph") << QStringList{"-style", "fusion", "--graph"} << false << graph;
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << false << window;
    // Without -reverse and the pair -qwindowtitle T, what is left is --velmirodan --graph, so the
    // mode stands directly after the author again.
    QTest::newRow("-reverse --velmirodan -qwindowtitle T --graph")
        << QStringList{"-reverse", "--velmirodan", "-qwindowtitle", "T", "--graph"} << true << graph;
    QTest::newRow("--style=fusion -widgetcount --help")
        << QStringList{"--style=fusion", "-widgetcount", "--help"} << false << syntax;
    QTest::newRow("--platform offscreen -reverse: the window")
        << QStringList{"--platform", "offscreen", "-reverse"} << false << window;
    // Taking out toolkit options must not make the program's own spelling looser: -graph with one
    // dash is left in and gives the syntax text, as it does alone.
    QTest::newRow("-graph stays unknown after -reverse")
        << QStringList{"-reverse", "-graph"} << false << syntax;
    const int compare = int(StartMode::Compare);
    QTest::newRow("--compare B_5,B_89: the window with a comparison")
        << QStringList{"--compare", "B_5,B_89"} << false << compare;
    QTest::newRow("--velmirodan --compare B_1") << QStringList{"--velmirodan", "--compare", "B_1"} << true << compare;
    // A mode that lacks its operand has a value of its own, Usage, apart from Syntax. It opens no
    // window, unlike --compare with names.
    QTest::newRow("--compare without names: usage")
        << QStringList{"--compare"} << false << int(StartMode::Usage);
}

void TestProgram::commandLineChoice() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, secondAuthor);
    QFETCH(int, mode);
    // Element 0 is the program's name, so the arguments under test begin at element 1. The
    // environment is passed in ready-made, so the result does not depend on the variables set
    // where the tests run.
    const ProgramStart start =
        readProgramStart(QStringList{"skarnavoli"} + arguments, ProgramEnvironment{"/texts", QString()});
    QCOMPARE(start.choice.secondAuthor, secondAuthor);
    QCOMPARE(start.firstAuthor(), !secondAuthor);
    QCOMPARE(int(start.choice.mode), mode);
    // Only the window needs a display.
    QCOMPARE(start.opensWindow(), mode == int(StartMode::Window) || mode == int(StartMode::Compare));
    // Parsing the command line must hand the environment on unchanged, whatever the mode.
    QCOMPARE(start.environment.corpusDirectory, QString("/texts"));
}

// The second column is what must be left, in the same order, after the toolkit's options and their
// values are gone.
void TestProgram::toolkitOptionsTakenOut_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("-title T --graph") << QStringList{"-title", "T", "--graph"} << QStringList{"--graph"};
    QTest::newRow("--title T --graph") << QStringList{"--title", "T", "--graph"} << QStringList{"--graph"};
    QTest::newRow("-name N -icon I --velmirodan --graph")
        << QStringList{"-name", "N", "-icon", "I", "--velmirodan", "--graph"}
        << QStringList{"--velmirodan", "--graph"};
    // The program's own --search vortos stands in the middle, so the row shows both that removal
    // goes on after it and that its operand is not taken for a toolkit value.
    QTest::newRow("every option with a value, before and after the mode")
        << QStringList{"-platform", "offscreen", "-platformpluginpath", "p", "-platformtheme", "t",
                       "-plugin",   "x",         "-qwindowgeometry",    "g", "-qwindowicon",   "i",
                       "--search",  "vortos",    "-qwindowtitle",       "t", "-session",       "s",
                       "-display",  ":0",        "-geometry",           "g", "-visual",        "v"}
        << QStringList{"--search", "vortos"};
    // The flag -noxim stands directly before --check. If it were read as an option with a value,
    // --check would vanish and the row would fail.
    QTest::newRow("the X11 options of earlier versions")
        << QStringList{"-fn",     "f",     "-font",  "f",           "-bg",    "c",    "-background",
                       "c",       "-fg",   "c",      "-foreground", "c",      "-btn", "c",
                       "-button", "c",     "-ncols", "8",           "-im",    "s",    "-inputstyle",
                       "root",    "-cmap", "-sync",  "-noxim",      "--check"}
        << QStringList{"--check"};
    QTest::newRow("flags") << QStringList{"-reverse", "--widgetcount", "-nograb", "--dograb", "--graph"}
                           << QStringList{"--graph"};
    // With "=" the option is one element, without it two: "-qmljsdebugger=port:1" removes one
    // argument, "--qmljsdebugger" followed by "port:2" removes both.
    QTest::newRow("-style=, --stylesheet= and -qmljsdebugger in both forms")
        << QStringList{"-style=fusion",
                       "--stylesheet=a.qss",
                       "-qmljsdebugger=port:1",
                       "--qmljsdebugger",
                       "port:2",
                       "--graph"}
        << QStringList{"--graph"};
    // Without "=" these names are not recognised, so both the name and the word after it stay.
    QTest::newRow("-dialogs= and -fontengine= only with =")
        << QStringList{"-dialogs=none", "--fontengine=freetype", "-dialogs", "none"}
        << QStringList{"-dialogs", "none"};
    // For options outside the "=" group the whole element must match. "-title=T" is therefore an
    // unknown argument and stays, and --graph after it is not consumed.
    QTest::newRow("-title=T and -reverse=1 are no forms the toolkit reads")
        << QStringList{"-title=T", "-reverse=1", "--graph"}
        << QStringList{"-title=T", "-reverse=1", "--graph"};
    // The element after -title goes without being looked at, so --graph is lost as a mode. Nothing
    // remains, which commandLineChoice() shows to mean the window.
    QTest::newRow("a value that looks like an option is the value")
        << QStringList{"-title", "--graph"} << QStringList{};
    // There is no element after -name, so only the name itself is dropped and nothing beyond the
    // end of the list may be read.
    QTest::newRow("an option that needs a value at the end")
        << QStringList{"--graph", "-name"} << QStringList{"--graph"};
    // Names are matched whole, after one or two dashes. "---title" has three, so it stays and so
    // does its T; "-" and "--" have no name after the dashes and stay as well.
    QTest::newRow("names that only begin like the toolkit's")
        << QStringList{"-titles", "-stylez=x", "---title", "T", "-", "--"}
        << QStringList{"-titles", "-stylez=x", "---title", "T", "-", "--"};
    QTest::newRow("the program's own options and arguments stay")
        << QStringList{"--without-keys", "logos", "--export-graph", "g.csv", "--min-weight", "2"}
        << QStringList{"--without-keys", "logos", "--export-graph", "g.csv", "--min-weight", "2"};
}

// The plain function the command line reads the mode after; the program itself is element 0,
// whatever it looks like.
void TestProgram::toolkitOptionsTakenOut() {
    // Each row is checked twice. In the second pass the program itself is called "-title": were
    // element 0 read as an option, it would disappear and take the first argument with it as its
    // value.
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QCOMPARE(withoutToolkitOptions(QStringList{"skarnavoli"} + arguments), QStringList{"skarnavoli"} + kept);
    QCOMPARE(withoutToolkitOptions(QStringList{"-title"} + arguments), QStringList{"-title"} + kept);
}

// Unset and set to nothing must give the same result. Both rows expect an empty string, and
// QString compares a null and an empty string as equal.
void TestProgram::environment_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::newRow("unset: the built-in texts") << false << QString();
    QTest::newRow("set empty: the built-in texts") << true << QString();
    QTest::newRow("a directory") << true << QString("/corpus/texts");
    QTest::newRow("a path with a space and a letter beyond ASCII") << true << QString("/tmp/č texts");
}

void TestProgram::environment() {
    QFETCH(bool, set);
    QFETCH(QString, value);
    // The environment is built by hand, so a SKARNAVOLI_CORPUS_DIR set for the test run itself
    // cannot change the result. HOME is there as a variable that must have no influence.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/reader"));
    if (set)
        environment.insert(QStringLiteral("SKARNAVOLI_CORPUS_DIR"), value);
    const ProgramEnvironment read = readProgramEnvironment(environment);
    QCOMPARE(read.corpusDirectory, value);
    // The configuration file is the one in the working directory.
    QCOMPARE(read.configurationDirectory, QString());
}

void TestProgram::windowStartLoadsCorpus() {
    // A missing "}" loads, with a warning for the window's notice.
    CorpusBuilder fixture(QByteArray(Greek).replace("vorta{vortos}\n", "vorta{vortos\n"), Czech);
    // Inside this test, fixture is the corpus on disk and hides the function of that name. Only
    // B_2 was altered: in B_1 the word vorta{vortos} is followed by a space and not a line end, so
    // the replacement does not match there.
    const ProgramStart start =
        readProgramStart({"skarnavoli"}, ProgramEnvironment{fixture.path(), fixture.path()});
    RecordingDialogs dialogs;
    std::ostringstream report;
    WindowStart loaded = loadWindowCorpus(start, dialogs, report);

    // QVERIFY leaves the test when it fails, so the lines below may use the corpus without
    // checking the pointer again.
    QVERIFY(loaded.corpus);
    QCOMPARE(loaded.exitStatus, 0);
    QCOMPARE(loaded.corpus->greek.size(), std::size_t(2));
    // The fragment with the unclosed brace must still be there. A warning does not drop the text
    // it concerns.
    QVERIFY(loaded.corpus->fragment(true, "B_2"));
    QVERIFY(dialogs.findingsBoxes.isEmpty());
    // The warning goes to the window through checkCorpus and not to the report, which is kept for
    // loading that stops.
    QCOMPARE(report.str(), std::string());
    // The check the window runs later reads the same texts.
    QVERIFY(loaded.checkCorpus);
    QCOMPARE(findingsDetails(loaded.checkCorpus()), checkReport(fixture.path(), fixture.path()));
    // Preferences shows the configuration file the corpus was read with.
    QCOMPARE(loaded.configurationFile, fixture.path() + QStringLiteral("/fragments_config"));
    // This pins the fixture to one warning. The comparison above would also hold if both sides
    // reported nothing.
    QCOMPARE(findingSummary(loaded.checkCorpus()), std::string("0 errors, 1 warning"));
    // Without a directory the window is handed the bare name, read in the working directory.
    RecordingDialogs builtInDialogs;
    // Both directories are empty here, which selects the built-in texts and the working directory
    // for the configuration file. The second author gets a file name with a prefix of its own.
    const WindowStart builtIn = loadWindowCorpus(
        readProgramStart({"skarnavoli", "--velmirodan"}, ProgramEnvironment{}), builtInDialogs, report);
    QVERIFY(builtIn.corpus);
    QCOMPARE(builtIn.configurationFile, QStringLiteral("velmirodan_fragments_config"));
}

// Each row damages the small corpus in its own way and gives two expectations: the beginning of
// the loader's report line, and the file and line of the checker's first error. The two come from
// different code and must agree on which fault comes first.
void TestProgram::windowStartStopsWithFindingsBox_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("directoryMissing");
    // The start of the line reported.
    QTest::addColumn<QByteArray>("report");
    // Where the error the box names stands, the texts' directory written DIR.
    QTest::addColumn<QString>("firstError");

    // The report line ends its expectation at the colon after the file name, so the source line of
    // the assertion may move without breaking the row.
    QTest::newRow("Czech key the Greek lacks")
        << Greek << QByteArray(Czech).replace("{rheo}", "{rhoe}") << QByteArray() << false
        << QByteArray("ASSERTION found!=keys.end() VIOLATED IN corpus/Fragment.h:") << QString("DIR/Bcz:4:");
    QTest::newRow("header without a note")
        << QByteArray(Greek).replace("Note: (Editor II)\n", "") << Czech << QByteArray() << false
        << QByteArray("ASSERTION prefixIs(l,\"Note:\") VIOLATED IN corpus/Fragment.cpp:")
        << QString("DIR/Bgr:8:");
    QTest::newRow("B77a under [disable_fragment]")
        << Greek << Czech << QByteArray("[disable_fragment]\nB77a\n") << false
        << QByteArray("ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:")
        << QString("DIR/fragments_config:2:");
    // The texts themselves are sound in this row. The last column makes the test point at a
    // subdirectory that was not created.
    QTest::newRow("SKARNAVOLI_CORPUS_DIR is no directory")
        << Greek << Czech << QByteArray() << true << QByteArray("SKARNAVOLI_CORPUS_DIR is not a directory: ")
        << QString("DIR/missing:");
    // The cause comes first: the configuration file before the Greek text, the Greek text
    // before the Czech, whose key the Greek text lacks because its tag has a full stop after it.
    QTest::newRow("B77a, a Greek word not in UTF-8, a Czech key the Greek lacks")
        << QByteArray(Greek).replace("malo vorta{vortos} rhei{rheo}", "m\xe1lo vorta{vortos} rhei{rheo}.")
        << QByteArray(Czech) << QByteArray("[disable_fragment]\nB77a\n") << false
        << QByteArray("ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:")
        << QString("DIR/fragments_config:2:");
    QTest::newRow("a Greek header without a note, a Czech key the Greek lacks")
        << QByteArray(Greek).replace("Note: (Editor II)\n", "")
        << QByteArray(Czech).replace("{rheo}", "{rhoe}") << QByteArray() << false
        << QByteArray("ASSERTION prefixIs(l,\"Note:\") VIOLATED IN corpus/Fragment.cpp:")
        << QString("DIR/Bgr:8:");
}

void TestProgram::windowStartStopsWithFindingsBox() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, configuration);
    QFETCH(bool, directoryMissing);
    QFETCH(QByteArray, report);
    QFETCH(QString, firstError);

    CorpusBuilder fixture(greek, czech, configuration);
    // Only the texts' directory is exchanged for a missing one. The configuration directory stays
    // the real one, both for the check and for the start.
    const QString directory = directoryMissing ? fixture.path() + QStringLiteral("/missing") : fixture.path();
    const QString findings = checkReport(directory, fixture.path());
    // This makes sure that the row really produces an error. Otherwise the search for the first
    // error below would find nothing to compare.
    QVERIFY(findings.contains(QStringLiteral(" error: ")));

    const ProgramStart start = readProgramStart({"skarnavoli"}, ProgramEnvironment{directory, fixture.path()});
    RecordingDialogs dialogs;
    std::ostringstream reported;
    // The starting text differs from the empty string expected later, so the test also fails if
    // the callback did not run at all. When it runs, it copies what had been reported by that
    // moment.
    std::string reportedWhileOpen = "the box was not shown";
    dialogs.whileOpen = [&] { reportedWhileOpen = reported.str(); };
    // From here on standard error is collected, so anything loading prints there past the stream
    // it was given shows up in the last comparison.
    StderrCapture errors;
    const WindowStart loaded = loadWindowCorpus(start, dialogs, reported);

    QVERIFY(!loaded.corpus);
    QCOMPARE(loaded.exitStatus, 1);
    // The box comes first, before anything loading reports, and has no window to belong to.
    QCOMPARE(reportedWhileOpen, std::string());
    // The size is checked before first() is called, which must not be used on an empty list.
    QCOMPARE(dialogs.findingsBoxes.size(), 1);
    const RecordingDialogs::Box box = dialogs.findingsBoxes.first();
    QCOMPARE(box.parent, nullptr);
    QCOMPARE(box.title, QStringLiteral("Skarnavoli cannot load the corpus"));
    // It lists every finding as --check does, and names the first error.
    QCOMPARE(box.details, findings);
    // Warnings may stand before the first error in the report, so the loop keeps the first line
    // that contains " error: " and passes over the others.
    QString firstErrorShown;
    for (const QString& line : findings.split(u'\n'))
        if (firstErrorShown.isEmpty() && line.contains(QStringLiteral(" error: ")))
            firstErrorShown = line;
    // The replacement works on a copy, since the line with the real path is needed again for the
    // text of the box. The space added to the expected place makes the match end there:
    // "DIR/Bcz:4:" must be followed by the word error and not by more of the position.
    QVERIFY2(
        QString(firstErrorShown).replace(fixture.path(), QStringLiteral("DIR")).startsWith(firstError + u' '),
        qPrintable(firstErrorShown));
    // And how many findings there are of each kind.
    const QString count = findings.mid(findings.lastIndexOf(u'\n') + 1);
    // The last line of the report is the summary, in the form "0 errors, 1 warning". The box must
    // open with that count in brackets and show the first error as a paragraph of its own.
    QVERIFY2(
        box.text.startsWith(QStringLiteral("The corpus has errors that stop loading (") + count + u')') &&
            box.text.contains(QStringLiteral(":\n\n") + firstErrorShown + QStringLiteral("\n\n")),
        qPrintable(box.text));
    // Then the report line alone, and nothing on standard error besides.
    const QByteArray line = QByteArray::fromStdString(reported.str());
    // One line end in all, and that at the end, means exactly one line was reported.
    QVERIFY2(line.startsWith(report) && line.count('\n') == 1 && line.endsWith('\n'), line.constData());
    QCOMPARE(errors.text(), std::string());
}

// For status 0 the err column is the whole of standard error, for status 1 only its beginning. An
// empty configuration means that no configuration file is written.
void TestProgram::runs_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    const QByteArray configuration = readFileBytes(fixture("fragments_config"));
    QTest::newRow("--help") << QStringList{"--help"} << configuration << 0 << Syntax;
    QTest::newRow("--Graph") << QStringList{"--Graph"} << configuration << 0 << Syntax;
    QTest::newRow("-graph") << QStringList{"-graph"} << configuration << 0 << Syntax;
    // The dump goes to standard error, so the golden file is compared with err while standard
    // output must stay empty.
    QTest::newRow("--graph with unification and a disabled fragment")
        << QStringList{"--graph"} << configuration << 0 << readFileBytes(fixture("graph.golden"));
    QTest::newRow("--graph --velmirodan prints the first author")
        << QStringList{"--graph", "--velmirodan"} << configuration << 0
        << readFileBytes(fixture("graph.golden"));
    QTest::newRow("--graph without a configuration file")
        << QStringList{"--graph"} << QByteArray() << 0 << readFileBytes(fixture("graph_unconfigured.golden"));
    QTest::newRow("--velmirodan --graph") << QStringList{"--velmirodan", "--graph"} << configuration << 0
                                          << readFileBytes(fixture("velmirodan_graph.golden"));
    QTest::newRow("-style fusion --velmirodan --graph: the dump, no display needed")
        << QStringList{"-style", "fusion", "--velmirodan", "--graph"} << configuration << 0
        << readFileBytes(fixture("velmirodan_graph.golden"));
    QTest::newRow("-reverse --help: the syntax text")
        << QStringList{"-reverse", "--help"} << configuration << 0 << Syntax;
    // Every option the toolkit takes, in each form it reads, before --graph: the dump alone.
    const QByteArray dump = readFileBytes(fixture("graph.golden"));
    // The lambda adds one row for an option given as one or two elements, and puts --graph last.
    // If the program failed to remove the option or took too much, the mode would change and the
    // output would no longer equal the dump.
    const auto toolkitRow = [&](const QStringList& option) {
        QTest::addRow("%s --graph", qPrintable(option.join(u' ')))
            << option + QStringList{"--graph"} << configuration << 0 << dump;
    };
    for (const auto& [option, value] : ToolkitOptionsWithValue)
        for (const char* dashes : {"-", "--"})
            toolkitRow({dashes + QString::fromLatin1(option), QString::fromLatin1(value)});
    // Each of these options gives four rows, for instance -style fusion, -style=fusion, --style
    // fusion and --style=fusion.
    for (const auto& [option, value] : ToolkitOptionsWithEquals)
        for (const char* dashes : {"-", "--"}) {
            toolkitRow({dashes + QString::fromLatin1(option), QString::fromLatin1(value)});
            toolkitRow({dashes + QString::fromLatin1(option) + "=" + QString::fromLatin1(value)});
        }
    for (const char* option : ToolkitFlags)
        for (const char* dashes : {"-", "--"})
            toolkitRow({dashes + QString::fromLatin1(option)});
    QTest::newRow("malformed configuration: report, status 1, no dump")
        << QStringList{"--graph"} << QByteArray("[disable_fragment]\nB_1\nnot a name\n") << 1
        << QByteArray("ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:");
}

void TestProgram::runs() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, configuration);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    // Each row gets a new empty working directory, so a configuration file written for one row
    // cannot reach the next. The texts come from the shared fixture directory.
    QTemporaryDir workingDirectory;
    if (!configuration.isEmpty())
        writeFileBytes(workingDirectory.filePath(QStringLiteral("fragments_config")), configuration);
    const ProcessResult result = runProgram(arguments, workingDirectory.path(), fixture(QString()));
    // A run that timed out or crashed has no meaningful exit status, so both are ruled out before
    // the status is compared.
    QVERIFY(!result.timedOut);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QByteArray());
    if (exitCode == 1) {
        // The report names the line of the check; nothing else is printed.
        QVERIFY2(result.err.startsWith(err), result.err.constData());
        // Together with the matching start this shows that the report is a single line, with no
        // part of a dump after it.
        QCOMPARE(result.err.count('\n'), 1);
    } else {
        QCOMPARE(result.err, err);
    }
}

// Every faulty corpus is combined with every mode, three times eight, so 24 rows. The expected
// errors depend on the corpus alone and are the same for all modes but --graph.
void TestProgram::stoppingTextsForScripts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QByteArray>("configuration");
    // Standard error with the texts' directory written DIR (for --graph: the loader's stop).
    QTest::addColumn<QByteArray>("errors");

    // This text serves alone and also as the second part of the third corpus's errors: the checker
    // goes on to the texts after a faulty configuration file, although loading stops there.
    const QByteArray czechKeyError =
        "DIR/Bcz:4: error: B_1: key \"rhoe\" is not used in the Greek text (keys are defined by Bgr); the "
        "program stops here. Use the key of the Greek word, or check its spelling\n";
    // In the first entry the full stop after the tag {vortos} causes a warning. It is missing from
    // the expected text, since these modes print errors only.
    const struct {
        const char* name;
        QByteArray greek;
        QByteArray czech;
        QByteArray configuration;
        QByteArray errors;
    } stops[] = {
        {"a Czech key the Greek lacks, and a Greek warning that is not printed",
         QByteArray(Greek).replace("1\tvorta{vortos}\n", "1\tvorta{vortos}.\n"),
         QByteArray(Czech).replace("{rheo}", "{rhoe}"), QByteArray(), czechKeyError},
        {"a Greek header without its note", QByteArray(Greek).replace("Note: (Editor II)\n", ""), Czech,
         QByteArray(),
         "DIR/Bgr:8: error: B_2: the header must be followed by a note line (Note: TEXT), not \"---lines:\"; "
         "the program stops here. Add a line \"Note: \" (the note may be empty)\n"},
        {"a malformed configuration file, then a Czech key the Greek lacks", Greek,
         QByteArray(Czech).replace("{rheo}", "{rhoe}"), QByteArray("[disable_fragment]\nB77a\n"),
         "fragments_config:2: error: \"B77a\" under [disable_fragment] is not a fragment name (names begin "
         "with B_); the program stops here and reads no text. Write the name as the text does, e.g. B_12, or "
         "begin the line with # to make it a comment\n" +
             czechKeyError},
    };
    // The export and picture modes name a file to write. It would land in the working directory,
    // where the test compares the list of files before and after.
    const QStringList modes[] = {
        {"--search", "vortos"},
        {"--concordance", "vortos"},
        {"--cooccurrence", "vortos"},
        {"--export-graph", "graph.csv"},
        {"--without-keys", "rheo", "--export-graph", "graph.dot"},
        {"--neighbourhood-picture", "B_1", "b1.svg"},
        {"-title", "T", "--search", "vortos"},
        {"--graph"},
    };
    for (const auto& stop : stops)
        for (const QStringList& mode : modes)
            QTest::addRow("%s: %s", qPrintable(mode.join(u' ')), stop.name)
                << mode << stop.greek << stop.czech << stop.configuration << stop.errors;
}

// Scripts tell texts that do not load from a search that finds nothing: every mode but the
// dump prints the checker's errors and nothing else, with status 2, and writes no file; the
// dump keeps its stop.
void TestProgram::stoppingTextsForScripts() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, configuration);
    QFETCH(QByteArray, errors);

    CorpusBuilder texts(greek, czech, configuration);
    const QString directory = texts.path();
    const QStringList files = QDir(directory).entryList(QDir::Files);
    // The texts' directory is also the working directory. The program finds its configuration file
    // there under the bare name, which is why that error reads "fragments_config:2:" without DIR.
    const ProcessResult result = runProgram(arguments, directory, directory);
    QVERIFY(!result.timedOut);
    QCOMPARE(result.out, QByteArray());
    // The picture's application object may note where it keeps its runtime files.
    QByteArray err;
    // The output is put together again from its lines without the notes beginning "QStandardPaths:
    // ". Empty pieces are dropped, including the one split() gives after the last line end, so
    // blank lines are not checked.
    for (const QByteArray& line : result.err.split('\n'))
        if (!line.isEmpty() && !line.startsWith("QStandardPaths: "))
            err += line + '\n';
    // This comes before the branch for --graph, so the dump too must leave the directory as it
    // was.
    QCOMPARE(QDir(directory).entryList(QDir::Files), files);

    if (arguments == QStringList{"--graph"}) {
        // The report line of the check, then the C runtime's report of its abort; for the
        // configuration file's check, status 1.
        const std::optional<LoadStop> stop = loadCorpus(CorpusSource::files(true, directory, directory)).stop;
        // The same corpus is loaded in this process, where the stop comes back as a value. It
        // supplies the report text, file and line that the child process must print, so no source
        // line number is written into the test.
        QVERIFY(stop);
        QByteArray expected = QByteArray::fromStdString(stopReport(*stop));
        QVERIFY(expected.startsWith("ASSERTION "));
        // A stop that aborts adds the message of the C library's assert to the report line and
        // ends the process by a signal, which counts as a crash. The other kind exits normally
        // with status 1.
        if (stop->aborts) {
            expected += "skarnavoli: " + QByteArray::fromStdString(stop->file) + ":" +
                        QByteArray::number(stop->line) + ": assertViolated: Assertion `false' failed.\n";
            QVERIFY(result.crashed);
        } else {
            QVERIFY(!result.crashed);
            QCOMPARE(result.exitCode, 1);
        }
        QCOMPARE(err, expected);
        return;
    }
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 2);
    // The temporary directory has a different name in each run, so it is written as DIR before
    // comparing. The path is converted with encodeName() because standard error is bytes in the
    // file system's encoding.
    QCOMPARE(err.replace(QFile::encodeName(directory), "DIR"), errors);
}

// The options are taken out only to read the mode: the window's application object still gets
// them, and fails on a platform that does not exist, where the dump needs none.
void TestProgram::windowGetsTheToolkitOptions() {
    QTemporaryDir workingDirectory;
    const ProcessResult window =
        runProgram({"--platform", "nosuchplatform"}, workingDirectory.path(), fixture(QString()));
    QVERIFY(!window.timedOut);
    // How the toolkit gives up is left open: an abort or a status other than 0 is accepted. The
    // quoted platform name in the output shows that the option reached it.
    QVERIFY(window.crashed || window.exitCode != 0);
    QVERIFY2(window.err.contains("\"nosuchplatform\""), window.err.constData());
    // The same option before --graph must have no effect. The exact comparison would fail on any
    // toolkit message, and the unconfigured golden file applies because the working directory is
    // empty.
    const ProcessResult dump =
        runProgram({"--platform", "nosuchplatform", "--graph"}, workingDirectory.path(), fixture(QString()));
    QVERIFY(!dump.crashed);
    QCOMPARE(dump.exitCode, 0);
    QCOMPARE(dump.err, readFileBytes(fixture("graph_unconfigured.golden")));
}

void TestProgram::builtInCorporaDump() {
    // Without SKARNAVOLI_CORPUS_DIR the built-in texts are read; without a display the dump
    // still works and nothing but the dump is printed.
    QTemporaryDir workingDirectory;
    for (const QStringList& arguments : {QStringList{"--graph"}, QStringList{"--velmirodan", "--graph"}}) {
        const ProcessResult result = runProgram(arguments, workingDirectory.path());
        QVERIFY(!result.crashed && !result.timedOut);
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!result.err.isEmpty());
        // The last line end is trimmed first. Otherwise split() would give an empty last piece,
        // which does not begin with "B_" and would fail the check.
        const QList<QByteArray> lines = result.err.trimmed().split('\n');
        // Only the form of each line is checked here, two fragment names and a weight mark, so the
        // built-in texts can be edited without touching this test.
        for (const QByteArray& line : lines)
            QVERIFY2(line.startsWith("B_") && line.contains(" -> B_") && line.contains(" W: "),
                     line.constData());
    }
}

// The first row holds one known and one unknown name, and only the unknown one may be reported.
// The last row gives just the beginning that fragment names share, so a name must match whole and
// not as a prefix.
void TestProgram::compareUnknownName_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("the second name unknown")
        << QStringList{"--compare", "B_1,B_9"} << QByteArray("No fragment named B_9.\n");
    QTest::newRow("after --velmirodan, a name of the other author")
        << QStringList{"--velmirodan", "--compare", "B_12"} << QByteArray("No fragment named B_12.\n");
    QTest::newRow("a name cut short") << QStringList{"--compare", "B_"} << QByteArray("No fragment named B_.\n");
}

void TestProgram::compareUnknownName() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    QTemporaryDir workingDirectory;
    // The corpus is read before the window would open: it needs the platform, not a display.
    const ProcessResult result =
        runProgram(QStringList{"-platform", "offscreen"} + arguments, workingDirectory.path(), fixture(QString()), 10000);
    // A window that opened would wait for the reader until the time ran out.
    QVERIFY(!result.timedOut);
    QVERIFY(!result.crashed);
    // The status is 2, the same as for texts that do not load in the modes meant for scripts.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // The platform may note its own set-up first.
    QVERIFY2(result.err.endsWith("\n" + err) || result.err == err, result.err.constData());
    // The message must be the last line, and this count makes sure it was not printed earlier as
    // well.
    QCOMPARE(result.err.count("No fragment named"), 1);
}

// The macro supplies main() with an application object and runs the slots. The include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header, so its
// generated code has to be compiled here.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
