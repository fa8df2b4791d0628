// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The graph export: each format byte for byte on a fixture with awkward names, the edges of
// the built-in corpora against the neighbourhood dump, and the failures of the command.

#include "corpus/Export.h"
#include "corpus/Fragment.h"
#include "corpus/Links.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <set>
#include <sstream>
#include <tuple>

namespace {

// One undirected edge, its ends in byte order.
using Edge = std::tuple<std::string, std::string, int>;

Edge edge(const std::string& a, const std::string& b, int weight) {
    return a < b ? Edge{a, b, weight} : Edge{b, a, weight};
}

// The edges of the "--graph" dump: every line "F -> G W: w", both directions of a pair.
std::set<Edge> dumpEdges(const Corpus& corpus, int& lines) {
    StderrCapture capture;
    corpus.printNeighbourhood();
    std::istringstream dump(capture.text());
    std::set<Edge> edges;
    lines = 0;
    for (std::string line; std::getline(dump, line); ++lines) {
        const std::size_t arrow = line.find(" -> ");
        const std::size_t w = line.rfind(" W: ");
        edges.insert(edge(line.substr(0, arrow), line.substr(arrow + 4, w - arrow - 4),
                          std::stoi(line.substr(w + 4))));
    }
    return edges;
}

// The names of the built-in corpora hold no comma or quote: the records split at commas.
std::set<Edge> csvEdges(const std::string& text) {
    std::istringstream csv(text);
    std::set<Edge> edges;
    std::string line;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        std::istringstream record(line);
        std::string source, target, weight;
        std::getline(record, source, ',');
        std::getline(record, target, ',');
        std::getline(record, weight, ',');
        edges.insert(Edge{source, target, std::stoi(weight)});
    }
    return edges;
}

std::set<Edge> graphMlEdges(const std::string& text, std::vector<std::string>& nodes) {
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    std::set<Edge> edges;
    std::string source, target;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("node")) {
            nodes.push_back(xml.attributes().value(QLatin1String("id")).toString().toStdString());
        } else if (xml.name() == QLatin1String("edge")) {
            source = xml.attributes().value(QLatin1String("source")).toString().toStdString();
            target = xml.attributes().value(QLatin1String("target")).toString().toStdString();
        } else if (xml.name() == QLatin1String("data") &&
                   xml.attributes().value(QLatin1String("key")) == QLatin1String("weight")) {
            edges.insert(Edge{source, target, xml.readElementText().toInt()});
        }
    }
    if (xml.hasError())
        qWarning() << xml.errorString();
    return xml.hasError() ? std::set<Edge>() : edges;
}

QString exportFixture() {
    return testDataPath(QStringLiteral("export"));
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void graphsOfSeveralPiecesAreWrittenWhole_data();
    void graphsOfSeveralPiecesAreWrittenWhole();
    void edgesAreTheDumpsPairs_data();
    void edgesAreTheDumpsPairs();
    void edgesWithoutKeysAreTheDumpsLessTheirShares_data();
    void edgesWithoutKeysAreTheDumpsLessTheirShares();
    void failures_data();
    void failures();
    void unknownKeyLeftOut();
    void namesAlikeOnceDisplayableKeepIdsOfTheirOwn();
};

void TestExport::formats_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV") << "graph.csv";
    QTest::newRow("GraphML") << "graph.graphml";
    QTest::newRow("DOT") << "graph.dot";
    QTest::newRow("extension in capitals") << "GRAPH.DOT";
}

// The fixture has names with a comma, quotes, markup characters, a trailing backslash, a
// control character and a tab, keys with a comma and a quote, a disabled fragment and a key
// shared three ways.
void TestExport::formats() {
    QFETCH(QString, file);
    QTemporaryDir out;
    const QString path = out.filePath(file);
    const ProcessResult run = runProgram({"--export-graph", path}, exportFixture(), exportFixture());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(readFileBytes(path), readFileBytes(exportFixture() + QStringLiteral("/") + file.toLower()));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{file}); // no save file left over
}

void TestExport::graphsOfSeveralPiecesAreWrittenWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("format");
    QTest::newRow("GraphML") << "graph.graphml" << int(GraphFormat::GraphMl);
    QTest::newRow("DOT") << "graph.dot" << int(GraphFormat::Dot);
}

// A file goes to the disk a piece at a time while the rest is made: every byte arrives, in its
// place, and nothing else stays behind.
void TestExport::graphsOfSeveralPiecesAreWrittenWhole() {
    QFETCH(QString, file);
    QFETCH(int, format);
    CorpusBuilder texts = CorpusBuilder::builtIn(true, QByteArray());
    Corpus corpus;
    QVERIFY(texts.load(corpus));
    QTemporaryDir out;
    const QString path = out.filePath(file);
    writeFileBytes(path, "old");
    std::ostringstream err;
    QCOMPARE(exportGraph(corpus, path.toStdString(), err), 0);
    QCOMPARE(err.str(), std::string());
    const QByteArray written = readFileBytes(path);
    QVERIFY(written.size() > 256 * 1024); // more than one piece
    QVERIFY(written == QByteArray::fromStdString(graphText(corpus, GraphFormat(format))));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{file});
}

void TestExport::edgesAreTheDumpsPairs_data() {
    addBuiltInCorpusRows();
}

void TestExport::edgesAreTheDumpsPairs() {
    QFETCH(bool, firstAuthor);
    QFETCH(QByteArray, configuration);
    Corpus corpus;
    QVERIFY(CorpusBuilder::builtIn(firstAuthor, configuration).load(corpus));
    int dumpLines = 0;
    const std::set<Edge> dumped = dumpEdges(corpus, dumpLines);
    QVERIFY(!dumped.empty());
    QCOMPARE(int(dumped.size()) * 2, dumpLines); // each pair once in each direction, same weight

    const std::string csv = graphText(corpus, GraphFormat::Csv);
    QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), std::ptrdiff_t(dumped.size() + 1));
    QVERIFY(csvEdges(csv) == dumped);

    std::vector<std::string> nodes;
    QVERIFY(graphMlEdges(graphText(corpus, GraphFormat::GraphMl), nodes) == dumped);
    QCOMPARE(nodes.size(), corpus.greek.size());
    for (std::size_t n = 0; n < nodes.size(); ++n)
        QCOMPARE(nodes[n], corpus.greek[n].name);
}

void TestExport::edgesWithoutKeysAreTheDumpsLessTheirShares_data() {
    addBuiltInCorpusRows();
}

// The program's export with the two most widely used keys left out, against the dump with
// those keys' shares taken from each pair.
void TestExport::edgesWithoutKeysAreTheDumpsLessTheirShares() {
    QFETCH(bool, firstAuthor);
    QFETCH(QByteArray, configuration);
    CorpusBuilder texts = CorpusBuilder::builtIn(firstAuthor, configuration);
    Corpus corpus;
    QVERIFY(texts.load(corpus));
    const std::vector<KeyReach> reach = keysByReach(corpus);
    QVERIFY(reach.size() > 2);
    const std::vector<std::string> names{reach[0].key, reach[1].key};
    KeysLeftOut leftOut;
    std::string unknown;
    QVERIFY(findKeys(corpus, names, leftOut, unknown));

    int dumpLines = 0;
    std::set<Edge> expected;
    for (const auto& [source, target, weight] : dumpEdges(corpus, dumpLines)) {
        long long remaining = weight;
        for (const SharedKey& key :
             sharedKeys(corpus, *corpus.fragment(false, source), *corpus.fragment(false, target)))
            if (leftOut.contains(key.index))
                remaining -= key.share;
        if (remaining > 0)
            expected.insert(Edge{source, target, int(remaining)});
    }
    QVERIFY(!expected.empty() && int(expected.size()) < dumpLines / 2); // some pairs go

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("graph.csv"));
    QStringList arguments{"--export-graph", path, "--without-keys",
                          QString::fromStdString(names[0] + "," + names[1])};
    if (!firstAuthor)
        arguments.prepend(QStringLiteral("--velmirodan"));
    const ProcessResult run = runProgram(arguments, texts.path(), texts.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const std::string csv = readFileBytes(path).toStdString();
    QVERIFY(csvEdges(csv) == expected);
    QCOMPARE(csv, graphText(corpus, GraphFormat::Csv, leftOut));
    // The keys column names them no more.
    std::istringstream records(csv);
    for (std::string record; std::getline(records, record);) {
        std::istringstream keys(record.substr(record.rfind(',') + 1));
        for (std::string key; keys >> key;)
            QVERIFY2(key != names[0] && key != names[1], record.c_str());
    }
}

void TestExport::unknownKeyLeftOut() {
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("graph.csv"));
    writeFileBytes(path, "old");
    const ProcessResult run = runProgram({"--export-graph", path, "--without-keys", "k,no such key"},
                                         exportFixture(), exportFixture());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QByteArray("No key no such key.\n"));
    QCOMPARE(readFileBytes(path), QByteArray("old"));
}

void TestExport::failures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("message");
    // The size limit of the files the program writes; 0: none.
    QTest::addColumn<qint64>("limit");
    QTest::newRow("unknown extension") << "graph.txt" << QByteArray("unknown graph format") << qint64(0);
    QTest::newRow("no extension") << "graph" << QByteArray("unknown graph format") << qint64(0);
    QTest::newRow("a directory") << "directory.csv" << QByteArray("is a directory") << qint64(0);
    QTest::newRow("a path in a missing directory")
        << "missing/graph.graphml" << QByteArray("cannot write %1: No such file or directory\n") << qint64(0);
    QTest::newRow("a full device") << "full.dot" << QByteArray("cannot write %1: No space left on device\n")
                                   << qint64(0);
    // The system writes what fits and refuses the rest: the reason is the refusal's.
    QTest::newRow("a file size limit")
        << "graph.graphml" << QByteArray("cannot write %1: File too large\n") << qint64(100);
}

void TestExport::failures() {
    QFETCH(QString, file);
    QFETCH(QByteArray, message);
    QFETCH(qint64, limit);
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("directory.csv")));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), out.filePath(QStringLiteral("full.dot"))));
    const QStringList before =
        QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const QStringList arguments{"--export-graph", out.filePath(file)};
    const ProcessResult run =
        limit > 0 ? runProgramWithFileSizeLimit(limit, arguments, exportFixture(), exportFixture())
                  : runProgram(arguments, exportFixture(), exportFixture());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err.count('\n'), 1);
    message.replace("%1", QFile::encodeName(out.filePath(file)));
    QVERIFY2(run.err.endsWith('\n') && run.err.contains(message), run.err.constData());
    QVERIFY(run.err.contains(QFile::encodeName(out.filePath(file))));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    QVERIFY(QDir(out.filePath(QStringLiteral("directory.csv"))).isEmpty());
}

// Found by fuzzing: GraphML and DOT show names as displayable text, where a control character
// and an invalid byte both become U+FFFD, so four names below once shared one node id and the
// edges among them could not be told apart. Every node keeps an id of its own; the labels
// still show the names as they look.
void TestExport::namesAlikeOnceDisplayableKeepIdsOfTheirOwn() {
    QByteArray greek;
    for (const QByteArray& name : {QByteArray("B_\x01"), QByteArray("B_\x02"), QByteArray("B_\xEF\xBF\xBD"),
                                   QByteArray("B_\xFF")})
        greek += "---Frag: " + name + "\nNote: n\n---lines:\n1\tw{k}\n---refs:\n---\n";
    const LoadResult loaded = loadCorpus(CorpusBuilder(greek).inMemory());
    QVERIFY(loaded.corpus);
    const Corpus& corpus = *loaded.corpus;
    const QString shown = QStringLiteral("B_\uFFFD");
    const std::vector<std::string> ids = {qstringToUtf8(shown), qstringToUtf8(shown + QStringLiteral(" (2)")),
                                          qstringToUtf8(shown + QStringLiteral(" (3)")),
                                          qstringToUtf8(shown + QStringLiteral(" (4)"))};

    std::vector<std::string> nodes;
    const std::set<Edge> edges = graphMlEdges(graphText(corpus, GraphFormat::GraphMl), nodes);
    QCOMPARE(nodes, ids);
    QCOMPARE(int(edges.size()), 6); // every pair of the four, each between two different nodes
    for (const Edge& link : edges)
        QVERIFY(std::get<0>(link) != std::get<1>(link));

    const std::string dot = graphText(corpus, GraphFormat::Dot);
    for (const std::string& id : ids)
        QVERIFY2(dot.find("  \"" + id + "\" [label=\"" + qstringToUtf8(shown) + "\"];\n") != std::string::npos,
                 id.c_str());
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
