// Launching the other author's instance: the program and arguments the window chooses, and
// a real detached start of the built program.

#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

struct Launch {
    QString program;
    QStringList arguments;
};

} // namespace

class TestLaunch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void buttonAndMenuLaunchOtherAuthor_data();
    void buttonAndMenuLaunchOtherAuthor();
    void detachedStartRunsProgram();

private:
    QTemporaryDir workingDirectory;
    Skarnavoli::InstanceStarter realStart;
};

void TestLaunch::initTestCase() {
    QVERIFY(workingDirectory.isValid());
    QDir::setCurrent(workingDirectory.path());
    qputenv("SKARNAVOLI_CORPUS_DIR", QFile::encodeName(testDataPath(u"mainwindow"_s)));
    realStart = Skarnavoli::startInstance;
}

void TestLaunch::cleanup() {
    Skarnavoli::startInstance = realStart;
}

void TestLaunch::buttonAndMenuLaunchOtherAuthor_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("otherAuthor");
    QTest::addColumn<QStringList>("launchArguments");
    QTest::newRow("first author starts --velmirodan")
        << QStringList{u"skarnavoli"_s} << u"Velmirodan"_s << QStringList{u"--velmirodan"_s};
    QTest::newRow("second author starts the default")
        << QStringList{u"skarnavoli"_s, u"--velmirodan"_s} << u"Dorvanteus"_s << QStringList();
}

void TestLaunch::buttonAndMenuLaunchOtherAuthor() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, otherAuthor);
    QFETCH(QStringList, launchArguments);
    QList<Launch> launches;
    Skarnavoli::startInstance = [&](const QString& program, const QStringList& arguments) {
        launches.append({program, arguments});
        return true;
    };
    Skarnavoli window(arguments);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QToolButton* button = nullptr;
    for (QToolButton* candidate : window.findChild<QToolBar*>()->findChildren<QToolButton*>())
        if (candidate->text() == otherAuthor)
            button = candidate;
    QVERIFY(button);
    // Every activation starts one more instance.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    window.menuBar()->actions().value(0)->menu()->actions().value(1)->trigger();

    QCOMPARE(launches.size(), 3);
    for (const Launch& launch : launches) {
        QCOMPARE(launch.program, QCoreApplication::applicationFilePath());
        QCOMPARE(launch.arguments, launchArguments);
    }
}

void TestLaunch::detachedStartRunsProgram() {
    // The dump ends the started program by itself; its standard error is this process's,
    // captured here, so what arrives shows that it ran to the end on its own.
    const ProcessResult attached =
        runProgram({u"--velmirodan"_s, u"--graph"_s}, workingDirectory.path(), testDataPath(u"mainwindow"_s));
    QCOMPARE(attached.exitCode, 0);
    QVERIFY(!attached.err.isEmpty());

    StderrCapture errors;
    QVERIFY(Skarnavoli::startInstance(QStringLiteral(SKARNAVOLI_PROGRAM), {u"--velmirodan"_s, u"--graph"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QByteArray::fromStdString(errors.text()), attached.err, 20000);
}

QTEST_MAIN(TestLaunch)
#include "tst_gui_launch.moc"
