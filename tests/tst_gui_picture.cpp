// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The neighbourhood picture from the command line, and the graph options the graph's modes
// share: how the command line reads them, the statuses of --neighbourhood-picture run as a
// process, and the saved picture as other programs render it.

#include "app/CommandLine.h"
#include "testsupport.h"
#include "view/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The lines of err but the toolkit's own notes on its environment (a missing runtime
// directory), which a start of its application object may print.
QByteArray withoutToolkitNotes(const QByteArray& err) {
    // Splitting "a\n" gives "a" and an empty piece; the empty piece is dropped and the newline put
    // back. What is kept therefore ends in a newline even if err did not, so counting '\n' in the
    // result counts its lines, which statuses() relies on.
    QByteArray kept;
    for (const QByteArray& line : err.split('\n'))
        if (!line.isEmpty() && !line.startsWith("QStandardPaths: "))
            kept += line + '\n';
    return kept;
}

// The picture file rendered to PNG by program (rsvg-convert or ImageMagick's convert).
QImage rendered(const QString& program, const QStringList& arguments, const QString& png) {
    // The search goes through PATH. A missing program gives a null image after a warning instead
    // of a skip, so the caller's size comparison fails the test: a null image is 0 x 0.
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        qWarning("%s is missing: tools/setup.sh installs it", qPrintable(program));
        return QImage();
    }
    QProcess process;
    process.start(found, arguments);
    // The wait is false both when the program never started and when it ran longer than 60
    // seconds. The exit code is read only after a finished wait.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QImage();
    }
    // The program writes png itself, so the same path must also stand in arguments. A file that is
    // absent or unreadable gives a null image here too.
    return QImage(png);
}

// True when image has pixels of more than one colour.
bool hasDrawing(const QImage& image) {
    // The top left pixel stands for the background, and the search stops at the first pixel that
    // differs from it. The image must not be null, as (0, 0) would then lie outside it; callers
    // compare the size first.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

// Qt Test finds the private slots by name: initTestCase runs first, and a slot with a namesake
// ending in _data runs once for each row that one adds. The remaining slots run once.
class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void plainDecimals_data();
    void plainDecimals();
    void statuses_data();
    void statuses();
    void svgRendersAlikeElsewhere();
    void pngAtTwiceTheSize();
    void svgThroughALinkToStandardOutput();

private:
    // The child processes start with this directory, which lives as long as the test object.
    // Pictures go to a separate temporary directory made inside each test, so nothing written by
    // one row can be seen by the next.
    QTemporaryDir workingDirectory;
};

// When this check fails, Qt Test runs none of the other test slots, so no program is started with
// an invalid directory.
void TestPicture::initTestCase() {
    // No configuration file: the built-in texts as they are.
    QVERIFY(workingDirectory.isValid());
}

// Values must follow the order and types of the columns. The program's name is left out of the
// arguments, as commandLine() puts it in front. For a usage error the argument column holds the
// message, and the three columns after it are not compared.
void TestPicture::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("minimumWeight");
    // The modes are stored as int, a type that the test's columns and comparisons handle without
    // registering the enum with Qt.
    const int picture = int(StartMode::NeighbourhoodPicture);
    const int exportGraph = int(StartMode::ExportGraph);
    const int usage = int(StartMode::Usage);
    const int syntax = int(StartMode::Syntax);
    // With neither option given, no key is left out and the minimum weight is 1, the smallest
    // value the option accepts.
    QTest::newRow("picture") << QStringList{"--neighbourhood-picture", "B_1", "b1.svg"} << picture << "B_1"
                             << "b1.svg" << QStringList() << 1;
    QTest::newRow("options after the picture's arguments") << QStringList{"--neighbourhood-picture",
                                                                          "B_1",
                                                                          "b1.svg",
                                                                          "--without-keys",
                                                                          "logos,ale",
                                                                          "--min-weight",
                                                                          "3"}
                                                           << picture << "B_1"
                                                           << "b1.svg" << QStringList{"logos", "ale"} << 3;
    QTest::newRow("options before it, after --velmirodan") << QStringList{"--velmirodan",
                                                                          "--min-weight",
                                                                          "2",
                                                                          "--without-keys",
                                                                          "logos",
                                                                          "--neighbourhood-picture",
                                                                          "B_4",
                                                                          "b4.png"}
                                                           << picture << "B_4"
                                                           << "b4.png" << QStringList{"logos"} << 2;
    // "a,,b," splits into a, an empty text, b and an empty text; the empty ones go. The second
    // option adds to the first instead of replacing it, which gives a, b, c in the order typed.
    QTest::newRow("keys from two options, empty ones skipped")
        << QStringList{"--without-keys", "a,,b,", "--neighbourhood-picture", "B_1", "b1.svg",
                       "--without-keys", "c"}
        << picture << "B_1"
        << "b1.svg" << QStringList{"a", "b", "c"} << 1;
    QTest::newRow("export without keys")
        << QStringList{"--export-graph", "g.csv", "--without-keys", "logos"} << exportGraph << "g.csv"
        << "" << QStringList{"logos"} << 1;
    QTest::newRow("export: keys before the option")
        << QStringList{"--without-keys", "logos", "--export-graph", "g.csv"} << exportGraph << "g.csv"
        << "" << QStringList{"logos"} << 1;
    QTest::newRow("picture without its file") << QStringList{"--neighbourhood-picture", "B_1"} << usage
                                              << "skarnavoli: --neighbourhood-picture needs NAME FILE"
                                              << "" << QStringList() << 1;
    QTest::newRow("--without-keys without its keys")
        << QStringList{"--export-graph", "g.csv", "--without-keys"} << usage
        << "skarnavoli: --without-keys needs KEYS"
        << "" << QStringList() << 1;
    // 0 is the nearest whole number below the range, so this row fixes the lower bound; the
    // picture rows above show 2 and 3 accepted.
    QTest::newRow("a minimum weight that is no whole number of at least 1")
        << QStringList{"--neighbourhood-picture", "B_1", "b1.svg", "--min-weight", "0"} << usage
        << "skarnavoli: --min-weight needs a whole number of at least 1"
        << "" << QStringList() << 1;
    // The export shares --without-keys with the picture but not --min-weight, and the refusal
    // holds even though the option comes before the mode is known.
    QTest::newRow("a minimum weight for the export")
        << QStringList{"--min-weight", "2", "--export-graph", "g.csv"} << usage
        << "skarnavoli: --min-weight is not an option of this mode"
        << "" << QStringList() << 1;
    // Before any other mode, or alone, the options are an unknown first argument as before.
    QTest::newRow("before --graph: the syntax text")
        << QStringList{"--without-keys", "logos", "--graph"} << syntax << ""
        << "" << QStringList() << 1;
    // The weight 2 given here must not show in the result: the syntax text comes with the default
    // weight 1 and no keys.
    QTest::newRow("alone: the syntax text") << QStringList{"--min-weight", "2"} << syntax << ""
                                            << "" << QStringList() << 1;
}

void TestPicture::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, argument);
    QFETCH(QString, file);
    QFETCH(QStringList, keys);
    QFETCH(int, minimumWeight);
    // The reader expects the list as a process receives it, with the program's name as the first
    // element.
    const CommandLineChoice choice = readCommandLine(QStringList{"skarnavoli"} + arguments);
    QCOMPARE(int(choice.mode), mode);
    QCOMPARE(choice.argument, argument);
    if (mode != int(StartMode::Usage)) {
        QCOMPARE(choice.secondArgument, file);
        QCOMPARE(choice.keysLeftOut, keys);
        QCOMPARE(choice.minimumWeight, minimumWeight);
    }
}

// Each row pairs markup with what withPlainDecimals() must make of it. The root's size changes
// from millimetres to the pixels passed in, 30mm x 20mm to 40 x 30, while the viewBox stays.
void TestPicture::plainDecimals_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QByteArray>("plain");
    const QByteArray root = "<svg width=\"30mm\" height=\"20mm\" viewBox=\"0 0 40 30\">";
    const QByteArray pixels = "<svg width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">";
    QTest::newRow("a point at the top of a ring")
        << root + "<polyline points=\"0,0 7.34788e-15,-120 \"/></svg>"
        << pixels + "<polyline points=\"0,0 0,-120 \"/></svg>";
    // A tiny negative number becomes 0 without a minus sign, 1.23457e+06 is written out as
    // 1234570, and a capital E counts as an exponent too: -2E3 is -2000. The path's letters M and
    // L stay.
    QTest::newRow("negative, large and in a path")
        << root + "<path d=\"M-1.5e-07,2 L1.23457e+06,-2E3\"/></svg>"
        << pixels + "<path d=\"M0,2 L1234570,-2000\"/></svg>";
    // The colour #1e5fa0, the id a2e5 and the font name F 1e5 hold digits around an e that look
    // like exponents. They are not numbers, and rewriting them would change a colour, break a name
    // or alter the text shown.
    QTest::newRow("colours, names and the text stay")
        << root + "<g fill=\"#1e5fa0\" id=\"a2e5\" font-family=\"F 1e5\"><text x=\"1\">B_1e-5 "
                  "2e3</text></g></svg>"
        << pixels + "<g fill=\"#1e5fa0\" id=\"a2e5\" font-family=\"F 1e5\"><text x=\"1\">B_1e-5 "
                    "2e3</text></g></svg>";
    QTest::newRow("a transformation") << root + "<g transform=\"matrix(1,0,0,1,-3.2e-14,4e+2)\"/></svg>"
                                      << pixels + "<g transform=\"matrix(1,0,0,1,0,400)\"/></svg>";
}

// The numbers as the markup carries them, and the size in pixels of the view box.
void TestPicture::plainDecimals() {
    QFETCH(QByteArray, svg);
    QFETCH(QByteArray, plain);
    // The 40 and 30 are those of the rows' viewBox, so a new row must keep that size or the
    // expected root will not match.
    QCOMPARE(withPlainDecimals(svg, 40, 30), plain);
}

// The file is kept apart from the arguments because its directory exists only once statuses()
// runs; %1 in err stands for the full path. Status 2 goes with a request that cannot be understood
// or names something unknown, status 1 with a file that cannot be written.
void TestPicture::statuses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");
    // The size limit of the files the program writes; 0: none.
    QTest::addColumn<qint64>("limit");
    QTest::newRow("SVG") << QStringList{"--neighbourhood-picture", "B_1"} << "b1.svg" << 0 << QByteArray()
                         << qint64(0);
    QTest::newRow("PNG, capital extension, a key left out, a minimum weight")
        << QStringList{"--min-weight", "2", "--without-keys", "logos", "--neighbourhood-picture", "B_1"}
        << "B1.PNG" << 0 << QByteArray() << qint64(0);
    QTest::newRow("the second author") << QStringList{"--velmirodan", "--neighbourhood-picture", "B_4"}
                                       << "b4.svg" << 0 << QByteArray() << qint64(0);
    QTest::newRow("an unknown key") << QStringList{"--neighbourhood-picture", "B_1", "--without-keys",
                                                   "nothing"}
                                    << "b1.svg" << 2 << QByteArray("No key nothing.\n") << qint64(0);
    QTest::newRow("an unknown fragment") << QStringList{"--neighbourhood-picture", "B_0"} << "b0.svg" << 2
                                         << QByteArray("No fragment B_0.\n") << qint64(0);
    QTest::newRow("an unknown extension")
        << QStringList{"--neighbourhood-picture", "B_1"} << "b1.gif" << 2
        << QByteArray("skarnavoli: %1: unknown picture format (use .svg or .png)\n") << qint64(0);
    QTest::newRow("a missing directory") << QStringList{"--neighbourhood-picture", "B_1"} << "missing/b1.svg"
                                         << 1 << QByteArray("skarnavoli: cannot write %1: ") << qint64(0);
    // Writing to /dev/full fails with the system's "no space" error, so a full disk can be tested
    // without filling one.
    QTest::newRow("a full device, the link to it kept")
        << QStringList{"--neighbourhood-picture", "B_1"} << "full.svg" << 1
        << QByteArray("skarnavoli: cannot write %1: No space left on device") << qint64(0);
    // The limit of 100 bytes is less than the picture needs, so writing stops partway. The three
    // bytes of the old b1.svg must survive that.
    QTest::newRow("a file size limit: the system's reason, the old file kept")
        << QStringList{"--neighbourhood-picture", "B_1"} << "b1.svg" << 1
        << QByteArray("skarnavoli: cannot write %1: File too large\n") << qint64(100);
    QTest::newRow("a directory in the file's place")
        << QStringList{"--neighbourhood-picture", "B_1"} << "directory.png" << 1
        << QByteArray("skarnavoli: cannot write %1: ") << qint64(0);
    QTest::newRow("the file's name missing")
        << QStringList{"--neighbourhood-picture", "B_1"} << "" << 2
        << QByteArray("skarnavoli: --neighbourhood-picture needs NAME FILE\n") << qint64(0);
}

// Every row starts from the same directory: an old b1.svg, a directory named directory.png and a
// link full.svg to /dev/full. A failing run must leave these three as they are.
void TestPicture::statuses() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    QFETCH(qint64, limit);
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("directory.png")));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), out.filePath(QStringLiteral("full.svg"))));
    writeFileBytes(out.filePath(QStringLiteral("b1.svg")), "old");
    const QString path = file.isEmpty() ? QString() : out.filePath(file);
    // The path belongs right after the fragment's name, two places past the option. With the
    // option at 4 and B_1 at 5 it goes in at 6, the end; with the option at 0 it goes in at 2,
    // before a following --without-keys.
    QStringList command = arguments;
    if (!path.isEmpty())
        command.insert(command.indexOf(QStringLiteral("--neighbourhood-picture")) + 2, path);
    const ProcessResult run = limit > 0 ? runProgramWithFileSizeLimit(limit, command, workingDirectory.path())
                                        : runProgram(command, workingDirectory.path());
    // This comes before the status, since the exit code of a process that crashed or was stopped
    // means nothing.
    QVERIFY(!run.crashed && !run.timedOut);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    const QByteArray shown = withoutToolkitNotes(run.err);
    // Only texts with %1 go through arg(), which would print a warning for a text without a place
    // marker.
    const QByteArray expected = err.contains("%1") ? QString::fromUtf8(err).arg(path).toUtf8() : err;
    // The system's reason differs from case to case, so for status 1 err is only the beginning of
    // the line. The other statuses compare the whole text, which for success means an empty one.
    if (status == 1) {
        // One line, naming the file and why.
        QVERIFY2(shown.startsWith(expected) && shown.count('\n') == 1, shown.constData());
    } else {
        QCOMPARE(shown, expected);
    }
    if (status != 0) {
        // Nothing written, the old file as it was.
        QCOMPARE(readFileBytes(out.filePath(QStringLiteral("b1.svg"))), QByteArray("old"));
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("directory.png"))).isDir());
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("full.svg"))).isSymLink());
        // entryList() sorts by name, so the order is fixed, and directory.png is not among the
        // files. A partly written file left behind under a visible name would make this list
        // longer.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"b1.svg", "full.svg"}));
        return;
    }
    // b1.svg and full.svg are there beforehand. Writing b1.svg replaces one of them and leaves 2
    // files; another name, such as b4.svg or B1.PNG, makes 3.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), file == QLatin1String("b1.svg") ? 2 : 3);
    const QByteArray written = readFileBytes(path);
    if (file.endsWith(QLatin1String(".svg")))
        QVERIFY(written.startsWith("<?xml") && written.contains("</svg>"));
    else
        QVERIFY(!QImage::fromData(written, "PNG").isNull());
}

// The picture of the issue that asked for it: B_1 without its most common key, rendered by
// rsvg-convert and ImageMagick to the size the SVG gives, with something drawn.
void TestPicture::svgRendersAlikeElsewhere() {
    QTemporaryDir out;
    const QString svg = out.filePath(QStringLiteral("b1.svg"));
    const ProcessResult run = runProgram({"--neighbourhood-picture", "B_1", svg, "--without-keys", "logos"},
                                         workingDirectory.path());
    QCOMPARE(run.exitCode, 0);
    const QByteArray text = readFileBytes(svg);

    // Every number of the markup is a plain decimal: past the names and colours, no digit is
    // followed by an exponent.
    const QRegularExpression names(QStringLiteral(R"re((id|class|fill|stroke|font-family)="[^"]*")re"));
    // A digit or point, then e or E, an optional sign and a digit: 7.3e-15 and 2E3 match. The
    // colour #1e5fa0 would match as well, which is why the attributes in names are removed first.
    const QRegularExpression exponent(QStringLiteral(R"([\d.][eE][-+]?\d)"));
    // Each piece begins with one tag, and cutting it at the first '>' drops the text that follows,
    // where a fragment's name may hold such letters and digits.
    for (const QString& tag : QString::fromUtf8(text).split(QLatin1Char('<'))) {
        const QString markup = tag.section(QLatin1Char('>'), 0, 0).remove(names);
        QVERIFY2(!exponent.match(markup).hasMatch(), qPrintable(markup.left(200)));
    }
    // The pattern takes whole numbers directly followed by the quote, so a size with a unit, such
    // as 30mm, or with a fraction does not match and fails the test.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"re(<svg width="(\d+)" height="(\d+)")re"))
            .match(QString::fromUtf8(text));
    QVERIFY2(size.hasMatch(), text.left(300).constData());
    const QSize given(size.captured(1).toInt(), size.captured(2).toInt());
    QVERIFY(given.width() > 300 && given.height() > 300);

    const QString byRsvg = out.filePath(QStringLiteral("rsvg.png"));
    const QString byImageMagick = out.filePath(QStringLiteral("imagemagick.png"));
    const QImage first =
        rendered(QStringLiteral("rsvg-convert"), {svg, QStringLiteral("-o"), byRsvg}, byRsvg);
    const QImage second = rendered(QStringLiteral("convert"), {svg, byImageMagick}, byImageMagick);
    // The sizes come before hasDrawing(): a null image from a missing or failing program is 0 x 0
    // and ends the test here, before a pixel of it is read.
    QCOMPARE(first.size(), given);
    QCOMPARE(second.size(), given);
    QVERIFY(hasDrawing(first));
    QVERIFY(hasDrawing(second));
}

// Both files show the same fragment with the same options, so their sizes can be compared: an SVG
// of 400 x 300 calls for a PNG of 800 x 600.
void TestPicture::pngAtTwiceTheSize() {
    QTemporaryDir out;
    const QString svg = out.filePath(QStringLiteral("b1.svg"));
    const QString png = out.filePath(QStringLiteral("b1.png"));
    QCOMPARE(runProgram({"--neighbourhood-picture", "B_1", svg}, workingDirectory.path()).exitCode, 0);
    QCOMPARE(runProgram({"--neighbourhood-picture", "B_1", png}, workingDirectory.path()).exitCode, 0);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"re(<svg width="(\d+)" height="(\d+)")re"))
            .match(QString::fromUtf8(readFileBytes(svg)));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(size.captured(1).toInt() * 2, size.captured(2).toInt() * 2));
    QVERIFY(hasDrawing(image));
}

// A device cannot be replaced: the picture goes to it directly, and can be piped on.
void TestPicture::svgThroughALinkToStandardOutput() {
    // In the child, /dev/stdout is the child's own standard output, which runProgram() collects in
    // run.out. The link must still be a link afterwards; a picture saved by replacing the file
    // would leave an ordinary file there and run.out empty.
    QTemporaryDir out;
    const QString link = out.filePath(QStringLiteral("stdout.svg"));
    QVERIFY(QFile::link(QStringLiteral("/dev/stdout"), link));
    const ProcessResult run = runProgram({"--neighbourhood-picture", "B_1", link}, workingDirectory.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("<?xml") && run.out.trimmed().endsWith("</svg>"),
             run.out.left(200).constData());
    QVERIFY(QFileInfo(link).isSymLink());
}

// The test itself needs no display: the pictures are drawn by child processes, and QImage reads
// files without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestPicture)
#include "tst_gui_picture.moc"
