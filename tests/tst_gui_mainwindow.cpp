// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a reader drives it: list selections, clicks on links in the
// panes and in fragment windows, tool-bar buttons, menu entries and resizes, checked
// against what the reader sees.
//
// The corpus is the small fixture in data/mainwindow: fragments B_1 to B_6 and B_10 in that
// order, Greek words in the Greek text and Latin ones in the Czech text, which lacks B_5.
// Keys: thelka in every fragment but B_6, psalos only in B_1, morun in B_1 and B_3, dis twice
// in B_2 and once in B_3.

#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidgetAction>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The size most tests start from. The expected coordinates rest on it: at 700 high the log, which
// ends at 690, still fits and the window grid has three rows.
const int InitialWidth = 890;
const int InitialHeight = 700;

// Names and positions as QTest prints them on a mismatch.
using Positions = QList<QPoint>;

// Objects given to deleteLater go only when their event is handled, and a test function does not
// return to the event loop in between. This handles those events at once, so that a QPointer shows
// whether a window is really gone.
void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A point inside the first character of the text at position in the view's viewport.
QPoint pointAt(QTextEdit* view, int position) {
    // Works on a cursor of its own, so the cursor the reader sees in the view does not move.
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    const QRect before = view->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = view->cursorRect(cursor);
    // The point is midway between the cursor places before and after the character: with 20 and 28
    // it is x 24. When the next place is on another line, its x is of no use and the point is
    // taken 2 pixels right of the start.
    const int right = after.top() == before.top() ? after.left() : before.left() + 4;
    return QPoint((before.left() + right) / 2, before.center().y());
}

// Where the first link to target is drawn, taken from the document's layout.
QPoint linkPoint(QTextEdit* view, const QString& target) {
    // Goes through the runs of equal format in each block and compares the whole link target, so
    // B_1 does not match a link to B_10. The first match in document order counts.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == target)
                return pointAt(view, it.fragment().position());
    // Outside every view, so clickAt fails the test for a link that is not there instead of
    // clicking somewhere else.
    return QPoint(-1, -1);
}

QPoint textPoint(QTextEdit* view, const QString& text) {
    // Finds the first occurrence from the start of the document, without regard to case.
    const QTextCursor found = view->document()->find(text);
    return found.isNull() ? QPoint(-1, -1) : pointAt(view, found.selectionStart());
}

void clickAt(QTextEdit* view, const QPoint& point, Qt::MouseButton button = Qt::LeftButton) {
    // Catches the (-1, -1) of a text or link not found. A failed check leaves only this helper;
    // the calling test goes on but is already marked as failed.
    QVERIFY(view->rect().contains(point));
    // A QTextEdit gets its mouse events through the viewport, and the points are in the viewport's
    // coordinates.
    QTest::mouseClick(view->viewport(), button, {}, point);
}

void clickLink(QTextEdit* view, const QString& target) {
    clickAt(view, linkPoint(view, target));
}

WFragment* windowNamed(const WindowScreen& screen, const QString& name) {
    // Looks through the open fragment windows only; the two panes do not count, even when they
    // show a fragment of that name.
    for (WFragment* view : screen.fragmentWindows())
        if (QString::fromStdString(view->fragmentName) == name)
            return view;
    return nullptr;
}

// "gr" when the view shows Greek letters, "cz" when it shows text without any.
QString variantShown(const QTextEdit* view) {
    // The two Unicode blocks of Greek: the basic letters and the extended block with the accents
    // and breathings of ancient Greek. One letter from either is enough.
    static const QRegularExpression greekLetter(u"[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]"_s);
    const QString text = view->toPlainText();
    // An empty view gives neither name, so it cannot pass for the Czech variant.
    if (text.isEmpty())
        return QString();
    return text.contains(greekLetter) ? u"gr"_s : u"cz"_s;
}

QStringList variantsShown(const QList<WFragment*>& views) {
    QStringList variants;
    for (const WFragment* view : views)
        variants << variantShown(view);
    return variants;
}

qreal pointSizeAtStart(const QTextEdit* view) {
    // charFormat describes the character before the cursor, so position 1 reads the first
    // character of the text. The view must not be empty.
    QTextCursor cursor(view->document());
    cursor.setPosition(1);
    return cursor.charFormat().fontPointSize();
}

QColor colourAt(const QTextEdit* view, int position) {
    QTextCursor cursor(view->document());
    // One further on, because the format belongs to the character before the cursor: position 0
    // asks for the colour of the first character.
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// The texts behind a highlight in view.
QStringList highlighted(const QTextEdit* view) {
    // Extra selections lie over the view and are no part of its document. A word that is marked
    // twice appears twice in the list.
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : view->extraSelections())
        texts << selection.cursor.selectedText();
    return texts;
}

// The link targets of the log, in order, each with its colour.
QStringList logLinks(const QTextEdit* log) {
    // Links in dark red are listed by their target alone, others as for example "B_1 in #0000ff".
    // A test that expects bare names therefore checks the colour as well.
    QStringList links;
    for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                links << format.anchorHref() + (format.foreground().color() == QColor(Qt::darkRed)
                                                    ? QString()
                                                    : u" in "_s + format.foreground().color().name());
        }
    return links;
}

// Whether the whole of widget is in view in the reading area.
bool wholeInView(const WindowScreen& screen, const QWidget* widget) {
    // Partly visible is not enough: the widget's whole rectangle, in the viewport's coordinates,
    // has to lie inside the viewport.
    const QRect inViewport(widget->mapTo(screen.area->viewport(), QPoint(0, 0)), widget->size());
    return screen.area->viewport()->rect().contains(inViewport);
}

int weightAtStart(const QTextEdit* view) {
    // Position 1 again, for the weight of the first character.
    QTextCursor cursor(view->document());
    cursor.setPosition(1);
    return cursor.charFormat().fontWeight();
}

} // namespace

// Every test opens a window of its own, so lists, history and log start afresh. What the tests
// share is the configuration directory, which cleanup empties after each of them.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void startsWithListsFilledAndPanesEmpty();
    void keyListInCodeUnitOrder_data();
    void keyListInCodeUnitOrder();
    void toolBarAndMenu_data();
    void toolBarAndMenu();
    void layout_data();
    void layout();
    void keysButtonHidesKeyListAndMovesPanes();

    void selectingFragmentShowsBothVariantsAndLogsIt();
    void fragmentWithoutTranslationSaysSo();
    void keyListing_data();
    void keyListing();
    void fragmentWindowGrid_data();
    void fragmentWindowGrid();
    void clicksInPanes_data();
    void clicksInPanes();
    void linksInFragmentWindows();
    void graphView_data();
    void graphView();
    void czRerunsLastListingInOtherVariant();
    void fontControlsReachPanesAndWindowsNotLog();

    void preferencesShowRunningAuthorsConfiguration_data();
    void preferencesShowRunningAuthorsConfiguration();
    void preferencesWithoutAReadableFile();
    void aboutBox();
    void quitShortcutClosesWindow();

    void readingAreaAtDefaultSizeAsBefore();
    void listingBeyondTheWindowScrolls();
    void smallWindowReachesEveryPane();
    void shiftWheelScrollsSideways();
    void escapeClosesListing();
    void listedKeyHighlighted();
    void logKeepsOrderWhereverTheCursor();
    void fragmentNamesInLogAreLinks();
    void copyWithCitationFromPanes_data();
    void copyWithCitationFromPanes();
    void preferencesShowPlainText();
    void checkedButtonsLookPressed();

private:
    OpenWindow openWindow(bool secondAuthor = false, int height = InitialHeight);

    // The window looks for its configuration files here, so the tests decide whether such a file
    // exists and what it holds.
    QTemporaryDir configurationDirectory;
};

OpenWindow TestMainWindow::openWindow(bool secondAuthor, int height) {
    // The parameter is turned round: openMainWindow asks whether this is the first author, the
    // tests name the second one as the exception.
    return openMainWindow(testDataPath(u"mainwindow"_s), configurationDirectory.path(), !secondAuthor,
                          QSize(InitialWidth, height));
}

void TestMainWindow::initTestCase() {
    QVERIFY(configurationDirectory.isValid());
}

// Runs after every test and every data row, a failed one too, so that a configuration file written
// by one test does not reach the window of the next. Removing a file that is not there does no
// harm.
void TestMainWindow::cleanup() {
    QFile::remove(configurationDirectory.filePath(u"fragments_config"_s));
    QFile::remove(configurationDirectory.filePath(u"velmirodan_fragments_config"_s));
}

// Keys are listed by their code units, case-sensitive, as the list sorts what is added later.
void TestMainWindow::keyListInCodeUnitOrder_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("listed");
    // Capitals come before small letters, and the underscore lies between the two, so Zeta_ is
    // listed before alpha. A key that begins another one, like zeta and zeta2, comes first.
    QTest::newRow("ASCII keys") << QByteArray("1\tlogos{thelka} hydor{Zeta} nous{alpha} pyr{Beta} ge{zeta} "
                                              "aer{zeta2} on{Zeta_}")
                                << QStringList{u"Beta"_s,   u"Zeta"_s, u"Zeta_"_s, u"alpha"_s,
                                               u"thelka"_s, u"zeta"_s, u"zeta2"_s};
    // U+FF21 comes after U+1D400 by code points, before it by UTF-16 code units.
    QTest::newRow("keys beyond ASCII")
        << QByteArray("1\tlogos{thelka} hydor{Zeta} aion{\xc3\xa9"
                      "benos} nous{alpha} pyr{Beta} ge{zeta} "
                      "aer{\xef\xbc\xa1} on{\xf0\x9d\x90\x80}")
        << QStringList{u"Beta"_s, u"Zeta"_s,        u"alpha"_s,      u"thelka"_s,
                       u"zeta"_s, u"\u00e9benos"_s, u"\U0001D400"_s, u"\uFF21"_s};
}

// In UTF-16 U+1D400 is stored as the pair D835 DC00, and D835 is less than FF21. An order by code
// points or by UTF-8 bytes would swap the last two keys of the second row.
void TestMainWindow::keyListInCodeUnitOrder() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, listed);
    CorpusBuilder files(CorpusBuilder::block("B_1", line));
    const OpenWindow opened = openMainWindow(files.path());
    QVERIFY(opened.window);
    WindowScreen screen(*opened);
    QStringList keys;
    for (int i = 0; i < screen.keyList->count(); ++i)
        keys << screen.keyList->item(i)->text();
    QCOMPARE(keys, listed);
}

void TestMainWindow::startsWithListsFilledAndPanesEmpty() {
    auto window = openWindow();
    WindowScreen screen(*window);

    QCOMPARE(window->windowTitle(), u"Skarnavoli 0.4"_s);
    QStringList fragments;
    for (int i = 0; i < screen.fragmentList->count(); ++i)
        fragments << screen.fragmentList->item(i)->text();
    // Corpus order, neither numeric nor byte-wise sorted.
    QCOMPARE(fragments, QStringList({u"B_1"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s, u"B_6"_s, u"B_10"_s}));
    // The keys come out sorted, unlike the fragments, which stay in the order of the corpus.
    QStringList keys;
    for (int i = 0; i < screen.keyList->count(); ++i)
        keys << screen.keyList->item(i)->text();
    // Registered as psalos, thelka, morun, dis.
    QCOMPARE(keys, QStringList({u"dis"_s, u"morun"_s, u"psalos"_s, u"thelka"_s}));
    QVERIFY(screen.fragmentList->selectedItems().isEmpty());
    QVERIFY(screen.keyList->selectedItems().isEmpty());

    QVERIFY(screen.greekPane->toPlainText().isEmpty());
    QVERIFY(screen.czechPane->toPlainText().isEmpty());
    QVERIFY(screen.log->toPlainText().isEmpty());
    QVERIFY(screen.greekPane->isReadOnly());
    // The panes are for reading only, while the log takes the reader's own notes.
    QVERIFY(!screen.log->isReadOnly());
    QCOMPARE(screen.history->count(), 0);
    // The Greek pane has the focus from the start, so keys pressed before any click go there.
    QCOMPARE(window->focusWidget(), screen.greekPane);
    // Cz off means that fragment windows show the Greek text, which the listings in the other
    // tests count on.
    QVERIFY(!screen.button(u"Cz"_s)->isChecked());
    QVERIFY(screen.button(u"Keys"_s)->isChecked());
    QVERIFY(!screen.button(u"B"_s)->isChecked());
    QVERIFY(screen.fragmentWindows().isEmpty());
}

// The launch button and the menu entry name the author who is not running, so the two columns are
// opposites.
void TestMainWindow::toolBarAndMenu_data() {
    QTest::addColumn<bool>("secondAuthor");
    QTest::addColumn<QString>("otherAuthor");
    QTest::newRow("first author launches Velmirodan") << false << u"Velmirodan"_s;
    QTest::newRow("second author launches Dorvanteus") << true << u"Dorvanteus"_s;
}

void TestMainWindow::toolBarAndMenu() {
    QFETCH(bool, secondAuthor);
    QFETCH(QString, otherAuthor);
    auto window = openWindow(secondAuthor);
    WindowScreen screen(*window);

    // Left to right: kind, label, tool tip.
    QStringList items;
    for (QAction* action : screen.toolBar->actions()) {
        if (action->isSeparator()) {
            items << u"|"_s;
            continue;
        }
        // For an action added with addWidget this is the widget itself, for any other the tool
        // button that the bar made for it.
        QWidget* widget = screen.toolBar->widgetForAction(action);
        const auto* button = qobject_cast<QToolButton*>(widget);
        // The class name comes from the meta object, so a control replaced by one of another class
        // is noticed. Combo boxes have no label here, hence the two spaces in "QComboBox  /
        // History".
        items << QString::fromLatin1(widget->metaObject()->className()) + u" "_s +
                     (button ? button->text() : QString()) + u" / "_s + widget->toolTip();
    }
    const QString launchText = u"Launch "_s + otherAuthor + u" Fragments"_s;
    QCOMPARE(items, QStringList({u"QComboBox  / History"_s, u"QToolButton Cz / Language variant"_s,
                                 u"QToolButton Keys / Show keywords"_s, u"|"_s, u"QFontComboBox  / "_s,
                                 u"QComboBox  / "_s, u"QToolButton B / Bold Font"_s, u"|"_s,
                                 u"QToolButton Graph / Generate neighbour fragments"_s, u"QWidget  / "_s,
                                 u"QToolButton "_s + otherAuthor + u" / "_s + launchText}));
    QCOMPARE(screen.toolBar->windowTitle(), u"Options"_s);
    QVERIFY(!screen.toolBar->isMovable());
    QCOMPARE(screen.history->maxVisibleItems(), 30);
    QVERIFY(!screen.history->isEditable());
    const auto* sizes = window->findChild<QComboBox*>(u"comboSize"_s);
    QVERIFY(sizes && sizes->isEditable());
    // The list is filled from the sizes Qt calls standard, so the first entry is compared with
    // Qt's own list and not with a number.
    QCOMPARE(sizes->itemText(0), QString::number(QFontDatabase::standardSizes().value(0)));
    QCOMPARE(screen.button(u"B"_s)->font().weight(), 1000);
    // Asks for the colour of the inactive state by name, so the result does not depend on whether
    // the window is active while the test runs.
    QCOMPARE(screen.button(u"Keys"_s)->palette().color(QPalette::Inactive, QPalette::ButtonText),
             QColor(Qt::red));
    // The spacer takes the free room, so the launch button sits at the right end.
    const QToolButton* launch = screen.button(otherAuthor);
    // The room to the right of the button is narrower than the button itself. Without the
    // stretching spacer it would sit right after Graph and leave much more.
    QVERIFY(screen.toolBar->width() - launch->geometry().right() < launch->width());

    QMenu* menu = window->menuBar()->actions().value(0)->menu();
    QCOMPARE(menu->title(), u"&Skarnavoli"_s);
    QStringList entries;
    // Text and shortcut are joined by a space, so an entry without a shortcut ends in one. The
    // portable form of the shortcut does not change with the language.
    for (QAction* action : menu->actions())
        entries << action->text() + u" "_s + action->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(entries, QStringList({u"&Preferences "_s, u"&"_s + launchText + u" "_s, u"&About "_s,
                                   u"&Quit Ctrl+Q"_s}));
}

void TestMainWindow::layout_data() {
    QTest::addColumn<int>("height");
    // The lists are 80 less than the window: 700 gives 620 and 269 gives 189. At 60 the difference
    // is negative and the height stays at 0.
    QTest::addColumn<int>("listHeight");
    QTest::newRow("700 high: lists 620 high") << 700 << 620;
    QTest::newRow("269 high: lists 189 high") << 269 << 189;
    QTest::newRow("60 high: lists without height") << 60 << 0;
}

void TestMainWindow::layout() {
    QFETCH(int, height);
    QFETCH(int, listHeight);
    auto window = openWindow(false, height);
    WindowScreen screen(*window);

    // A minimum height would make the window larger than asked for and all the numbers below
    // wrong, so this is checked first.
    QCOMPARE(window->height(), height);
    // From left to right: the fragment list from 4 to 74, the key list from 76 to 176, the panes
    // from 180.
    QCOMPARE(screen.geometryInWindow(screen.fragmentList), QRect(4, 70, 70, listHeight));
    QCOMPARE(screen.geometryInWindow(screen.keyList), QRect(76, 70, 100, listHeight));
    // The panes keep their places whatever the height.
    QCOMPARE(screen.geometryInWindow(screen.greekPane), QRect(180, 70, 380, 200));
    // The panes are 200 high with 10 between them, which gives the tops 70, 280 and 490.
    QCOMPARE(screen.geometryInWindow(screen.czechPane), QRect(180, 280, 380, 200));
    QCOMPARE(screen.geometryInWindow(screen.log), QRect(180, 490, 380, 200));
}

void TestMainWindow::keysButtonHidesKeyListAndMovesPanes() {
    auto window = openWindow();
    WindowScreen screen(*window);
    QToolButton* keys = screen.button(u"Keys"_s);
    const QList<QWidget*> panes{screen.greekPane, screen.czechPane, screen.log};

    QTest::mouseClick(keys, Qt::LeftButton);
    QVERIFY(!keys->isChecked());
    QVERIFY(!screen.keyList->isVisible());
    // Without the key list the panes move left by 100, from 180 to 80.
    for (const QWidget* pane : panes)
        QCOMPARE(screen.inWindow(pane).x(), 80);
    // A resize keeps the hidden list's room free.
    window->resize(InitialWidth + 100, InitialHeight + 10);
    QCOMPARE(screen.inWindow(screen.greekPane), QPoint(80, 70));
    // The list still follows the window's height: 710 less 80 is 630.
    QCOMPARE(screen.fragmentList->height(), InitialHeight + 10 - 80);

    QTest::mouseClick(keys, Qt::LeftButton);
    // Showing the key list again also has to bring the panes back, after a resize made while it
    // was hidden.
    QVERIFY(screen.keyList->isVisible());
    for (const QWidget* pane : panes)
        QCOMPARE(screen.inWindow(pane).x(), 180);
}

void TestMainWindow::selectingFragmentShowsBothVariantsAndLogsIt() {
    auto window = openWindow();
    WindowScreen screen(*window);

    screen.selectFragment(u"B_1"_s);
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_1"));
    QCOMPARE(variantShown(screen.greekPane), u"gr"_s);
    QVERIFY(screen.greekPane->toPlainText().endsWith(u"(B_1, Editor I)"_s));
    QCOMPARE(screen.czechPane->fragmentName, std::string("B_1"));
    QCOMPARE(variantShown(screen.czechPane), u"cz"_s);
    // Only the second pane carries the references.
    QVERIFY(screen.czechPane->toPlainText().endsWith(
        u"(B_1, Editor I)\n------------------\nSvědectví první \n"_s));
    QCOMPARE(screen.historyEntries(), QStringList{u"B_1"_s});
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"_s);

    screen.selectFragment(u"B_10"_s);
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_10"));
    QCOMPARE(screen.history->currentText(), u"B_10"_s);
    // Choosing the earlier entry selects it once more, as a new last entry.
    QTest::keyClick(screen.history, Qt::Key_Up);
    // In a combo box the Up key takes the entry above the current one. That is B_1, since B_10 was
    // added last and is current.
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_1"));
    QCOMPARE(screen.historyEntries(), QStringList({u"B_1"_s, u"B_10"_s, u"B_1"_s}));
    // The current entry is the newly added last one and not the older B_1 at index 0 that was
    // chosen.
    QCOMPARE(screen.history->currentIndex(), 2);
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\nFragment: B_10\nFragment: B_1\n"_s);
    QVERIFY(screen.fragmentWindows().isEmpty());
}

// The second pane says that there is no translation instead of keeping the one before.
void TestMainWindow::fragmentWithoutTranslationSaysSo() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    // Set up after the first selection, so that the signal counted below can only come from B_5.
    QSignalSpy shown(window.get(), &Skarnavoli::fragmentShown);

    // Collects standard error from here on: the message about the missing text is expected and
    // compared as a whole.
    StderrCapture errors;
    screen.selectFragment(u"B_5"_s);
    QCOMPARE(errors.text(), std::string("Error accessing fragment: B_5\n"));
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_5"));
    QCOMPARE(screen.czechPane->toPlainText(), u"No translation of B_5."_s);
    QCOMPARE(colourAt(screen.czechPane, 0), QColor(Qt::gray));
    // The signal is sent although half of the fragment is missing, because the Greek pane does
    // show it.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), u"B_5"_s);
    // History and log as for a fragment that cannot be shown whole.
    QCOMPARE(screen.historyEntries(), QStringList{u"B_1"_s});
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"_s);

    // The gray message must not stay behind: the next fragment with a translation fills the pane
    // again.
    screen.selectFragment(u"B_2"_s);
    QVERIFY(screen.czechPane->toPlainText().startsWith(u"kouzlo"_s));
}

void TestMainWindow::keyListing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QStringList>("windows");
    // B_1 is in the panes.
    QTest::newRow("thelka: byte-wise order, no window for the fragment in the panes")
        << u"thelka"_s << u"Key: thelka. Fragments: B_1 B_10 B_2 B_3 B_4 B_5 \n"_s
        << QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s});
    QTest::newRow("psalos: only in the fragment in the panes")
        << u"psalos"_s << u"Key: psalos. Fragments: B_1 \n"_s << QStringList();
    // B_1 does not have this key, so both fragments listed get a window. Two occurrences in B_2
    // still make one name and one window.
    QTest::newRow("dis: twice in B_2, listed once")
        << u"dis"_s << u"Key: dis. Fragments: B_2 B_3 \n"_s << QStringList({u"B_2"_s, u"B_3"_s});
}

void TestMainWindow::keyListing() {
    QFETCH(QString, key);
    QFETCH(QString, logLine);
    QFETCH(QStringList, windows);
    auto window = openWindow();
    WindowScreen screen(*window);
    // Puts B_1 into the panes first, which is why a listing that names B_1 opens no window for it.
    screen.selectFragment(u"B_1"_s);

    screen.listKey(key);
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"_s + logLine);
    QCOMPARE(screen.windowNames(), windows);
    // One "gr" for each expected window, so this compares the number of windows as well as their
    // variant.
    QCOMPARE(variantsShown(screen.fragmentWindows()), QStringList(windows.size(), u"gr"_s));
    // A listing leaves the panes and the history alone.
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_1"));
    QCOMPARE(screen.historyEntries(), QStringList{u"B_1"_s});
}

// The grid is filled column by column. Columns are 390 apart (380 wide and a gap of 10), rows 210
// apart (200 high and a gap of 10).
void TestMainWindow::fragmentWindowGrid_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("keysShown");
    QTest::addColumn<Positions>("positions");
    QTest::newRow("700 high, keys hidden: 3 rows from x 490")
        << 700 << false << Positions{{490, 70}, {490, 280}, {490, 490}, {880, 70}, {880, 280}};
    QTest::newRow("700 high, keys shown: 108 further right")
        << 700 << true << Positions{{598, 70}, {598, 280}, {598, 490}, {988, 70}, {988, 280}};
    // The second row ends at 280 + 200 = 480 and just fits. At 700 the third ends at 690; at 269
    // not even the first, which ends at 270, fits, and it is used all the same.
    QTest::newRow("480 high: 2 rows")
        << 480 << true << Positions{{598, 70}, {598, 280}, {988, 70}, {988, 280}, {1378, 70}};
    QTest::newRow("269 high: no full row, one row all the same")
        << 269 << true << Positions{{598, 70}, {988, 70}, {1378, 70}, {1768, 70}, {2158, 70}};
}

void TestMainWindow::fragmentWindowGrid() {
    QFETCH(int, height);
    QFETCH(bool, keysShown);
    QFETCH(Positions, positions);
    auto window = openWindow(false, height);
    WindowScreen screen(*window);
    // With B_1 in the panes thelka opens five windows, enough to begin a second column in each of
    // the heights.
    screen.selectFragment(u"B_1"_s);
    if (!keysShown)
        QTest::mouseClick(screen.button(u"Keys"_s), Qt::LeftButton);

    clickLink(screen.greekPane, u"thelka"_s);
    QCOMPARE(screen.windowNames(), QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s}));
    QCOMPARE(screen.windowPositions(), positions);
    for (const WFragment* view : screen.fragmentWindows()) {
        QCOMPARE(view->size(), QSize(380, 200));
        QVERIFY(view->isVisible());
    }

    // Windows already open stay where they are when the window changes.
    window->resize(InitialWidth, height + 300);
    QTest::mouseClick(screen.button(u"Keys"_s), Qt::LeftButton);
    // The places are worked out when a listing opens its windows. Changing the height or the key
    // list afterwards affects only the next listing.
    QCOMPARE(screen.windowPositions(), positions);
}

void TestMainWindow::clicksInPanes_data() {
    QTest::addColumn<bool>("czechPane");
    QTest::addColumn<QString>("link");
    // Text to click on when the column link is empty; a row fills only one of the two.
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("logAdded");
    QTest::addColumn<QStringList>("windows");
    // B_1 is in the panes and the listing of dis has opened windows for B_2 and B_3.
    const QStringList disWindows{u"B_2"_s, u"B_3"_s};
    QTest::newRow("left on a key in the Greek pane")
        << false << u"morun"_s << QString() << Qt::LeftButton << u"Key: morun. Fragments: B_1 B_3 \n"_s
        << QStringList{u"B_3"_s};
    QTest::newRow("left on a key in the Czech pane")
        << true << u"morun"_s << QString() << Qt::LeftButton << u"Key: morun. Fragments: B_1 B_3 \n"_s
        << QStringList{u"B_3"_s};
    // In a pane the footer name is taken for a key. No fragment has such a key, so the log line
    // names none and the windows of dis are closed without new ones.
    QTest::newRow("left on the footer name: a key listing without names")
        << false << u"B_1"_s << QString() << Qt::LeftButton << u"Key: B_1. Fragments: \n"_s << QStringList();
    QTest::newRow("left outside any link: nothing")
        << false << QString() << u"Editor"_s << Qt::LeftButton << QString() << disWindows;
    // A right click leaves both the log and the open windows as they were.
    QTest::newRow("right on a key: no listing")
        << false << u"morun"_s << QString() << Qt::RightButton << QString() << disWindows;
}

void TestMainWindow::clicksInPanes() {
    QFETCH(bool, czechPane);
    QFETCH(QString, link);
    QFETCH(QString, plainText);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, logAdded);
    QFETCH(QStringList, windows);
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    // Taken after the preparation, so that logAdded holds only what the click itself writes.
    const QString logBefore = screen.log->toPlainText();

    WFragment* pane = czechPane ? screen.czechPane : screen.greekPane;
    // A point found by the link's target or by the text shown, depending on which column the row
    // fills.
    clickAt(pane, link.isEmpty() ? textPoint(pane, plainText) : linkPoint(pane, link), button);
    QCOMPARE(screen.log->toPlainText(), logBefore + logAdded);
    QCOMPARE(screen.windowNames(), windows);
    // The panes always keep the selected fragment.
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_1"));
    QCOMPARE(screen.historyEntries(), QStringList{u"B_1"_s});
}

void TestMainWindow::linksInFragmentWindows() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    QCOMPARE(screen.windowNames(), QStringList({u"B_2"_s, u"B_3"_s}));
    // A QPointer turns null when its widget is deleted, which tells a new window for B_2 from the
    // old one that had the same name.
    const QPointer<WFragment> firstListing = windowNamed(screen, u"B_2"_s);

    // A key in a window replaces all windows by the new listing, from the top of the grid.
    clickLink(windowNamed(screen, u"B_3"_s), u"thelka"_s);
    // Without this the replaced windows could still be waiting for their deletion, and the check
    // of the pointer would say nothing.
    flushDeletions();
    QVERIFY(firstListing.isNull());
    QCOMPARE(screen.windowNames(), QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s}));
    QCOMPARE(screen.windowPositions().value(0), QPoint(598, 70));

    // The footer name selects that fragment and clears every window, the clicked one included.
    const QPointer<WFragment> clicked = windowNamed(screen, u"B_4"_s);
    // The footer name means something else here than in a pane: it selects the fragment and does
    // not list a key.
    clickLink(clicked, u"B_4"_s);
    flushDeletions();
    QVERIFY(clicked.isNull());
    QVERIFY(screen.fragmentWindows().isEmpty());
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_4"));
    QCOMPARE(screen.czechPane->fragmentName, std::string("B_4"));
    QCOMPARE(screen.historyEntries(), QStringList({u"B_1"_s, u"B_4"_s}));
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"
                                        u"Key: dis. Fragments: B_2 B_3 \n"
                                        u"Key: thelka. Fragments: B_1 B_10 B_2 B_3 B_4 B_5 \n"
                                        u"Fragment: B_4\n"_s);

    // B_4 is in the panes now, so B_1 gets a window like any other fragment. The grid starts again
    // at its first place.
    screen.listKey(u"morun"_s);
    QCOMPARE(screen.windowNames(), QStringList({u"B_1"_s, u"B_3"_s}));
    QCOMPARE(screen.windowPositions(), Positions({{598, 70}, {598, 280}}));
}

void TestMainWindow::graphView_data() {
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QStringList>("windows");
    // The weight grows with the keys in common: thelka alone gives 1, and B_3 has morun as well,
    // which gives 2. As strings B_10 comes before B_2.
    QTest::newRow("B_1: neighbours in byte-wise order with their weights")
        << u"B_1"_s << u"B_1 -> B_10(1), B_2(1), B_3(2), B_4(1), B_5(1), \n"_s
        << QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s});
    QTest::newRow("B_2: dis twice against once weighs 2, with thelka 3")
        << u"B_2"_s << u"B_2 -> B_1(1), B_10(1), B_3(3), B_4(1), B_5(1), \n"_s
        << QStringList({u"B_1"_s, u"B_10"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s});
    // B_6 lacks thelka, the key that joins the others. The line is still logged, and the windows
    // from before are closed.
    QTest::newRow("B_6: no neighbours") << u"B_6"_s << u"B_6 -> \n"_s << QStringList();
    // With nothing in the panes the listing of psalos opens a window for B_1. The button then does
    // nothing, so that window stays.
    QTest::newRow("nothing selected: the listing before stays")
        << QString() << QString() << QStringList{u"B_1"_s};
}

void TestMainWindow::graphView() {
    QFETCH(QString, fragment);
    QFETCH(QString, logLine);
    QFETCH(QStringList, windows);
    auto window = openWindow();
    WindowScreen screen(*window);
    QString log;
    if (!fragment.isEmpty()) {
        screen.selectFragment(fragment);
        log = u"Fragment: "_s + fragment + u"\n"_s;
    }
    // Opens or closes windows before the graph view, so that the test sees whether the button
    // replaces them.
    screen.listKey(u"psalos"_s);
    log += u"Key: psalos. Fragments: B_1 \n"_s;

    QToolButton* graph = screen.button(u"Graph"_s);
    QTest::mouseClick(graph, Qt::LeftButton);
    QCOMPARE(screen.log->toPlainText(), log + logLine);
    QCOMPARE(screen.windowNames(), windows);
    QCOMPARE(variantsShown(screen.fragmentWindows()), QStringList(windows.size(), u"gr"_s));

    // Twice gives the same line again and the same windows.
    QTest::mouseClick(graph, Qt::LeftButton);
    // The second click adds the line again and replaces the windows by the same ones; they must
    // not pile up.
    QCOMPARE(screen.log->toPlainText(), log + logLine + logLine);
    QCOMPARE(screen.windowNames(), windows);
}

void TestMainWindow::czRerunsLastListingInOtherVariant() {
    auto window = openWindow();
    WindowScreen screen(*window);
    QToolButton* cz = screen.button(u"Cz"_s);

    // Nothing listed yet: nothing to re-run.
    QTest::mouseClick(cz, Qt::LeftButton);
    // The second click switches back to the Greek variant, which the rest of the test starts from.
    QTest::mouseClick(cz, Qt::LeftButton);
    QVERIFY(screen.log->toPlainText().isEmpty());

    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"thelka"_s);
    const QString listing = u"Key: thelka. Fragments: B_1 B_10 B_2 B_3 B_4 B_5 \n"_s;
    {
        // B_5 is missing from the Czech text: reported, and no window for it.
        StderrCapture errors;
        QTest::mouseClick(cz, Qt::LeftButton);
        QCOMPARE(errors.text(), std::string("Error accessing fragment: B_5\n"));
    }
    // The repeated listing logs its line again and still names B_5: the names come from the key,
    // not from the windows that could be opened.
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"_s + listing + listing);
    QCOMPARE(screen.windowNames(), QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s}));
    QCOMPARE(variantsShown(screen.fragmentWindows()), QStringList(4, u"cz"_s));
    // The missing B_5 would have been the last window, so the other four take the first places of
    // the grid: three in the first column and one in the second.
    QCOMPARE(screen.windowPositions(), Positions({{598, 70}, {598, 280}, {598, 490}, {988, 70}}));
    // The panes keep both variants.
    QCOMPARE(variantShown(screen.greekPane), u"gr"_s);

    // After a graph view it is the graph that is re-run, for the fragment it was made for.
    QTest::mouseClick(screen.button(u"Graph"_s), Qt::LeftButton);
    // Changes the selection between the graph and its repetition. If the repetition used the
    // selected fragment, the line would read "B_6 -> " without neighbours.
    screen.selectFragment(u"B_6"_s);
    // Cz is on from the step before, so this click switches it off. The windows are Greek again,
    // and B_5 has one.
    QTest::mouseClick(cz, Qt::LeftButton);
    const QString graph = u"B_1 -> B_10(1), B_2(1), B_3(2), B_4(1), B_5(1), \n"_s;
    QVERIFY(screen.log->toPlainText().endsWith(graph + u"Fragment: B_6\n"_s + graph));
    QCOMPARE(screen.windowNames(), QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s}));
    QCOMPARE(variantsShown(screen.fragmentWindows()), QStringList(5, u"gr"_s));
}

void TestMainWindow::fontControlsReachPanesAndWindowsNotLog() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    auto* sizes = window->findChild<QComboBox*>(u"comboSize"_s);
    // Noted before the change, since the log's size comes from the platform's font and is not a
    // fixed number.
    const qreal logSize = pointSizeAtStart(screen.log);

    // A size typed in, not among the standard sizes, reaches the panes and the windows.
    sizes->lineEdit()->selectAll();
    // The old text was selected, so typing replaces it. Return then confirms the size, as a reader
    // would.
    QTest::keyClicks(sizes, u"17.5"_s);
    QTest::keyClick(sizes, Qt::Key_Return);
    QTest::mouseClick(screen.button(u"B"_s), Qt::LeftButton);
    QList<QTextEdit*> fontFollowers{screen.greekPane, screen.czechPane};
    for (WFragment* view : screen.fragmentWindows())
        fontFollowers << view;
    for (const QTextEdit* view : fontFollowers) {
        QCOMPARE(pointSizeAtStart(view), 17.5);
        // The button's own label has weight 1000, but the text it switches gets the usual bold.
        QCOMPARE(weightAtStart(view), int(QFont::Bold));
    }
    // The log holds entries here, so its first character can be asked for size and weight.
    QCOMPARE(pointSizeAtStart(screen.log), logSize);
    QVERIFY(weightAtStart(screen.log) != QFont::Bold);

    // Windows opened later start with the tool bar's choices.
    screen.listKey(u"thelka"_s);
    for (const WFragment* view : screen.fragmentWindows()) {
        QCOMPARE(pointSizeAtStart(view), 17.5);
        QCOMPARE(weightAtStart(view), int(QFont::Bold));
    }
}

void TestMainWindow::preferencesShowRunningAuthorsConfiguration_data() {
    QTest::addColumn<bool>("secondAuthor");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("graphLine");
    QTest::newRow("first author: fragments_config")
        << false << u"# Dorvanteus\n0 thelka thelka\n"_s
        << u"B_1 -> B_10(1), B_2(1), B_3(2), B_4(1), B_5(1), \n"_s;
    QTest::newRow("second author: velmirodan_fragments_config")
        << true << u"# Velmirodan, ἀρχή\n0 omphara omphara\n"_s << u"B_1 -> B_2(1), \n"_s;
}

void TestMainWindow::preferencesShowRunningAuthorsConfiguration() {
    QFETCH(bool, secondAuthor);
    QFETCH(QString, shown);
    QFETCH(QString, graphLine);
    // Both files are there in each row, and before the window opens. If the window took the other
    // author's file, the text shown would tell.
    writeFileBytes(configurationDirectory.filePath(u"fragments_config"_s), "# Dorvanteus\n0 thelka thelka\n");
    writeFileBytes(configurationDirectory.filePath(u"velmirodan_fragments_config"_s), "# Velmirodan, ἀρχή\n0 omphara omphara\n");
    auto window = openWindow(secondAuthor);
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);

    screen.menuEntry(u"&Preferences"_s)->trigger();
    QCOMPARE(screen.greekPane->toPlainText(), shown);
    // The file takes the place of the Greek text and the other pane is emptied, so no translation
    // stands beside it.
    QVERIFY(screen.czechPane->toPlainText().isEmpty());
    QCOMPARE(screen.historyEntries(), QStringList{u"B_1"_s});
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"_s);

    // The graph still belongs to the fragment selected before.
    QTest::mouseClick(screen.button(u"Graph"_s), Qt::LeftButton);
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"_s + graphLine);
}

void TestMainWindow::preferencesWithoutAReadableFile() {
    // Missing, then a directory in place of the file: said so in gray, quietly.
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    // The message gives the full path, so the reader learns where the file is expected.
    const QString message =
        u"No configuration file "_s + configurationDirectory.filePath(u"fragments_config"_s) + u"."_s;
    // From here on any Qt warning in this test counts as a failure, not only a wrong text in the
    // pane.
    QTest::failOnWarning(QRegularExpression(u".*"_s)); // reading a file that is not open warns
    screen.menuEntry(u"&Preferences"_s)->trigger();
    QCOMPARE(screen.greekPane->toPlainText(), message);
    QCOMPARE(colourAt(screen.greekPane, 0), QColor(Qt::gray));
    QVERIFY(screen.czechPane->toPlainText().isEmpty());
    // A directory of that name exists but is no readable file, so a mere check for existence would
    // not be enough.
    QVERIFY(QDir(configurationDirectory.path()).mkdir(u"fragments_config"_s));
    // Puts a fragment back into the panes, so that the message seen afterwards is a new one and
    // not left over from the first try.
    screen.selectFragment(u"B_1"_s);
    screen.menuEntry(u"&Preferences"_s)->trigger();
    // Removed before the checks: a failed check leaves the function at once, and cleanup, which
    // removes files, would not remove a directory.
    QDir(configurationDirectory.path()).rmdir(u"fragments_config"_s);
    QCOMPARE(screen.greekPane->toPlainText(), message);
    QVERIFY(screen.czechPane->toPlainText().isEmpty());
}

void TestMainWindow::aboutBox() {
    auto window = openWindow();
    WindowScreen(*window).menuEntry(u"&About"_s)->trigger();

    // The recording dialogs take the place of the real box, which would wait for the reader and
    // hold up the test.
    QCOMPARE(window.dialogs->aboutBoxes.size(), 1);
    const RecordingDialogs::Box about = window.dialogs->aboutBoxes.first();
    QCOMPARE(about.parent, window.get());
    QCOMPARE(about.title, u"About"_s);
    const QStringList lines = about.text.split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], u"Skarnavoli 0.4"_s);
    QVERIFY2(lines[1].startsWith(u"https://"_s), qPrintable(lines[1]));
    // Only the form of this line is fixed: a name, something with an @ between parentheses, and a
    // full stop.
    QVERIFY2(QRegularExpression(u"^Contact: [^()]+ \\([^ ()]+@[^ ()]+\\)\\.$"_s).match(lines[2]).hasMatch(),
             qPrintable(lines[2]));
    QCOMPARE(lines[3], u"Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)."_s);
}

void TestMainWindow::quitShortcutClosesWindow() {
    auto window = openWindow();
    // A shortcut of a window works only while that window is active, so the key waits until it is.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
}

// ---------------------------------------------------------------------------------------
// The reading area, the log, quoting and the mends

void TestMainWindow::readingAreaAtDefaultSizeAsBefore() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    // Lets pending layout events be handled, so that the scroll bars have settled before they are
    // looked at.
    QCoreApplication::processEvents();
    QVERIFY(!screen.area->horizontalScrollBar()->isVisible());
    QVERIFY(!screen.area->verticalScrollBar()->isVisible());
    // The range is checked beside the visibility: a hidden scroll bar with a range would still let
    // the canvas move.
    QCOMPARE(screen.area->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(screen.area->verticalScrollBar()->maximum(), 0);
    // Where the window's arithmetic puts them, on the screen itself.
    QCOMPARE(screen.fragmentList->mapToGlobal(QPoint(0, 0)), window->mapToGlobal(QPoint(4, 70)));
    // Global coordinates show the real place on the screen, which a scrolled or shifted canvas
    // would change while the places on the canvas stayed the same.
    QCOMPARE(screen.log->mapToGlobal(QPoint(0, 0)), window->mapToGlobal(QPoint(180, 490)));
    // The lists and panes hang below the tool bar, not behind it.
    QVERIFY(screen.area->geometry().top() >= screen.toolBar->geometry().bottom());

    QMenu* view = nullptr;
    // The menu is looked up by its title, so its place in the menu bar may change.
    for (const QAction* menu : window->menuBar()->actions())
        if (menu->text() == u"&View"_s)
            view = menu->menu();
    QVERIFY(view);
    QStringList entries;
    for (const QAction* action : view->actions())
        entries << action->text() + u" "_s + action->shortcut().toString();
    QVERIFY2(entries.contains(u"&Close Fragment Windows Esc"_s), qPrintable(entries.join(u", "_s)));
}

// thelka from B_1 opens five windows in two columns; the second reaches beyond the right edge.
void TestMainWindow::listingBeyondTheWindowScrolls() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    QScrollBar* across = screen.area->horizontalScrollBar();
    QScrollBar* down = screen.area->verticalScrollBar();

    clickLink(screen.greekPane, u"thelka"_s);
    // The second column starts at 988, beyond the window's width of 890, and its windows end at
    // 1368.
    QCOMPARE(screen.windowPositions().value(4), QPoint(988, 280));
    // The area shows or hides its scroll bars once the events of the click are handled.
    QTRY_VERIFY(across->isVisible());
    QTRY_VERIFY(down->isVisible());
    WFragment* last = screen.fragmentWindows().value(4);
    // Shows that scrolling is needed at all; otherwise the check after it would prove nothing.
    QVERIFY(!wholeInView(screen, last));
    // Scrolled all the way, the last window is in view; its margin is the grid's gap.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QVERIFY(wholeInView(screen, last));
    // Right margin of the last window: the viewport's width less the window's left edge and its
    // width of 380.
    QCOMPARE(screen.area->viewport()->width() - last->mapTo(screen.area->viewport(), QPoint(0, 0)).x() - 380,
             10);

    // A listing started from there shows the panes again.
    clickLink(last, u"thelka"_s);
    // The new listing has replaced the window that was clicked, so last must not be used from here
    // on.
    QCOMPARE(across->value(), 0);
    QCOMPARE(down->value(), 0);
    QVERIFY(wholeInView(screen, screen.greekPane));
    QCOMPARE(screen.windowNames().size(), 5);

    // So does a graph view.
    across->setValue(across->maximum());
    // Scrolled away to the right once more, since the listing before had already put the area back
    // to 0.
    QTest::mouseClick(screen.button(u"Graph"_s), Qt::LeftButton);
    QCOMPARE(across->value(), 0);
}

void TestMainWindow::smallWindowReachesEveryPane() {
    auto window = openWindow();
    window->resize(640, 480);
    WindowScreen screen(*window);
    QScrollBar* down = screen.area->verticalScrollBar();
    QTRY_VERIFY(down->isVisible());
    // The panes end at 180 + 380 = 560 and fit into 640. Only the height is too small, as the log
    // reaches down to 690.
    QVERIFY(!screen.area->horizontalScrollBar()->isVisible());
    QVERIFY(!wholeInView(screen, screen.log));
    down->setValue(down->maximum());
    // At the bottom end the log and the pane above it are in view together.
    QVERIFY(wholeInView(screen, screen.log));
    QVERIFY(wholeInView(screen, screen.czechPane));
    // Scrolled, the panes keep their places on the canvas.
    QCOMPARE(screen.inWindow(screen.log), QPoint(180, 490));
}

void TestMainWindow::shiftWheelScrollsSideways() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    clickLink(screen.greekPane, u"thelka"_s);
    QScrollBar* across = screen.area->horizontalScrollBar();
    QScrollBar* down = screen.area->verticalScrollBar();
    // Waits until there is something to scroll downwards. Without that range the vertical bar
    // would stay at 0 whatever the wheel did.
    QTRY_VERIFY(down->maximum() > 0);

    // Over the canvas between the panes and the windows, one notch towards the reader.
    const QPoint between = screen.canvas->mapFrom(window.get(), QPoint(580, 300));
    // The x of 580 lies in the gap between the panes, which end at 560, and the windows, which
    // start at 598. Over a text view the wheel would go to that view first.
    QVERIFY(screen.canvas->childAt(between) == nullptr);
    const auto turnWheel = [&](Qt::KeyboardModifiers modifiers) {
        // The turn is given on the vertical axis, -120 being one notch, as an ordinary wheel
        // reports it. The movement sideways has to come from the Shift key.
        QWheelEvent wheel(between, screen.canvas->mapToGlobal(between), QPoint(), QPoint(0, -120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(screen.canvas, &wheel);
    };
    turnWheel(Qt::ShiftModifier);
    QVERIFY(across->value() > 0);
    // The notch must be used for one direction only and not scroll down as well.
    QCOMPARE(down->value(), 0);
}

void TestMainWindow::escapeClosesListing() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    clickLink(screen.greekPane, u"thelka"_s);
    QCOMPARE(screen.windowNames().size(), 5);
    // The word is marked before the key is pressed, so the empty list further down shows that
    // Escape took the mark away.
    QVERIFY(!highlighted(screen.greekPane).isEmpty());

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(screen.greekPane, Qt::Key_Escape);
    QVERIFY(screen.fragmentWindows().isEmpty());
    QVERIFY(highlighted(screen.greekPane).isEmpty());
    // The canvas shrinks back: nothing left to scroll to.
    QTRY_VERIFY(!screen.area->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!screen.area->verticalScrollBar()->isVisible());
    // The listing can still be repeated in the other variant, which lacks B_5.
    StderrCapture errors;
    // Closing the windows does not forget the listing. The message about B_5 goes into the capture
    // and not into the test's output.
    QTest::mouseClick(screen.button(u"Cz"_s), Qt::LeftButton);
    QCOMPARE(screen.windowNames().size(), 4);
}

void TestMainWindow::listedKeyHighlighted() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    // Taken before any listing, to compare with once words are marked.
    const QString greekHtml = screen.greekPane->toHtml();

    // dis: twice in B_2, once in B_3, not in the panes' B_1.
    screen.listKey(u"dis"_s);
    QCOMPARE(highlighted(windowNamed(screen, u"B_2"_s)), QStringList({u"δίσσα"_s, u"δίσσα"_s}));
    QCOMPARE(highlighted(windowNamed(screen, u"B_3"_s)), QStringList{u"δίσσα"_s});
    // The panes show a fragment without this key, so they have nothing to mark.
    QVERIFY(highlighted(screen.greekPane).isEmpty());

    clickLink(screen.czechPane, u"morun"_s);
    // Both panes mark the word that has the key, whichever of them was clicked: the words differ,
    // the key is the same.
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"μόρυν"_s});
    QCOMPARE(highlighted(screen.czechPane), QStringList{u"moruň"_s});
    QCOMPARE(highlighted(windowNamed(screen, u"B_3"_s)), QStringList{u"μόρυν"_s});
    // The words are marked behind the text; the text itself is as rendered.
    QCOMPARE(screen.greekPane->toHtml(), greekHtml);
    // A selection without a background would be listed too but not be seen by the reader.
    QVERIFY(screen.greekPane->extraSelections().value(0).format.background().style() != Qt::NoBrush);

    // The next listing replaces the mark, a graph view takes it away, as does a new selection.
    screen.listKey(u"psalos"_s);
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"ψάλος"_s});
    QTest::mouseClick(screen.button(u"Graph"_s), Qt::LeftButton);
    QVERIFY(highlighted(screen.greekPane).isEmpty());
    QVERIFY(highlighted(windowNamed(screen, u"B_3"_s)).isEmpty());
    // Marks the word once more, since the graph view has just removed it and the selection needs a
    // mark to take away.
    screen.listKey(u"psalos"_s);
    screen.selectFragment(u"B_2"_s);
    QVERIFY(highlighted(screen.greekPane).isEmpty());
}

void TestMainWindow::logKeepsOrderWhereverTheCursor() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    screen.selectFragment(u"B_2"_s);

    // The reader clicks into the middle of the first line, then into a link's word.
    clickAt(screen.log, textPoint(screen.log, u"ment: B_1"_s));
    // Confirms that the click moved the cursor into the text, so the next entry really is written
    // with the cursor elsewhere.
    QVERIFY(screen.log->textCursor().position() > 0);
    screen.selectFragment(u"B_3"_s);
    clickAt(screen.log, textPoint(screen.log, u"ents: B_2"_s));
    screen.listKey(u"morun"_s);
    // Both entries made after the clicks stand at the end, and the lines that were clicked are not
    // broken up.
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\n"
                                        u"Key: dis. Fragments: B_2 B_3 \n"
                                        u"Fragment: B_2\n"
                                        u"Fragment: B_3\n"
                                        u"Key: morun. Fragments: B_1 B_3 \n"_s);

    // The reader may still write into the log; what is typed after a link is plain text.
    QTest::keyClicks(screen.log, u"note"_s);
    // No click in between: after an entry the cursor stands at the end, so the note follows the
    // last line.
    QVERIFY(screen.log->toPlainText().endsWith(u"B_3 \nnote"_s));
    QVERIFY(!logLinks(screen.log).contains(u"note"_s));
    QTextCursor typed(screen.log->document());
    typed.movePosition(QTextCursor::End);
    // The format at the end is that of the last typed character. Had it taken over the format of
    // the name before it, the note would be a link.
    QVERIFY(!typed.charFormat().isAnchor());
    screen.selectFragment(u"B_4"_s);
    QVERIFY(screen.log->toPlainText().endsWith(u"note"
                                               u"Fragment: B_4\n"_s));
}

void TestMainWindow::fragmentNamesInLogAreLinks() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"morun"_s);
    QTest::mouseClick(screen.button(u"Graph"_s), Qt::LeftButton);
    // Key listings and graph views link their names; selections are plain lines.
    QCOMPARE(logLinks(screen.log),
             QStringList({u"B_1"_s, u"B_3"_s, u"B_1"_s, u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s}));

    QSignalSpy shown(window.get(), &Skarnavoli::fragmentShown);
    const QString logBefore = screen.log->toPlainText();
    // The listing of morun names only B_1 and B_3, so the first B_4 in the log is the one in the
    // graph line.
    QTextCursor linkInGraphLine = screen.log->document()->find(u"B_4"_s);
    clickAt(screen.log, pointAt(screen.log, linkInGraphLine.selectionStart()));
    QCOMPARE(screen.greekPane->fragmentName, std::string("B_4"));
    QCOMPARE(screen.czechPane->fragmentName, std::string("B_4"));
    QCOMPARE(screen.historyEntries(), QStringList({u"B_1"_s, u"B_4"_s}));
    QCOMPARE(screen.log->toPlainText(), logBefore + u"Fragment: B_4\n"_s);
    // One signal for one click: the fragment must not be selected twice.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), u"B_4"_s);
    // As from the list: the listing's windows stay.
    QCOMPARE(screen.windowNames().size(), 5);

    // A right click on a link, or a click beside the links, selects nothing.
    clickAt(screen.log, pointAt(screen.log, linkInGraphLine.selectionStart()), Qt::RightButton);
    clickAt(screen.log, textPoint(screen.log, u"Fragments"_s));
    // Neither of the two clicks has added an entry to the history.
    QCOMPARE(screen.historyEntries(), QStringList({u"B_1"_s, u"B_4"_s}));
}

void TestMainWindow::copyWithCitationFromPanes_data() {
    QTest::addColumn<bool>("czechPane");
    QTest::addColumn<QString>("clipboard");
    // The heading is author, fragment name and note, the text follows on the next line, and a line
    // break ends it.
    QTest::newRow("Greek pane: author, name, note in parentheses and lines") << false << u"Dorvanteus, B_1 (Editor I)\nψάλος θέλκα μόρυν\n"_s;
    QTest::newRow("Czech pane: the references after a blank line")
        << true << u"Dorvanteus, B_1 (Editor I)\nžalmo kouzlo moruň\n\nSvědectví první\n"_s;
}

void TestMainWindow::copyWithCitationFromPanes() {
    QFETCH(bool, czechPane);
    QFETCH(QString, clipboard);
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    window->activateWindow();
    // The shortcut needs the active window, so the test waits for it before the key is pressed.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    WFragment* pane = czechPane ? screen.czechPane : screen.greekPane;
    // The focus decides which view is copied, since both panes answer to the same shortcut.
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);

    // In a fragment window too, which shows no references.
    screen.listKey(u"dis"_s);
    WFragment* view = windowNamed(screen, u"B_2"_s);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The second copy replaces the first on the clipboard and comes from the window, although B_1
    // is still in the panes.
    QCOMPARE(QApplication::clipboard()->text(), u"Dorvanteus, B_2 (Editor II)\nθέλκα δίσσα δίσσα\n"_s);
}

void TestMainWindow::preferencesShowPlainText() {
    auto window = openWindow();
    WindowScreen screen(*window);
    // Written once the window is open: the loader never sees it.
    writeFileBytes(configurationDirectory.filePath(u"fragments_config"_s), "<h1>Not a heading</h1>\n# &amp; <b>x</b>\n");
    screen.menuEntry(u"&Preferences"_s)->trigger();
    // The tags and the entity come back letter for letter. Had the file been set as HTML, they
    // would be missing from the plain text.
    QCOMPARE(screen.greekPane->toPlainText(), u"<h1>Not a heading</h1>\n# &amp; <b>x</b>\n"_s);
    // Black sets the file's text apart from the gray message that stands for a missing file.
    QCOMPARE(colourAt(screen.greekPane, 0), QColor(Qt::black));
}

void TestMainWindow::checkedButtonsLookPressed() {
    auto window = openWindow();
    WindowScreen screen(*window);
    for (const QString& label : {u"Cz"_s, u"Keys"_s, u"B"_s}) {
        QToolButton* button = screen.button(label);
        // Keys starts switched on.
        if (button->isChecked())
            QTest::mouseClick(button, Qt::LeftButton);
        // Grabbed while switched off, to compare the same button with itself in both states.
        const QImage off = button->grab().toImage();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        const QImage on = button->grab().toImage();
        // Near the top edge, away from the label, the switched-on button is clearly darker:
        // shaded as if pressed in, not merely a shade off.
        const QPoint top(button->width() / 2, 4);
        // Lightness runs from 0 to 255 and has to fall by more than 30: from 239, for example, 208
        // passes and 209 does not. The label names the button on a failure.
        QVERIFY2(on.pixelColor(top).lightness() < off.pixelColor(top).lightness() - 30, qPrintable(label));
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_gui_mainwindow.moc"
