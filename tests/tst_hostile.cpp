// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile inputs against the real program, run as a process with --graph so that it ends by
// itself: broken configuration files and broken corpus texts. Each must end in one of the
// ways the program allows (the dump with status 0, the report of a bad disabled-fragment
// line with status 1, or the assertion stop for a malformed block or an unknown Czech key),
// print nothing on standard output and nothing else on standard error, and never hang.

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <random>
#include <unistd.h>

namespace {

enum Outcome { DumpExit0, ReportExit1, AssertionStop };

// How the configuration file is put in place.
enum ConfigurationKind { NoFile, PlainFile, Directory, NoReadPermission, FailingReads };

// Generous for the 10 MB inputs under the sanitizers; a hang runs into it.
const int ProcessTimeoutMs = 120000;

const QByteArray IconvReportEilseq =
    "Error returned from iconv\n"
    "EILSEQ An invalid multibyte sequence has been encountered in the input.\n"
    "When converting from UTF-8 to UCS-4LE.\n"
    "Input:\n";
const QByteArray IconvReportEinval =
    "Error returned from iconv\n"
    "EINVAL An incomplete multibyte sequence has been encountered in the input.\n"
    "When converting from UTF-8 to UCS-4LE.\n"
    "Input:\n";

// A literal with its NUL bytes.
template <std::size_t N> QByteArray raw(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

QByteArray programFixture(const QString& name) {
    return readFileBytes(testDataPath(QStringLiteral("program/") + name));
}

// The report line of a check site, with the line number read from the source, so that the
// comparison is exact: "ASSERTION <condition> VIOLATED IN <file>:<line>\n", where file is named
// below the core's root, as reports name it. Empty when the site is not found.
QByteArray checkSiteReport(const QByteArray& file, const QByteArray& site, const QByteArray& condition) {
    const QList<QByteArray> lines =
        readFileBytes(testDataPath(QStringLiteral("../../core/") + QString::fromLatin1(file))).split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n)
        if (lines[n].contains(site))
            return "ASSERTION " + condition + " VIOLATED IN " + file + ":" + QByteArray::number(n + 1) + "\n";
    return QByteArray();
}

QByteArray noteReport() {
    return checkSiteReport("corpus/Fragment.cpp", "SK_SITE(prefixIs(l,\"Note:\"))",
                           "prefixIs(l,\"Note:\")");
}

QByteArray linesReport() {
    return checkSiteReport("corpus/Fragment.cpp", "SK_SITE(prefixIs(l,\"---lines:\"))",
                           "prefixIs(l,\"---lines:\")");
}

QByteArray unknownKeyReport() {
    return checkSiteReport("corpus/Fragment.h", "SK_SITE(found!=keys.end())", "found!=keys.end()");
}

QByteArray disabledNameReport() {
    return checkSiteReport("corpus/Fragment.cpp", "SK_SITE(prefixIs(l,\"B_\"))", "prefixIs(l,\"B_\")");
}

QByteArray noise(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Two fragments that share the keys arche and hydor; the second has all three sections.
// Complete, the dump links them with weight 2.
const QByteArray TwoFragments = "---Frag: B_1\n"
                                "Note: (Editor I)\n"
                                "---lines:\n"
                                "1\tarche{arche} hydor{hydor}\n"
                                "---refs:\n"
                                "---\n"
                                "---Frag: B_2\n"
                                "Note: (Editor II)\n"
                                "---prelude:\n"
                                "(1)\tscholion{arche}\n"
                                "---lines:\n"
                                "1\tarche{arche}\n"
                                "2\thydor{hydor}\n"
                                "---refs:\n"
                                "1\tref{hydor}\n"
                                "---\n";

// TwoFragments up to and including the first occurrence of marker.
QByteArray cutAfter(const QByteArray& marker) {
    const qsizetype at = TwoFragments.indexOf(marker);
    return at < 0 ? QByteArray() : TwoFragments.left(at + marker.size());
}

// Two fragments, each with lines of ten uses of the one key k: every use in one fragment
// pairs with every use in the other.
QByteArray oneKeyEverywhere(int lines) {
    QByteArray body;
    for (int n = 0; n < lines; ++n)
        body += "1\ta{k} a{k} a{k} a{k} a{k} a{k} a{k} a{k} a{k} a{k}\n";
    return "---Frag: B_1\nNote: n\n---lines:\n" + body + "---refs:\n---\n" +
           "---Frag: B_2\nNote: n\n---lines:\n" + body + "---refs:\n---\n";
}

QByteArray linked(int weight) {
    const QByteArray w = QByteArray::number(weight);
    return "B_1 -> B_2 W: " + w + "\nB_2 -> B_1 W: " + w + "\n";
}

// A run of the program in its own working directory, against its own corpus directory.
struct Run {
    QTemporaryDir workingDirectory;
    QTemporaryDir corpusDirectory;

    // Returns false (with a message) when the set-up is impossible here.
    bool setUp(ConfigurationKind kind, const QByteArray& configuration, const QByteArray& greek,
               const QByteArray& czech, QByteArray& why) {
        const QString config = workingDirectory.filePath(QStringLiteral("fragments_config"));
        switch (kind) {
        case NoFile:
            break;
        case PlainFile:
            writeFileBytes(config, configuration);
            break;
        case Directory:
            QDir().mkdir(config);
            break;
        case NoReadPermission:
            if (::geteuid() == 0) {
                why = "running as root, whom file permissions do not stop from reading; the row "
                      "'configuration whose reads fail' covers an unreadable file for root";
                return false;
            }
            writeFileBytes(config, configuration);
            QFile::setPermissions(config, QFileDevice::Permissions());
            break;
        case FailingReads:
            // A regular file that opens but whose every read fails with EIO: the program's own
            // memory at address 0, which is never mapped.
            QFile::link(QStringLiteral("/proc/self/mem"), config);
            break;
        }
        writeFileBytes(corpusDirectory.filePath(QStringLiteral("Bgr")), greek);
        writeFileBytes(corpusDirectory.filePath(QStringLiteral("Bcz")), czech);
        return true;
    }

    ProcessResult run() {
        return runProgram({QStringLiteral("--graph")}, workingDirectory.path(), corpusDirectory.path(),
                          ProcessTimeoutMs);
    }
};

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private slots:
    void hostileInputs_data();
    void hostileInputs();
    void binaryNoise_data();
    void binaryNoise();
};

void TestHostile::hostileInputs_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<int>("outcome");
    // The whole of standard error, except for an assertion stop: its report line, after
    // which only the C runtime's own line may follow.
    QTest::addColumn<QByteArray>("err");

    const QByteArray greek = programFixture("Bgr");
    const QByteArray czech = programFixture("Bcz");
    const QByteArray configuration = programFixture("fragments_config");
    const QByteArray configured = programFixture("graph.golden");
    const QByteArray unconfigured = programFixture("graph_unconfigured.golden");
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'a');

    // Configuration files, read before the fixture corpus of tests/data/program.
    QTest::newRow("config: CRLF line ends (new keys end in CR, B_12\\r disables nothing)")
        << int(PlainFile) << QByteArray(configuration).replace("\n", "\r\n") << greek << czech
        << int(DumpExit0) << unconfigured;
    QTest::newRow("config: NUL bytes end each line's content")
        << int(PlainFile)
        << raw("[unification]\n1 psychos psyche\0 ignored\n\0 an empty line\n"
               "[disable_fragment]\nB_12\0 ignored\n\0\n")
        << greek << czech << int(DumpExit0) << configured;
    QTest::newRow("config: invalid UTF-8 in a rule and a name (kept as bytes, match nothing)")
        << int(PlainFile)
        << QByteArray(
               "[unification]\n1 psychos psyche\n1 \xff\xfe \xc3\x28\n[disable_fragment]\nB_12\nB_\xff\n")
        << greek << czech << int(DumpExit0) << configured;
    QTest::newRow("config: invalid UTF-8 before B_ in a disabled-fragment line")
        << int(PlainFile)
        << QByteArray("[disable_fragment]\n\xff"
                      "B_12\n")
        << greek << czech << int(ReportExit1) << disabledNameReport();
    QTest::newRow("config: 10 MB rule line (read in pieces, each a harmless rule)")
        << int(PlainFile)
        << "[unification]\n1 " + tenMegabytes + "\n1 psychos psyche\n[disable_fragment]\nB_12\n"
        << greek << czech << int(DumpExit0) << configured;
    QTest::newRow("config: 10 MB disabled-fragment line (its second piece is no name)")
        << int(PlainFile) << "[disable_fragment]\nB_12" + tenMegabytes + "\n"
        << greek << czech << int(ReportExit1) << disabledNameReport();
    QTest::newRow("config: only the two headers")
        << int(PlainFile) << QByteArray("[unification]\n[disable_fragment]\n") << greek << czech
        << int(DumpExit0) << unconfigured;
    QTest::newRow("config: [unification] after [disable_fragment]")
        << int(PlainFile) << QByteArray("[disable_fragment]\n[disable_fragment]\n[unification]\n") << greek
        << czech << int(ReportExit1) << disabledNameReport();
    QTest::newRow("config: a directory in place of the file")
        << int(Directory) << QByteArray() << greek << czech << int(DumpExit0) << unconfigured;
    QTest::newRow("config: no read permission")
        << int(NoReadPermission) << configuration << greek << czech << int(DumpExit0) << unconfigured;
    QTest::newRow("config: opens, but every read fails (EIO)")
        << int(FailingReads) << QByteArray() << greek << czech << int(DumpExit0) << unconfigured;

    // Corpus texts, without a configuration file. Greek and Czech hold the same bytes unless
    // the row says otherwise, so that no Czech key is missing.
    QTest::newRow("texts: both empty")
        << int(NoFile) << QByteArray() << QByteArray("") << QByteArray("") << int(DumpExit0) << QByteArray();
    QTest::newRow("texts: complete (the base of the cut-off rows)")
        << int(NoFile) << QByteArray() << TwoFragments << TwoFragments << int(DumpExit0) << linked(2);
    const struct {
        const char* name;
        QByteArray text;
        int weight; // 0: no links at all
    } cuts[] = {
        {"texts: cut inside the second header's marker", cutAfter("---\n") + "---Fr", 0},
        {"texts: cut after the header", cutAfter("---Frag: B_2\n"), 0},
        {"texts: cut inside the note line", cutAfter("Note: (Editor II"), 0},
        {"texts: cut after the note", cutAfter("(Editor II)\n"), 0},
        {"texts: cut inside the prelude", cutAfter("scholion{arche}\n"), 0},
        {"texts: cut after ---lines:", cutAfter("(1)\tscholion{arche}\n---lines:\n"), 0},
        {"texts: cut inside the lines, after line 1", cutAfter("1\tarche{arche}\n2"), 1},
        {"texts: cut inside a key's markup", cutAfter("2\thydor{hyd"), 1},
        {"texts: cut after ---refs:", cutAfter("2\thydor{hydor}\n---refs:\n"), 2},
        {"texts: cut inside the refs", cutAfter("1\tref{hy"), 2},
        {"texts: cut before the terminator", cutAfter("1\tref{hydor}\n"), 2},
        {"texts: cut before the last line feed", TwoFragments.chopped(1), 2},
    };
    for (const auto& cut : cuts)
        QTest::newRow(cut.name) << int(NoFile) << QByteArray() << cut.text << cut.text << int(DumpExit0)
                                << (cut.weight ? linked(cut.weight) : QByteArray());

    const QByteArray headers = "---Frag: B_1\n---Frag: B_2\n---Frag: B_3\n";
    QTest::newRow("texts: fragment headers only")
        << int(NoFile) << QByteArray() << headers << headers << int(AssertionStop) << noteReport();
    const QByteArray markers = "---prelude:\n---lines:\n---refs:\n---\n";
    QTest::newRow("texts: section markers only, no fragment header")
        << int(NoFile) << QByteArray() << markers << markers << int(DumpExit0) << QByteArray();
    const QByteArray noLines = "---Frag: B_1\nNote: x\n---refs:\n---\n";
    QTest::newRow("texts: header, note and ---refs: without ---lines:")
        << int(NoFile) << QByteArray() << noLines << noLines << int(AssertionStop) << linesReport();
    QTest::newRow("texts: a Czech key the Greek text lacks")
        << int(NoFile) << QByteArray() << TwoFragments
        << QByteArray(TwoFragments).replace("{hydor}", "{hudor}") << int(AssertionStop) << unknownKeyReport();

    // Lines longer than the read limit arrive in pieces of 3999 bytes, each read as a line of
    // its own: the tail of this text line becomes a line whose label is arche{arche}, so that
    // key is not read and only hydor links the fragments.
    const QByteArray longLine =
        "---Frag: B_1\nNote: n\n---lines:\n1\t" + QByteArray(3997, 'x') +
        "arche{arche}\n2\thydor{hydor}\n---refs:\n---\n"
        "---Frag: B_2\nNote: n\n---lines:\n1\tarche{arche} hydor{hydor}\n---refs:\n---\n";
    QTest::newRow("texts: a text line longer than the read limit")
        << int(NoFile) << QByteArray() << longLine << longLine << int(DumpExit0) << linked(1);
    const QByteArray longHeader =
        "---Frag: B_" + QByteArray(5000, '1') + "\nNote: n\n---lines:\n---refs:\n---\n";
    QTest::newRow("texts: a header longer than the read limit (its tail stands where the note must)")
        << int(NoFile) << QByteArray() << longHeader << longHeader << int(AssertionStop) << noteReport();
    QByteArray manyLongLines = "---Frag: B_1\nNote: n\n---lines:\n";
    for (int n = 0; n < 200; ++n)
        manyLongLines += "1\t" + QByteArray(9000, n % 2 ? 'y' : ' ') + "\n";
    manyLongLines += "---refs:\n---\n";
    // The graph pairs every use of a key with every other; counted one pair at a time this
    // took minutes for texts of half a megabyte, and the weight passed the range of int.
    const QByteArray twentyThousandUses = oneKeyEverywhere(2000);
    QTest::newRow("texts: one key used 20 000 times in each of two fragments")
        << int(NoFile) << QByteArray() << twentyThousandUses << twentyThousandUses << int(DumpExit0)
        << linked(400000000);
    const QByteArray fiftyThousandUses = oneKeyEverywhere(5000);
    QTest::newRow("texts: 50 000 uses on each side, 2.5e9 pairs (the weight stops at the largest int)")
        << int(NoFile) << QByteArray() << fiftyThousandUses << fiftyThousandUses << int(DumpExit0)
        << linked(2147483647);
    QTest::newRow("texts: 200 lines of 9000 bytes")
        << int(NoFile) << QByteArray() << manyLongLines << manyLongLines << int(DumpExit0) << QByteArray();
}

void TestHostile::hostileInputs() {
    QFETCH(int, kind);
    QFETCH(QByteArray, configuration);
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(int, outcome);
    QFETCH(QByteArray, err);

    Run run;
    QByteArray why;
    if (!run.setUp(ConfigurationKind(kind), configuration, greek, czech, why))
        QSKIP(why.constData());
    const ProcessResult result = run.run();
    QVERIFY(!result.timedOut);
    QCOMPARE(result.out, QByteArray());
    switch (Outcome(outcome)) {
    case DumpExit0:
    case ReportExit1:
        QVERIFY2(!result.crashed, result.err.left(2000).constData());
        QCOMPARE(result.exitCode, outcome == DumpExit0 ? 0 : 1);
        QVERIFY2(outcome == DumpExit0 || !err.isEmpty(), "check site not found in the source");
        QCOMPARE(result.err, err);
        break;
    case AssertionStop: {
        QVERIFY2(!err.isEmpty(), "check site not found in the source");
        QVERIFY(result.crashed);
        QVERIFY2(result.err.startsWith(err), result.err.left(2000).constData());
        // After the report only the C runtime's line of the failed assertion.
        const QByteArray rest = result.err.mid(err.size());
        QVERIFY2(rest.endsWith("Assertion `false' failed.\n") && rest.count('\n') == 1, rest.constData());
        break;
    }
    }
}

void TestHostile::binaryNoise_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<bool>("iconvReports");

    const QByteArray bytes = noise(64 * 1024, 20240601);
    QTest::newRow("noise as both texts: no header, nothing read") << bytes << bytes << QByteArray() << false;
    // The words of the noise reach the conversion: invalid UTF-8 is reported and the word
    // left empty. Its keys (if any) are the same in both texts.
    const QByteArray block = "---Frag: B_1\nNote: noise\n---lines:\n" + bytes;
    QTest::newRow("noise as the text of a block in both texts") << block << block << QByteArray() << true;
    QTest::newRow("noise as the Czech text only: the dump is the Greek one")
        << programFixture("Bgr") << bytes << programFixture("graph_unconfigured.golden") << false;
}

void TestHostile::binaryNoise() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, dump);
    QFETCH(bool, iconvReports);

    Run run;
    QByteArray why;
    QVERIFY(run.setUp(NoFile, QByteArray(), greek, czech, why));
    const ProcessResult result = run.run();
    QVERIFY(!result.timedOut);
    QVERIFY2(!result.crashed, result.err.left(2000).constData());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray());
    // Standard error holds nothing but whole conversion reports, then the dump.
    QByteArray rest = result.err;
    int reports = 0;
    for (;;) {
        if (rest.startsWith(IconvReportEilseq))
            rest.remove(0, IconvReportEilseq.size());
        else if (rest.startsWith(IconvReportEinval))
            rest.remove(0, IconvReportEinval.size());
        else
            break;
        ++reports;
    }
    QCOMPARE(reports > 0, iconvReports);
    QCOMPARE(rest, dump);
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
