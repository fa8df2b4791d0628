// The built program run as a process: the command line, the neighbourhood dump on a fixture
// corpus and the stop on a malformed configuration file.

#include "app/CommandLine.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QByteArray Syntax = "Syntax: skarnavoli [--help] [--velmirodan] [--graph]\n"
                          "\t--velmirodan: load velmirodan fragments by default.\n"
                          "\t--graph: print complete neighbourhood of fragments.\n";

QString fixture(const QString& name) {
    return testDataPath(QStringLiteral("program/") + name);
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void commandLineChoice_data();
    void commandLineChoice();
    void runs_data();
    void runs();
    void builtInCorporaDump();
};

void TestProgram::commandLineChoice_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("secondAuthor");
    QTest::addColumn<int>("mode");
    const int window = int(StartMode::Window), graph = int(StartMode::Graph), syntax = int(StartMode::Syntax);
    QTest::newRow("none") << QStringList{} << false << window;
    QTest::newRow("--velmirodan") << QStringList{"--velmirodan"} << true << window;
    QTest::newRow("--velmirodan X more") << QStringList{"--velmirodan", "X", "--graph"} << true << window;
    QTest::newRow("--velmirodan --velmirodan")
        << QStringList{"--velmirodan", "--velmirodan"} << true << window;
    QTest::newRow("--velmirodan --help") << QStringList{"--velmirodan", "--help"} << true << window;
    QTest::newRow("--velmirodan --graph more")
        << QStringList{"--velmirodan", "--graph", "x"} << true << graph;
    QTest::newRow("--graph --velmirodan") << QStringList{"--graph", "--velmirodan"} << false << graph;
    QTest::newRow("--help") << QStringList{"--help"} << false << syntax;
    QTest::newRow("--Graph") << QStringList{"--Graph"} << false << syntax;
    QTest::newRow("-graph") << QStringList{"-graph"} << false << syntax;
    QTest::newRow("empty argument") << QStringList{""} << false << syntax;
    // The toolkit's own options, wherever they stand, with or without their values.
    QTest::newRow("-style fusion --graph") << QStringList{"-style", "fusion", "--graph"} << false << graph;
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << false << window;
    QTest::newRow("-reverse --velmirodan -qwindowtitle T --graph")
        << QStringList{"-reverse", "--velmirodan", "-qwindowtitle", "T", "--graph"} << true << graph;
    QTest::newRow("--style=fusion -widgetcount --help")
        << QStringList{"--style=fusion", "-widgetcount", "--help"} << false << syntax;
    QTest::newRow("--platform offscreen -reverse: the window")
        << QStringList{"--platform", "offscreen", "-reverse"} << false << window;
    QTest::newRow("-graph stays unknown after -reverse") << QStringList{"-reverse", "-graph"} << false << syntax;
}

void TestProgram::commandLineChoice() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, secondAuthor);
    QFETCH(int, mode);
    const CommandLineChoice choice = readCommandLine(QStringList{"skarnavoli"} + arguments);
    QCOMPARE(choice.secondAuthor, secondAuthor);
    QCOMPARE(int(choice.mode), mode);
}

void TestProgram::runs_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    const QByteArray configuration = readFileBytes(fixture("fragments_config"));
    QTest::newRow("--help") << QStringList{"--help"} << configuration << 0 << Syntax;
    QTest::newRow("--Graph") << QStringList{"--Graph"} << configuration << 0 << Syntax;
    QTest::newRow("-graph") << QStringList{"-graph"} << configuration << 0 << Syntax;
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
    QTest::newRow("-reverse --help: the syntax text") << QStringList{"-reverse", "--help"} << configuration << 0
                                                      << Syntax;
    QTest::newRow("malformed configuration: report, status 1, no dump")
        << QStringList{"--graph"} << QByteArray("[disable_fragment]\nB_1\nnot a name\n") << 1
        << QByteArray("ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:");
}

void TestProgram::runs() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, configuration);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    QTemporaryDir workingDirectory;
    if (!configuration.isEmpty())
        writeFileBytes(workingDirectory.filePath(QStringLiteral("fragments_config")), configuration);
    const ProcessResult result = runProgram(arguments, workingDirectory.path(), fixture(QString()));
    QVERIFY(!result.timedOut);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QByteArray());
    if (exitCode == 1) {
        // The report names the line of the check; nothing else is printed.
        QVERIFY2(result.err.startsWith(err), result.err.constData());
        QCOMPARE(result.err.count('\n'), 1);
    } else {
        QCOMPARE(result.err, err);
    }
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
        const QList<QByteArray> lines = result.err.trimmed().split('\n');
        for (const QByteArray& line : lines)
            QVERIFY2(line.startsWith("B_") && line.contains(" -> B_") && line.contains(" W: "),
                     line.constData());
    }
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
