// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The concordance window driven as a reader drives it: Ctrl+K, a key typed with Enter, the
// uses sorted by the word right of them, a double click into the panes, the Goes With listing
// and its log line, the plot's hover and click, copying and exporting the table, and the
// context menu of the key list.

#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/DispersionView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// pyr: B_1, B_2, B_3 (twice in the Greek); hydor goes with it in B_1 and B_2, gaia in B_3.
CorpusBuilder fixture() {
    // The first text is the Greek one and the second the Czech. B_1 has a second Greek line, so a
    // context can cross a line end, B_3 holds the key twice in one line, and B_4 has no pyr at all
    // and serves as the fragment that must stay out of its results.
    return CorpusBuilder(CorpusBuilder::block("B_1", "one fire{pyr} zeta\n2\talpha water{hydor}") +
                             CorpusBuilder::block("B_2", "two fire{pyr} alpha water{hydor}") +
                             CorpusBuilder::block("B_3", "three fire{pyr} mu earth{gaia} fire{pyr} beta") +
                             CorpusBuilder::block("B_4", "earth{gaia} water{hydor}"),
                         CorpusBuilder::block("B_1", "jedna ohen{pyr} zeta") +
                             CorpusBuilder::block("B_2", "dva ohen{pyr} alfa") +
                             CorpusBuilder::block("B_3", "tri ohen{pyr}") +
                             CorpusBuilder::block("B_4", "zeme{gaia}"));
}

// The concordance window of a main window and its widgets, found by kind and label.
struct ConcordanceScreen {
    // The parameter hides the member of the same name, so both members are set from the window
    // passed in. The widget pointers below stay null until open() has run, so the helpers that use
    // them may be called only after it.
    explicit ConcordanceScreen(Skarnavoli& main) : main(main), screen(main) {}

    // Opens the window by its shortcut and asks for key as a reader types it.
    void open(const QString& key) {
        QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
        window = main.findChild<ConcordanceWindow*>();
        QVERIFY(window && window->isVisible());
        // Two tables share one window, so they are told apart by object name; the plot and the
        // tabs are looked up by type alone.
        field = window->findChild<QLineEdit*>(u"concordanceKey"_s);
        uses = window->findChild<QTableWidget*>(u"concordanceUses"_s);
        keys = window->findChild<QTableWidget*>(u"concordanceKeys"_s);
        plot = window->findChild<DispersionView*>();
        tabs = window->findChild<QTabWidget*>();
        // Typed characters are added to what the field already holds, so it is emptied first.
        field->clear();
        QTest::keyClicks(field, key);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Finds a combo box by an entry it offers, matched exactly and with case. The first match
    // wins, so callers name an entry that marks out the box they want: R1 for sorting, Czech for
    // the variants, hydor for adding a key to the plot. Null when no box has the entry.
    QComboBox* comboWith(const QString& item) const {
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            if (combo->findText(item) >= 0)
                return combo;
        return nullptr;
    }
    // The ampersand of a keyboard mnemonic is dropped before comparing; the rest must match
    // exactly, the ellipsis character included.
    QPushButton* button(const QString& text) const {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text().remove(u'&') == text)
                return button;
        return nullptr;
    }
    // Each row of In Context as "fragment variant line | left | use | right".
    QStringList useRows() const {
        QStringList rows;
        // Rows are read in the order the table has at that moment, so the same call checks both
        // the first order and a sorted one. A use with nothing to its right leaves the row ending
        // in a bar and a space.
        for (int row = 0; row < uses->rowCount(); ++row)
            rows << uses->item(row, 0)->text() + u' ' + uses->item(row, 1)->text() + u' ' +
                        uses->item(row, 2)->text() + u" | "_s + uses->item(row, 3)->text() + u" | "_s +
                        uses->item(row, 4)->text() + u" | "_s + uses->item(row, 5)->text();
        return rows;
    }
    void doubleClick(QTableWidget* table, int row, int column) const {
        // The cell's rectangle is in viewport coordinates, so the cell is scrolled into view
        // first; otherwise the point could lie outside the visible part.
        table->scrollToItem(table->item(row, column));
        const QPoint at = table->visualItemRect(table->item(row, column)).center();
        // An item view accepts a double click only on the cell that was pressed last, so a single
        // click on the same point goes before it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Finds a row by its key, so that tests need not know how the list is sorted. Hidden rows are
    // searched too, which lets a test ask whether a filtered key is hidden; -1 means the key has
    // no row.
    int keyRow(const QString& key) const {
        for (int row = 0; row < keys->rowCount(); ++row)
            if (keys->item(row, 0)->text() == key)
                return row;
        return -1;
    }
    // The offscreen platform moves no pointer for QTest::mouseMove: the move is sent as the
    // window system would deliver it.
    void hover(const QPoint& point) const {
        QMouseEvent move(QEvent::MouseMove, point, plot->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the status can be read straight after
        // hover().
        QApplication::sendEvent(plot->viewport(), &move);
    }
    // Takes the first label on the third tab that has no buddy: a label with a buddy is the
    // caption of an input field, and the status line is not. Empty when there is no such label.
    QString plotStatus() const {
        for (QLabel* label : tabs->widget(2)->findChildren<QLabel*>())
            if (!label->buddy())
                return label->text();
        return QString();
    }

    Skarnavoli& main;
    WindowScreen screen;
    ConcordanceWindow* window = nullptr;
    QLineEdit* field = nullptr;
    QTableWidget* uses = nullptr;
    QTableWidget* keys = nullptr;
    DispersionView* plot = nullptr;
    QTabWidget* tabs = nullptr;
};

} // namespace

// Each test builds its own corpus and main window, so none relies on what another left behind. Qt
// Test runs a slot ending in _data first and then calls the slot of the same name once per row.
class TestConcordanceWindow final : public QObject {
    Q_OBJECT
private slots:
    void sortsByTheWordRightOfTheUse();
    void contextWidthAndVariants();
    void doubleClickShowsTheUseInThePanes();
    void goesWithListsFragmentsOfBothKeys();
    void plotHoverAndClick();
    void savePicture_data();
    void savePicture();
    void copyAndExport_data();
    void copyAndExport();
    void exportFailureSaysWhy_data();
    void exportFailureSaysWhy();
    void unknownKeySaysWhatIsNear();
    void contextMenusOpenTheConcordance();
};

void TestConcordanceWindow::sortsByTheWordRightOfTheUse() {
    // The corpus is declared before the window opened on its path, so it is destroyed after it.
    // The other tests keep the same order.
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    QCOMPARE(concordance.window->windowTitle(), u"Concordance of pyr"_s);
    // Before any sorting the rows follow the fragments, Greek before Czech. The two uses in B_3
    // get a row each, with the other "fire" shown as plain context, and a slash marks the line end
    // crossed in B_1. B_4 gives no row.
    QCOMPARE(
        concordance.useRows(),
        (QStringList{u"B_1 gr 1 | one | fire | zeta / alpha water"_s, u"B_1 cz 1 | jedna | ohen | zeta"_s,
                     u"B_2 gr 1 | two | fire | alpha water"_s, u"B_2 cz 1 | dva | ohen | alfa"_s,
                     u"B_3 gr 1 | three | fire | mu earth fire beta"_s,
                     u"B_3 gr 1 | three fire mu earth | fire | beta"_s, u"B_3 cz 1 | tri | ohen | "_s}));
    // Chosen by typing in the sort box, as a reader picks from a list by keyboard.
    QComboBox* sortBy = concordance.comboWith(u"R1"_s);
    QVERIFY(sortBy);
    sortBy->setFocus();
    // The words to sort by are, in order: nothing, alfa, alpha, beta, mu, zeta, zeta. The two zeta
    // rows both come from B_1 and must stay Greek before Czech.
    QTest::keyClicks(sortBy, u"R1"_s);
    QCOMPARE(sortBy->currentText(), u"R1"_s);
    // Nothing right of the use first; rows with the same word keep fragment order.
    QCOMPARE(concordance.useRows(),
             (QStringList{
                 u"B_3 cz 1 | tri | ohen | "_s, u"B_2 cz 1 | dva | ohen | alfa"_s,
                 u"B_2 gr 1 | two | fire | alpha water"_s, u"B_3 gr 1 | three fire mu earth | fire | beta"_s,
                 u"B_3 gr 1 | three | fire | mu earth fire beta"_s,
                 u"B_1 gr 1 | one | fire | zeta / alpha water"_s, u"B_1 cz 1 | jedna | ohen | zeta"_s}));
}

void TestConcordanceWindow::contextWidthAndVariants() {
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    QSpinBox* width = concordance.tabs->widget(0)->findChild<QSpinBox*>();
    QCOMPARE(width->value(), 5);
    // The old 5 is selected so that the typed 1 replaces it rather than joining it as a second
    // digit.
    width->selectAll();
    QTest::keyClicks(width, u"1"_s);
    // The box is recognised by its Czech entry and then set to Greek, which drops the three Czech
    // rows.
    QComboBox* variants = concordance.comboWith(u"Czech"_s);
    variants->setCurrentIndex(variants->findText(u"Greek"_s));
    // One word is left on each side: the right of B_1 shrinks from "zeta / alpha water" to "zeta",
    // and the left of the second use in B_3 from "three fire mu earth" to "earth".
    QCOMPARE(concordance.useRows(),
             (QStringList{u"B_1 gr 1 | one | fire | zeta"_s, u"B_2 gr 1 | two | fire | alpha"_s,
                          u"B_3 gr 1 | three | fire | mu"_s, u"B_3 gr 1 | earth | fire | beta"_s}));
}

void TestConcordanceWindow::doubleClickShowsTheUseInThePanes() {
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    // In the unsorted table rows 0 and 1 are B_1, 2 and 3 are B_2 in Greek and Czech, and 4 and 5
    // are the two Greek uses in B_3. Column 4 holds the use itself.
    concordance.open(u"pyr"_s);
    // The second use in B_3: the highlight is on that word, not on the first "fire".
    concordance.doubleClick(concordance.uses, 5, 4);
    WFragment* pane = concordance.screen.greekPane;
    QCOMPARE(QString::fromStdString(pane->fragmentName), u"B_3"_s);
    const QList<QTextEdit::ExtraSelection> highlights = pane->extraSelections();
    // Exactly one highlight: the other "fire" in the fragment must not be lit as well.
    QCOMPARE(highlights.size(), 1);
    const QString text = pane->toPlainText();
    QCOMPARE(highlights.front().cursor.selectedText(), u"fire"_s);
    // Both uses read "fire", so only the position tells them apart. The inner search finds the
    // first one, and the outer search starts one character past it to reach the second.
    QCOMPARE(highlights.front().cursor.selectionStart(),
             text.indexOf(u"fire"_s, text.indexOf(u"fire"_s) + 1));
    // A Czech use lights its word in the Czech pane.
    concordance.doubleClick(concordance.uses, 3, 4);
    QCOMPARE(QString::fromStdString(concordance.screen.czechPane->fragmentName), u"B_2"_s);
    // value(0) yields an empty selection when nothing is highlighted, so the comparison fails
    // instead of reading past the end of the list.
    QCOMPARE(concordance.screen.czechPane->extraSelections().value(0).cursor.selectedText(), u"ohen"_s);
}

void TestConcordanceWindow::goesWithListsFragmentsOfBothKeys() {
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    concordance.tabs->setCurrentIndex(1);
    // N = 4, f(pyr) = 3: hydor 2 of 3 (expected 2.25, fewer), gaia 1 of 2 (expected 1.50).
    QCOMPARE(concordance.keys->rowCount(), 2);
    const int hydor = concordance.keyRow(u"hydor"_s);
    QVERIFY(hydor >= 0);
    QCOMPARE(concordance.keys->item(hydor, 1)->text(), u"2"_s);
    // The expected count is f(pyr) times f(hydor) over N: hydor is in B_1, B_2 and B_4, so 3 * 3 /
    // 4 = 2.25.
    QCOMPARE(concordance.keys->item(hydor, 3)->text(), u"2.25"_s);
    // Two shared fragments are fewer than the 2.25 expected, so the score carries a minus sign.
    QVERIFY(concordance.keys->item(hydor, 4)->text().startsWith(u'-'));
    concordance.doubleClick(concordance.keys, hydor, 0);
    // Only the end of the log is compared, so earlier lines do not matter; the whole log is
    // printed on failure.
    QVERIFY2(concordance.screen.log->toPlainText().endsWith(u"Keys: pyr + hydor. Fragments: B_1 B_2 \n"_s),
             qPrintable(concordance.screen.log->toPlainText()));
    QCOMPARE(concordance.screen.windowNames(), (QStringList{u"B_1"_s, u"B_2"_s}));

    // A minimum of 2 together hides gaia.
    QSpinBox* minimum = concordance.tabs->widget(1)->findChild<QSpinBox*>();
    // gaia shares only B_3 with pyr and falls below the minimum, while hydor with exactly 2 stays,
    // so the limit is inclusive. Rows are hidden and not removed, which is why the row number
    // found for hydor still holds.
    minimum->setValue(2);
    QVERIFY(concordance.keys->isRowHidden(concordance.keyRow(u"gaia"_s)));
    QVERIFY(!concordance.keys->isRowHidden(hydor));
}

void TestConcordanceWindow::plotHoverAndClick() {
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    concordance.tabs->setCurrentIndex(2);
    // The marks are addressed by pixel, so the window is waited for before their positions are
    // asked.
    QVERIFY(QTest::qWaitForWindowExposed(concordance.window));
    // Both variants count: two Greek uses and one Czech in B_3.
    const QPoint b3 = concordance.plot->markPosition(0, "B_3");
    // A null point means that the key has no mark for that fragment, as is checked for B_4 below.
    QVERIFY(!b3.isNull());
    concordance.hover(b3);
    QCOMPARE(concordance.plotStatus(), u"B_3: 3 uses of pyr"_s);
    QVERIFY(concordance.plot->markPosition(0, "B_4").isNull());
    QTest::mouseClick(concordance.plot->viewport(), Qt::LeftButton, Qt::NoModifier, b3);
    QCOMPARE(QString::fromStdString(concordance.screen.greekPane->fragmentName), u"B_3"_s);

    // A key added gets a row of its own.
    QComboBox* add = concordance.comboWith(u"hydor"_s);
    QVERIFY(add);
    add->setCurrentIndex(add->findText(u"gaia"_s));
    // The key is plotted after the button is pressed; the new row goes below the first, so gaia
    // has index 1.
    QTest::mouseClick(concordance.button(u"Add"_s), Qt::LeftButton);
    QCOMPARE(concordance.plot->keys(), (std::vector<std::string>{"pyr", "gaia"}));
    concordance.hover(concordance.plot->markPosition(1, "B_3"));
    // In B_3 gaia stands only in the Greek, which also checks the singular "use". B_4 has it once
    // in each variant, hence 2 uses.
    QCOMPARE(concordance.plotStatus(), u"B_3: 1 use of gaia"_s);
    concordance.hover(concordance.plot->markPosition(1, "B_4"));
    QCOMPARE(concordance.plotStatus(), u"B_4: 2 uses of gaia"_s);
}

// An empty "begins" means that no file may appear. DIR in the expected message is replaced during
// the test, because the temporary directory has no fixed name.
void TestConcordanceWindow::savePicture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("begins");
    QTest::addColumn<QString>("said");

    QTest::newRow("SVG, with the key's name in it")
        << u"plot.svg"_s << QByteArray("<?xml") << u"Picture saved to DIR/plot.svg."_s;
    // The hexadecimal escape ends at the P, which is not a hexadecimal digit, so the bytes are
    // 0x89 followed by the letters PNG.
    QTest::newRow("PNG") << u"plot.png"_s << QByteArray("\x89PNG") << u"Picture saved to DIR/plot.png."_s;
    QTest::newRow("another extension: nothing written")
        << u"plot.txt"_s << QByteArray()
        << u"Could not save the picture to DIR/plot.txt: the name must end in .svg or .png."_s;
}

void TestConcordanceWindow::savePicture() {
    QFETCH(QString, file);
    QFETCH(QByteArray, begins);
    QFETCH(QString, said);
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    concordance.tabs->setCurrentIndex(2);
    QTemporaryDir directory;
    // The answer to the file dialog is set before the click, since the click is what asks for it.
    main.dialogs->savedFileName = directory.filePath(file);
    QTest::mouseClick(concordance.button(u"Save Picture…"_s), Qt::LeftButton);
    // The suggested name ends in .svg in all rows, whatever name is then chosen.
    QCOMPARE(main.dialogs->saveQuestions.value(0).suggestedName, u"pyr-dispersion.svg"_s);
    QCOMPARE(concordance.plotStatus(), QString(said).replace(u"DIR"_s, directory.path()));
    const QByteArray written = readFileBytes(directory.filePath(file));
    if (begins.isEmpty()) {
        QVERIFY(!QFile::exists(directory.filePath(file)));
    } else {
        QVERIFY(written.startsWith(begins));
        // The key must appear as text in the SVG, and the closing tag shows that the file was
        // written to its end.
        if (file.endsWith(u".svg"_s))
            QVERIFY(written.contains(">pyr<") && written.contains("</svg>"));
    }
}

// The extension of the chosen name picks the format: tabs without a header for .tsv, commas under
// a header line for .csv. No field in these rows contains a comma or a quote, so quoting is not
// exercised here.
void TestConcordanceWindow::copyAndExport_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("TSV: the command line's lines")
        << u"uses.tsv"_s
        << QByteArray("B_1\tgr\t1\tone\tfire\tzeta / alpha water\n"
                      "B_2\tgr\t1\ttwo\tfire\talpha water\n"
                      "B_3\tgr\t1\tthree\tfire\tmu earth fire beta\n"
                      "B_3\tgr\t1\tthree fire mu earth\tfire\tbeta\n");
    QTest::newRow("CSV: a header, the fields") << u"uses.csv"_s
                                               << QByteArray("fragment,variant,line,left,use,right\n"
                                                             "B_1,gr,1,one,fire,zeta / alpha water\n"
                                                             "B_2,gr,1,two,fire,alpha water\n"
                                                             "B_3,gr,1,three,fire,mu earth fire beta\n"
                                                             "B_3,gr,1,three fire mu earth,fire,beta\n");
}

void TestConcordanceWindow::copyAndExport() {
    QFETCH(QString, file);
    QFETCH(QByteArray, written);
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    QComboBox* variants = concordance.comboWith(u"Czech"_s);
    variants->setCurrentIndex(variants->findText(u"Greek"_s));
    // The table shown is exported: the Greek rows only.
    QTemporaryDir directory;
    main.dialogs->savedFileName = directory.filePath(file);
    QTest::mouseClick(concordance.button(u"Export…"_s), Qt::LeftButton);
    // One click asks for a file name once.
    QCOMPARE(main.dialogs->saveQuestions.size(), 1);
    QCOMPARE(main.dialogs->saveQuestions.front().suggestedName, u"pyr-concordance.tsv"_s);
    // The bytes are compared whole, so the order of the rows, the separators and the final line
    // end all count.
    QCOMPARE(readFileBytes(directory.filePath(file)), written);

    // Copy takes the selected rows.
    concordance.uses->selectRow(1);
    QTest::mouseClick(concordance.button(u"Copy"_s), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), u"B_2\tgr\t1\ttwo\tfire\talpha water\n"_s);
}

void TestConcordanceWindow::exportFailureSaysWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // full.tsv is a link to /dev/full, a device on which writing fails for lack of space, so the
    // failure comes while writing and not from a bad path.
    QTest::newRow("a full device") << u"full.tsv"_s << u"No space left on device"_s;
    // The subdirectory is never created, so here the path itself cannot be opened.
    QTest::newRow("a missing directory") << u"missing/uses.tsv"_s << u"No such file or directory"_s;
}

// The status line names the system's reason, and the link to the device stays a link.
void TestConcordanceWindow::exportFailureSaysWhy() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    concordance.open(u"pyr"_s);
    QTemporaryDir directory;
    // The link is made for both rows of data, so the check of the directory's contents below is
    // the same for each.
    QVERIFY(QFile::link(u"/dev/full"_s, directory.filePath(u"full.tsv"_s)));
    const QString path = directory.filePath(file);
    main.dialogs->savedFileName = path;
    QTest::mouseClick(concordance.button(u"Export…"_s), Qt::LeftButton);
    // Both values go in through one arg() call, so a percent sign in the path cannot be taken for
    // a place marker.
    const QString said = u"Could not export the concordance to %1: %2."_s.arg(path, reason);
    const QList<QLabel*> labels = concordance.window->findChildren<QLabel*>();
    QVERIFY2(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == said; }),
             qPrintable(said));
    // QDir::System is needed for the listing to include a link to a device. With full.tsv as the
    // only entry, neither a leftover temporary file nor a new "missing" directory is there.
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{u"full.tsv"_s});
    // An export that replaced its target with a new file would turn the link into an ordinary
    // file.
    QVERIFY(QFileInfo(directory.filePath(u"full.tsv"_s)).isSymLink());
}

void TestConcordanceWindow::unknownKeySaysWhatIsNear() {
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    ConcordanceScreen concordance(*main);
    // pyx differs from pyr in its last letter only, so pyr is the near key to be offered.
    concordance.open(u"pyx"_s);
    const QList<QLabel*> labels = concordance.window->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel* label) { return label->text() == u"No key pyx. Did you mean: pyr"_s; }));
    QCOMPARE(concordance.uses->rowCount(), 0);
}

namespace {

// Chooses the entry text in the context menu that opens next (the menu runs its own loop) and
// says whether it was there.
std::shared_ptr<bool> chooseInNextMenu(const QString& text) {
    // The flag is shared because the timer's function runs after this one has returned; caller and
    // function each hold a reference to it.
    auto chosen = std::make_shared<bool>(false);
    // A zero timer fires once an event loop runs, and that is the menu's own loop. This must
    // therefore be called before the menu is opened, since opening it blocks the test.
    QTimer::singleShot(0, [chosen, text] {
        // If no menu is open at that moment the flag stays false and the caller's check fails.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                *chosen = true;
                action->trigger();
            }
        // Closing the menu ends its loop and lets the blocked test go on, also when the entry was
        // not found.
        menu->close();
    });
    return chosen;
}

} // namespace

// Works on the main window's widgets directly, because the concordance must be opened here by the
// menus and not by Ctrl+K.
void TestConcordanceWindow::contextMenusOpenTheConcordance() {
    CorpusBuilder texts = fixture();
    OpenWindow main = openMainWindow(texts.path());
    WindowScreen screen(*main);

    // The key list: the item under the pointer.
    QListWidgetItem* item = screen.keyList->findItems(u"hydor"_s, Qt::MatchExactly).value(0);
    QVERIFY(item);
    std::shared_ptr<bool> chosen = chooseInNextMenu(u"Concordance of hydor"_s);
    // The signal is emitted by hand with the position of the item. The call returns after the menu
    // has closed, so the flag can be checked at once.
    emit screen.keyList->customContextMenuRequested(screen.keyList->visualItemRect(item).center());
    QVERIFY(*chosen);
    auto* window = main->findChild<ConcordanceWindow*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->key(), u"hydor"_s);

    // A keyword link in a pane: the right button over the word.
    screen.selectFragment(u"B_3"_s);
    WFragment* pane = screen.greekPane;
    QTextCursor earth = pane->document()->find(u"earth"_s);
    QVERIFY(!earth.isNull());
    QTextCursor inside(pane->document());
    // Two characters into "earth" the cursor lies inside the word, so the point taken from it
    // falls on the link and not at its edge.
    inside.setPosition(earth.selectionStart() + 2);
    const QPoint onLink = pane->cursorRect(inside).center();
    // The link carries the key and not the word shown: "earth" leads to gaia.
    QCOMPARE(pane->anchorAt(onLink), u"gaia"_s);
    chosen = chooseInNextMenu(u"Concordance of gaia"_s);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, onLink, pane->viewport()->mapToGlobal(onLink));
    QApplication::sendEvent(pane->viewport(), &rightClick);
    QVERIFY(*chosen);
    // The window found earlier is asked again: the second request changes the key of the window
    // already open.
    QCOMPARE(window->key(), u"gaia"_s);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestConcordanceWindow)
#include "tst_gui_concordance.moc"
