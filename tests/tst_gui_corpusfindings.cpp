// The window on a corpus with findings. Where loading stops, the checker's findings are shown
// (the box behind its seam) and the process ends with the report line and status 1 instead of
// an abort; where the corpus loads with findings, a notice at the window's foot says so once
// and shows them on request; a clean corpus shows no notice.

#include "corpus/Check.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sstream>

namespace {

const QByteArray Greek = "---Frag: B_1\nNote: (Editor I)\n---lines:\n1\tmalo vorta{vortos} rhei{rheo}\n"
                         "---refs:\n---\n"
                         "---Frag: B_2\nNote: (Editor II)\n---lines:\n1\tvorta{vortos}\n---refs:\n---\n";
const QByteArray Czech = "---Frag: B_1\nNote: (Editor I)\n---lines:\n1\tmalé vorty{vortos} plyne{rheo}\n"
                         "---refs:\n---\n"
                         "---Frag: B_2\nNote: (Editor II)\n---lines:\n1\tvorty{vortos}\n---refs:\n---\n";

// What --check prints for the corpus in the current directory and SKARNAVOLI_CORPUS_DIR.
QString checkReport() {
    std::ostringstream out;
    checkCorpus(true, out);
    return QString::fromStdString(out.str()).chopped(1);
}

struct Shown {
    int count = 0;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QString details;
};

} // namespace

class TestCorpusFindings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { defaultPresenter = Skarnavoli::presentFindings; }
    void cleanup();
    void stoppingCorpusShowsFindingsAndEnds_data();
    void stoppingCorpusShowsFindingsAndEnds();
    void findingsShowInANotice();
    void cleanCorpusShowsNoNotice();
    void boxHasSelectableTextAndDetails();

private:
    Skarnavoli::FindingsPresenter defaultPresenter;
};

void TestCorpusFindings::cleanup() {
    qunsetenv("SKARNAVOLI_CORPUS_DIR");
    Skarnavoli::presentFindings = defaultPresenter;
}

void TestCorpusFindings::stoppingCorpusShowsFindingsAndEnds_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("directoryMissing");
    // The start of the line on standard error.
    QTest::addColumn<QByteArray>("report");

    QTest::newRow("Czech key the Greek lacks")
        << Greek << QByteArray(Czech).replace("{rheo}", "{rhoe}") << QByteArray() << false
        << QByteArray("ASSERTION found!=keys.end() VIOLATED IN corpus/Fragment.h:");
    QTest::newRow("header without a note")
        << QByteArray(Greek).replace("Note: (Editor II)\n", "") << Czech << QByteArray() << false
        << QByteArray("ASSERTION prefixIs(l,\"Note:\") VIOLATED IN corpus/Fragment.cpp:");
    QTest::newRow("B77a under [disable_fragment]")
        << Greek << Czech << QByteArray("[disable_fragment]\nB77a\n") << false
        << QByteArray("ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:");
    QTest::newRow("SKARNAVOLI_CORPUS_DIR is no directory")
        << Greek << Czech << QByteArray() << true << QByteArray("SKARNAVOLI_CORPUS_DIR is not a directory: ");
}

void TestCorpusFindings::stoppingCorpusShowsFindingsAndEnds() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, configuration);
    QFETCH(bool, directoryMissing);
    QFETCH(QByteArray, report);

    CorpusFixture fixture(greek, czech, configuration);
    QDir::setCurrent(fixture.path());
    const QString directory = directoryMissing ? fixture.path() + QStringLiteral("/missing") : fixture.path();
    qputenv("SKARNAVOLI_CORPUS_DIR", QFile::encodeName(directory));
    const QString findings = checkReport();
    QVERIFY(findings.contains(QStringLiteral(" error: ")));

    // The window's construction ends the process: watched from a child.
    const ChildResult child = runInChild([] {
        Skarnavoli::presentFindings = [](QWidget* parent, const QString& title, const QString& text,
                                         const QString& details) {
            errStream << "BOX " << (parent ? "parent" : "no parent") << "\n"
                      << qstringToUtf8(title) << "\n"
                      << qstringToUtf8(text) << "\n"
                      << qstringToUtf8(details) << "\nEND BOX\n";
        };
        Skarnavoli window(QStringList{QStringLiteral("skarnavoli")});
        errStream << "the window was built\n";
    });
    QVERIFY2(!child.aborted, child.err.c_str());
    QCOMPARE(child.exitCode, 1);
    // The leak check of a sanitizer build notes at the child's exit that a thread of the
    // parent is missing: its lines begin with "==".
    QByteArray err;
    for (const QByteArray& line : QByteArray::fromStdString(child.err).split('\n'))
        if (!line.startsWith("=="))
            err += line + '\n';
    err.chop(1);
    // The box comes first, before anything loading reports.
    const qsizetype box = err.indexOf("BOX no parent\nSkarnavoli cannot load the corpus\n");
    QVERIFY2(box == 0, err.constData());
    // The box lists every finding as --check does, and names the first error.
    QVERIFY2(err.contains("\n" + findings.toUtf8() + "\nEND BOX\n"), err.constData());
    QByteArray firstError;
    for (const QByteArray& line : findings.toUtf8().split('\n'))
        if (firstError.isEmpty() && line.contains(" error: "))
            firstError = line;
    QVERIFY(err.mid(box).contains("\n" + firstError + "\n"));
    // Besides the box only the report line: the Part's stop, now with status 1.
    const QByteArray withoutBox = err.left(box) + err.mid(err.indexOf("END BOX\n") + 8);
    QVERIFY2(withoutBox.startsWith(report) && withoutBox.count('\n') == 1, withoutBox.constData());
}

void TestCorpusFindings::findingsShowInANotice() {
    // A missing "}" loads, but the markup shows in the text.
    CorpusFixture fixture(QByteArray(Greek).replace("vorta{vortos}\n", "vorta{vortos\n"), Czech);
    QDir::setCurrent(fixture.path());
    qputenv("SKARNAVOLI_CORPUS_DIR", QFile::encodeName(fixture.path()));
    Shown shown;
    Skarnavoli::presentFindings = [&shown](QWidget* parent, const QString& title, const QString& text,
                                           const QString& details) {
        ++shown.count;
        shown = Shown{shown.count, parent, title, text, details};
    };
    Skarnavoli window(QStringList{QStringLiteral("skarnavoli")});
    window.resize(890, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget* bar = nullptr;
    QTRY_VERIFY((bar = window.findChild<QWidget*>(QStringLiteral("findingsNotice"))) != nullptr);
    QVERIFY(bar->isVisible());
    // Along the window's foot, and still there when the window changes size.
    QCOMPARE(bar->geometry().bottom(), window.height() - 1);
    window.resize(700, 520);
    QTRY_COMPARE(bar->geometry().bottom(), window.height() - 1);
    window.resize(890, 700);
    QTRY_COMPARE(bar->geometry().bottom(), window.height() - 1);
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->isVisible() && label->text() == QStringLiteral("The corpus loaded with 1 warning.");
    }));
    // Nothing modal on the way.
    QCOMPARE(shown.count, 0);
    QVERIFY(!QApplication::activeModalWidget());

    QPushButton* show = nullptr;
    QPushButton* dismiss = nullptr;
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Show Findings"))
            show = button;
        if (button->text() == QStringLiteral("Dismiss"))
            dismiss = button;
    }
    QVERIFY(show && dismiss);
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.parent, &window);
    QCOMPARE(shown.details, checkReport());
    QVERIFY(shown.details.contains(
        QStringLiteral("Bgr:10: warning: B_2: unbalanced braces in \"vorta{vortos\"")));

    QTest::mouseClick(dismiss, Qt::LeftButton);
    QVERIFY(!bar->isVisible());
}

void TestCorpusFindings::cleanCorpusShowsNoNotice() {
    CorpusFixture fixture(Greek, Czech);
    QDir::setCurrent(fixture.path());
    qputenv("SKARNAVOLI_CORPUS_DIR", QFile::encodeName(fixture.path()));
    QCOMPARE(checkReport(), QStringLiteral("0 errors, 0 warnings"));
    Skarnavoli window(QStringList{QStringLiteral("skarnavoli")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("findingsNotice")));
}

void TestCorpusFindings::boxHasSelectableTextAndDetails() {
    // The real box, closed by a timer as a reader would close it.
    QString detailed;
    bool selectable = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        detailed = box->detailedText();
        selectable = box->textInteractionFlags() & Qt::TextSelectableByMouse;
        box->close();
    });
    Skarnavoli::presentFindings(nullptr, QStringLiteral("title"), QStringLiteral("text"),
                                QStringLiteral("Bcz:3: error: one\n1 error, 0 warnings"));
    QCOMPARE(detailed, QStringLiteral("Bcz:3: error: one\n1 error, 0 warnings"));
    QVERIFY(selectable);
}

QTEST_MAIN(TestCorpusFindings)
#include "tst_gui_corpusfindings.moc"
