// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Launching the other author's instance: the program and arguments the window chooses, and
// a real detached start of the built program.

#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "windowsupport.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestLaunch : public QObject {
    Q_OBJECT
private slots:
    void buttonAndMenuLaunchOtherAuthor_data();
    void buttonAndMenuLaunchOtherAuthor();
    void detachedStartRunsProgram();
};

void TestLaunch::buttonAndMenuLaunchOtherAuthor_data() {
    QTest::addColumn<bool>("firstAuthor");
    QTest::addColumn<QString>("otherAuthor");
    QTest::addColumn<QStringList>("launchArguments");
    QTest::newRow("first author starts --velmirodan")
        << true << u"Velmirodan"_s << QStringList{u"--velmirodan"_s};
    QTest::newRow("second author starts the default") << false << u"Dorvanteus"_s << QStringList();
}

void TestLaunch::buttonAndMenuLaunchOtherAuthor() {
    QFETCH(bool, firstAuthor);
    QFETCH(QString, otherAuthor);
    QFETCH(QStringList, launchArguments);
    const OpenWindow window = openMainWindow(testDataPath(u"mainwindow"_s), firstAuthor);
    const WindowScreen screen(*window);

    QToolButton* button = screen.button(otherAuthor);
    QVERIFY(button);
    QCOMPARE(button, screen.launchButton());
    // Every activation starts one more instance.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    screen.menuEntry(u"&Launch "_s + otherAuthor + u" Fragments"_s)->trigger();

    QCOMPARE(window.dialogs->starts.size(), 3);
    for (const RecordingDialogs::Start& start : window.dialogs->starts) {
        QCOMPARE(start.program, QCoreApplication::applicationFilePath());
        QCOMPARE(start.arguments, launchArguments);
    }
}

void TestLaunch::detachedStartRunsProgram() {
    // The dump ends the started program by itself; its standard error is this process's,
    // captured here, so what arrives shows that it ran to the end on its own.
    // The detached program runs in this process's working directory and environment; the one
    // run to compare with is given the same.
    const ProcessResult attached = runProgram({u"--velmirodan"_s, u"--graph"_s}, QDir::currentPath(),
                                              qEnvironmentVariable("SKARNAVOLI_CORPUS_DIR"));
    QCOMPARE(attached.exitCode, 0);
    QVERIFY(!attached.err.isEmpty());

    StderrCapture errors;
    ModalDialogs dialogs;
    QVERIFY(dialogs.startDetached(programPath(), {u"--velmirodan"_s, u"--graph"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QByteArray::fromStdString(errors.text()), attached.err, 20000);
}

QTEST_MAIN(TestLaunch)
#include "tst_gui_launch.moc"
