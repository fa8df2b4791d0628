// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping the log, driven as a reader drives it: Save Log (Ctrl+S) writes it as plain text or
// as HTML, replacing the file whole, and says why it cannot; quitting after typing into the log
// asks whether to save, discard or cancel. What the program writes into the log itself is no
// note of the reader's and asks nothing.

#include "app/Dialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "windowsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// Makes the enum a type that QVariant can carry, so that addColumn and QFETCH can use it as a test
// column. The macro specialises a Qt template and therefore has to stand outside any namespace,
// before the first use.
Q_DECLARE_METATYPE(SaveOrDiscard)

namespace {

// The key stands in braces after its word. Key logos is in both blocks and rheo only in B_1, so
// listing rheo logs exactly one name.
const QByteArray Greek =
    CorpusBuilder::block("B_1", "logos{logos} rhei{rheo}") + CorpusBuilder::block("B_2", "logos{logos}");
// Same fragment names and keys as the Greek text, so a selected fragment is found in both variants
// and no error is mixed into these tests.
const QByteArray Czech =
    CorpusBuilder::block("B_1", "slovo{logos} plyne{rheo}") + CorpusBuilder::block("B_2", "slovo{logos}");

// The reader's note, typed at the end of the log.
void typeNote(const WindowScreen& screen, const QString& note) {
    screen.log->setFocus();
    // The program has already written its entries, so the cursor goes to the end first. The checks
    // on saved files rely on the note being the last thing in the log.
    screen.log->moveCursor(QTextCursor::End);
    // One key each, with its text: keyClicks knows only the keys of ASCII.
    for (const QChar character : note)
        QTest::sendKeyEvent(QTest::Click, screen.log, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Ctrl+S, pressed where the reader works.
void pressSave(const WindowScreen& screen) {
    // The key goes to the log itself and not to the window: the shortcut has to work while the
    // text has the focus.
    QTest::keyClick(screen.log, Qt::Key_S, Qt::ControlModifier);
}

} // namespace

// Each row opens its own window with recording dialogs. A test first sets the answers
// (savedFileName, saveOrDiscardAnswer), then presses keys, then reads which questions and warnings
// were recorded.
class TestLog : public QObject {
    Q_OBJECT
private slots:
    void init();

    void saveLog_data();
    void saveLog();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void quitAsksAfterTyping_data();
    void quitAsksAfterTyping();
    void onlyTypingCounts_data();
    void onlyTypingCounts();

private:
    // Built once and shared by the tests, which only hand its path to the window. What they write
    // goes to the directory in saved.
    CorpusBuilder fixture{Greek, Czech};
    // Where the log is saved: empty for each test.
    std::unique_ptr<QTemporaryDir> saved;
};

void TestLog::init() {
    // QTest calls this before every data row, not just once per function. Replacing the pointer
    // destroys the directory of the row before, and its files with it.
    saved = std::make_unique<QTemporaryDir>();
    QVERIFY(saved->isValid());
}

void TestLog::saveLog_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("html");
    QTest::newRow("log.txt: plain text") << u"log.txt"_s << false;
    QTest::newRow("notes: plain text, any other name") << u"notes"_s << false;
    QTest::newRow("log.html: HTML") << u"log.html"_s << true;
    QTest::newRow("LOG.HTML: HTML in capitals too") << u"LOG.HTML"_s << true;
}

// Saves a log made of two program entries and a note, checks the file byte by byte or read back,
// then checks what the window remembers of the save.
void TestLog::saveLog() {
    QFETCH(QString, fileName);
    QFETCH(bool, html);
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    screen.selectFragment(u"B_1"_s);
    // The listing ends its line after a space behind the last name, hence "B_1 \n" in the expected
    // text. The note follows on a line of its own without a line break after it.
    screen.listKey(u"rheo"_s);
    typeNote(screen, u"jak řeka"_s);
    const QString path = saved->filePath(fileName);
    // An older file of that name is replaced whole.
    writeFileBytes(path, QByteArray(10000, 'x'));
    // Stands for the reader's choice in the file dialog, so it has to be set before the shortcut
    // is pressed.
    opened.dialogs->savedFileName = path;

    pressSave(screen);
    QCOMPARE(opened.dialogs->saveQuestions.size(), 1);
    QCOMPARE(opened.dialogs->saveQuestions[0].parent, opened.get());
    QCOMPARE(opened.dialogs->saveQuestions[0].caption, u"Save Log"_s);
    QCOMPARE(opened.dialogs->saveQuestions[0].suggestedName, u"log.txt"_s);
    QCOMPARE(opened.dialogs->saveQuestions[0].filter, u"Plain text (*.txt);;HTML (*.html)"_s);
    QCOMPARE(opened.dialogs->warningBoxes.size(), 0);
    // The older file was longer than the new log, so a write that did not cut it off would leave
    // its x bytes at the end and fail the comparisons below.
    const QByteArray written = readFileBytes(path);
    if (html) {
        QVERIFY2(written.startsWith("<!DOCTYPE HTML"), written.left(100).constData());
        // The fragment name is still a link, and the page reads back as the log.
        QVERIFY2(written.contains("<a href=\"B_1\""), written.constData());
        // Reading the page into a document drops the markup, so this compares the text without
        // depending on how Qt styles the HTML.
        QTextDocument back;
        back.setHtml(QString::fromUtf8(written));
        QCOMPARE(back.toPlainText(), u"Fragment: B_1\nKey: rheo. Fragments: B_1 \njak řeka"_s);
    } else {
        // The bytes c5 99 are ř in UTF-8. The literal is split because the e after them is a hex
        // digit and would be read as part of the escape.
        QCOMPARE(written, "Fragment: B_1\nKey: rheo. Fragments: B_1 \njak \xc5\x99"
                          "eka");
    }
    // Exactly one file under the chosen name: no second one is left beside it by the saving.
    QCOMPARE(QDir(saved->path()).entryList(QDir::Files), QStringList{fileName});

    // Saved, the log asks nothing at Ctrl+Q; the next Save Log offers the same file.
    QTest::keyClick(screen.log, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(opened.dialogs->saveOrDiscardQuestions.size(), 0);
    QVERIFY(!opened->isVisible());
    // The second file dialog is answered with an empty name, as when it is cancelled; only the
    // name it suggests matters. The window is hidden by now but still exists, so its menu entry
    // can be triggered.
    opened.dialogs->savedFileName.clear();
    screen.menuEntry(u"Save &Log\u2026"_s)->trigger();
    QCOMPARE(opened.dialogs->saveQuestions.size(), 2);
    QCOMPARE(opened.dialogs->saveQuestions[1].suggestedName, path);
}

// The reasons are the system's English texts for ENOSPC, ENOENT and EISDIR. The first row needs
// the device /dev/full of Linux.
void TestLog::failedWriteSaysWhy_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("/dev/full: the device is full") << u"/dev/full"_s << u"No space left on device"_s;
    QTest::newRow("in a directory that does not exist")
        << u"missing/log.txt"_s << u"No such file or directory"_s;
    QTest::newRow("onto a directory") << u"."_s << u"Is a directory"_s;
}

void TestLog::failedWriteSaysWhy() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // QTemporaryDir::filePath takes relative names only, so the absolute path is used as it
    // stands. The name "." becomes the temporary directory itself.
    if (!path.startsWith(u'/'))
        path = saved->filePath(path);
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    typeNote(screen, u"note"_s);
    opened.dialogs->savedFileName = path;

    pressSave(screen);
    QCOMPARE(opened.dialogs->warningBoxes.size(), 1);
    QCOMPARE(opened.dialogs->warningBoxes[0].parent, opened.get());
    QCOMPARE(opened.dialogs->warningBoxes[0].title, u"Save Log"_s);
    // Both values go into one arg call, so a percent sign in the path could not be taken for a
    // place marker.
    QCOMPARE(opened.dialogs->warningBoxes[0].text, u"Could not save the log to %1: %2."_s.arg(path, reason));
    // Nothing half-written is left behind.
    QCOMPARE(QDir(saved->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Not saved, so quitting still asks.
    opened->close();
    QCOMPARE(opened.dialogs->saveOrDiscardQuestions.size(), 1);
}

void TestLog::quitAsksAfterTyping_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<SaveOrDiscard>("answer");
    // The file Save writes to: a name in the temporary directory, empty as when the reader
    // cancels the file dialog, or a path that cannot be written.
    QTest::addColumn<QString>("fileName");
    // closes tells whether the window is gone afterwards, written whether log.txt then exists in
    // the temporary directory.
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    QTest::newRow("Ctrl+Q, Save: saved and closed")
        << true << SaveOrDiscard::Save << u"log.txt"_s << true << true;
    QTest::newRow("Ctrl+Q, Discard: closed unsaved")
        << true << SaveOrDiscard::Discard << u"log.txt"_s << true << false;
    QTest::newRow("Ctrl+Q, Cancel: stays open")
        << true << SaveOrDiscard::Cancel << u"log.txt"_s << false << false;
    QTest::newRow("close, Save: saved and closed")
        << false << SaveOrDiscard::Save << u"log.txt"_s << true << true;
    QTest::newRow("close, Discard: closed unsaved")
        << false << SaveOrDiscard::Discard << u"log.txt"_s << true << false;
    QTest::newRow("close, Cancel: stays open")
        << false << SaveOrDiscard::Cancel << u"log.txt"_s << false << false;
    // An empty file name means that nothing was saved, so quitting is called off just as with
    // Cancel.
    QTest::newRow("close, Save, file dialog cancelled: stays open")
        << false << SaveOrDiscard::Save << QString() << false << false;
    QTest::newRow("Ctrl+Q, Save to a full device: stays open")
        << true << SaveOrDiscard::Save << u"/dev/full"_s << false << false;
}

void TestLog::quitAsksAfterTyping() {
    QFETCH(bool, byShortcut);
    QFETCH(SaveOrDiscard, answer);
    QFETCH(QString, fileName);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    screen.selectFragment(u"B_2"_s);
    typeNote(screen, u"to read again"_s);
    // An empty name stays empty, to act as the cancelled file dialog, and an absolute one is kept.
    // Other names are placed in the temporary directory.
    const QString path =
        fileName.isEmpty() || fileName.startsWith(u'/') ? fileName : saved->filePath(fileName);
    opened.dialogs->savedFileName = path;
    opened.dialogs->saveOrDiscardAnswer = answer;

    if (byShortcut)
        QTest::keyClick(screen.log, Qt::Key_Q, Qt::ControlModifier);
    else
        opened->close();
    // Exactly one question, whichever way the reader quits: a second one would mean that closing
    // asks again after the answer.
    QCOMPARE(opened.dialogs->saveOrDiscardQuestions.size(), 1);
    const RecordingDialogs::Box& question = opened.dialogs->saveOrDiscardQuestions[0];
    QCOMPARE(question.parent, opened.get());
    QCOMPARE(question.title, u"Save Log"_s);
    QCOMPARE(question.text,
             u"You have typed into the log since it was last saved. Save the log before quitting?"_s);
    // The file dialog follows only the answer Save; Discard and Cancel must not lead to it.
    QCOMPARE(opened.dialogs->saveQuestions.size(), answer == SaveOrDiscard::Save ? 1 : 0);
    QCOMPARE(!opened->isVisible(), closes);
    // Looks for the fixed name log.txt, so the rows with an empty name or /dev/full also show that
    // nothing was written there instead.
    QCOMPARE(QFile::exists(saved->filePath(u"log.txt"_s)), written);
    if (written)
        QCOMPARE(readFileBytes(path), "Fragment: B_2\nto read again");
    // The window left open still has the note.
    QVERIFY(screen.log->toPlainText().endsWith(u"to read again"_s));
}

// The column since holds steps separated by a comma and a space, done in that order. The word
// nothing matches no step and leaves the log as it was at the start.
void TestLog::onlyTypingCounts_data() {
    QTest::addColumn<QString>("since");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing done") << u"nothing"_s << false;
    QTest::newRow("selections and a key listing: the program's entries") << u"entries"_s << false;
    QTest::newRow("a note typed") << u"typed"_s << true;
    QTest::newRow("a note pasted") << u"pasted"_s << true;
    QTest::newRow("a note typed, then the program's entries after it") << u"typed, entries"_s << true;
    QTest::newRow("a note typed and saved, then the program's entries")
        << u"typed, saved, entries"_s << false;
    QTest::newRow("saved, then a note typed") << u"saved, typed"_s << true;
}

void TestLog::onlyTypingCounts() {
    QFETCH(QString, since);
    QFETCH(bool, asks);
    const OpenWindow opened = openMainWindow(fixture.path());
    QVERIFY(opened.window);
    const WindowScreen screen(*opened);
    opened.dialogs->savedFileName = saved->filePath(u"log.txt"_s);
    // Cancel keeps the window open whenever the question comes up, so at the end being visible and
    // having been asked go together.
    opened.dialogs->saveOrDiscardAnswer = SaveOrDiscard::Cancel;
    // For example "typed, saved, entries" gives three steps: the save clears what the note had
    // set, and the entries after it must not set it again.
    for (const QString& step : since.split(u", "_s)) {
        if (step == u"entries"_s) {
            screen.selectFragment(u"B_1"_s);
            screen.listKey(u"logos"_s);
            screen.selectFragment(u"B_2"_s);
        } else if (step == u"typed"_s) {
            typeNote(screen, u"note"_s);
        } else if (step == u"pasted"_s) {
            // Pasting changes the log without any typed character, so noticing key presses alone
            // would miss it.
            QApplication::clipboard()->setText(u"pasted note"_s);
            screen.log->setFocus();
            QTest::keySequence(screen.log, QKeySequence::Paste);
            QVERIFY(screen.log->toPlainText().contains(u"pasted note"_s));
        } else if (step == u"saved"_s) {
            pressSave(screen);
            // Makes sure that the save took place before the next step, since the rows with saved
            // in them mean nothing without it.
            QVERIFY(QFile::exists(opened.dialogs->savedFileName));
        }
    }
    // Guards against steps that had no effect: each row but the first must have left something in
    // the log.
    QVERIFY(!screen.log->toPlainText().isEmpty() || since == u"nothing"_s);
    QTest::keyClick(screen.log, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(opened.dialogs->saveOrDiscardQuestions.size(), asks ? 1 : 0);
    QCOMPARE(opened->isVisible(), asks);
}

QTEST_MAIN(TestLog)
#include "tst_gui_log.moc"
