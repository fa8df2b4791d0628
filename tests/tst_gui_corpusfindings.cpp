// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a corpus with findings: where the corpus loads with findings, a notice at the
// window's foot says so once and shows them on request; a clean corpus shows no notice; the
// check runs beside the window, which answers meanwhile. And the real findings box. (Where
// loading stops, start-up shows the box: tst_program.)

#include "corpus/Check.h"
#include "corpus/CorpusSource.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

#include <sstream>

namespace {

const QByteArray Greek = "---Frag: B_1\nNote: (Editor I)\n---lines:\n1\tmalo vorta{vortos} rhei{rheo}\n"
                         "---refs:\n---\n"
                         "---Frag: B_2\nNote: (Editor II)\n---lines:\n1\tvorta{vortos}\n---refs:\n---\n";
const QByteArray Czech = "---Frag: B_1\nNote: (Editor I)\n---lines:\n1\tmalé vorty{vortos} plyne{rheo}\n"
                         "---refs:\n---\n"
                         "---Frag: B_2\nNote: (Editor II)\n---lines:\n1\tvorty{vortos}\n---refs:\n---\n";

// What --check prints for the first author's texts and configuration file in directory,
// without the last line end.
QString checkReport(const QString& directory) {
    std::ostringstream out;
    checkCorpus(CorpusSource::files(true, directory, directory), out);
    return QString::fromStdString(out.str()).chopped(1);
}

} // namespace

class TestCorpusFindings : public QObject {
    Q_OBJECT
private slots:
    void findingsShowInANotice();
    void cleanCorpusShowsNoNotice();
    void checkRunsBesideTheWindow();
    void boxHasSelectableTextAndDetails();
};

void TestCorpusFindings::findingsShowInANotice() {
    // A missing "}" loads, but the markup shows in the text.
    CorpusBuilder fixture(QByteArray(Greek).replace("vorta{vortos}\n", "vorta{vortos\n"), Czech);
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    Skarnavoli& window = *opened;
    const QList<RecordingDialogs::Box>& shown = opened.dialogs->findingsBoxes;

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
    QCOMPARE(shown.size(), 0);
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
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].parent, &window);
    QCOMPARE(shown[0].title, QStringLiteral("Corpus findings"));
    QCOMPARE(shown[0].text, QStringLiteral("The corpus loaded with 1 warning; the details list them."));
    QCOMPARE(shown[0].details, checkReport(fixture.path()));
    QVERIFY(shown[0].details.contains(
        QStringLiteral("Bgr:10: warning: B_2: unbalanced braces in \"vorta{vortos\"")));

    QTest::mouseClick(dismiss, Qt::LeftButton);
    QVERIFY(!bar->isVisible());
}

void TestCorpusFindings::cleanCorpusShowsNoNotice() {
    CorpusBuilder fixture(Greek, Czech);
    const OpenWindow window = openMainWindow(fixture.path());
    QVERIFY(window.window);
    QCOMPARE(checkReport(fixture.path()), QStringLiteral("0 errors, 0 warnings"));
    QSignalSpy checked(window.get(), &Skarnavoli::corpusChecked);
    QVERIFY(checked.wait());
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("findingsNotice")));
}

void TestCorpusFindings::checkRunsBesideTheWindow() {
    // A check that waits until the test lets it go, then finds a warning; the reload's check
    // finds nothing at once.
    CorpusBuilder fixture(Greek, Czech);
    const CorpusSource source = CorpusSource::files(true, fixture.path(), fixture.path());
    QSemaphore letGo;
    std::atomic<int> calls{0};
    std::atomic<bool> onWindowThread{false};
    const QThread* windowThread = QThread::currentThread();
    auto check = [&]() -> std::vector<Finding> {
        onWindowThread = onWindowThread || QThread::currentThread() == windowThread;
        if (++calls > 1)
            return {};
        letGo.tryAcquire(1, 10000);
        return {Finding{"Bgr", 3, Severity::Warning, "held back"}};
    };
    RecordingDialogs dialogs;
    Skarnavoli window(loadCorpus(source).corpus, true, check, dialogs, QString());
    window.setCorpusReload([&] { return loadCorpus(source).corpus; });
    window.resize(890, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy checked(&window, &Skarnavoli::corpusChecked);
    QTRY_COMPARE(calls.load(), 1);

    // While the first check reads, the window answers.
    const WindowScreen screen(window);
    screen.selectFragment(QStringLiteral("B_2"));
    QVERIFY(screen.greekPane->toPlainText().contains(QStringLiteral("(B_2, ")));
    // A reload checks again; the check of the texts read before no longer counts.
    QTest::keyClick(&window, Qt::Key_F5);
    QVERIFY(checked.wait());
    letGo.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(checked.size(), 1);
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("findingsNotice")));
    QCOMPARE(calls.load(), 2);
    QVERIFY(!onWindowThread);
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
    ModalDialogs().showFindings(nullptr, QStringLiteral("title"), QStringLiteral("text"),
                                {Finding{"Bcz", 3, Severity::Error, "one"}});
    QCOMPARE(detailed, QStringLiteral("Bcz:3: error: one\n1 error, 0 warnings"));
    QVERIFY(selectable);
}

QTEST_MAIN(TestCorpusFindings)
#include "tst_gui_corpusfindings.moc"
