// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Moving through what one has read, as a reader does it: Back and Forward (Alt+Left and
// Alt+Right, the mouse's buttons, the View menu) after a fragment was shown by each way there
// is to show one; the fragment list following the panes; choosing the fragment the list
// highlights already; Go to Fragment with each form of a name; and the application's
// shortcuts pressed in the program's other windows.
//
// The corpus is the fixture of tst_gui_mainwindow (data/mainwindow): B_1 to B_6 and B_10, the
// Czech text without B_5. Keys: thelka in every fragment but B_6, morun in B_1 and B_3, dis in
// B_2 and B_3; the Czech text has "dvojka" for dis.

#include "mainwindow/ComparisonColumn.h"
#include "mainwindow/ComparisonWindow.h"
#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/GoToFragmentDialog.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/SearchPanel.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/NeighbourhoodView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// The ways a fragment reaches the panes.
enum class Source { List, KeyWindow, LogLink, SearchHit, Neighbourhood, Comparison, History, GoTo };

// A point inside the first character of the first link to target in view.
QPoint linkPoint(QTextEdit* view, const QString& target) {
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == target) {
                QTextCursor cursor(view->document());
                cursor.setPosition(it.fragment().position());
                view->setTextCursor(cursor);
                view->ensureCursorVisible();
                const QRect before = view->cursorRect(cursor);
                return QPoint(before.left() + 2, before.center().y());
            }
    return QPoint(-1, -1);
}

void clickLink(QTextEdit* view, const QString& target) {
    const QPoint point = linkPoint(view, target);
    QVERIFY2(view->viewport()->rect().contains(point), qPrintable(target));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

// The fragment window of fragment name, after the deletions a listing leaves behind.
WFragment* windowNamed(const WindowScreen& screen, const QString& name) {
    for (WFragment* view : screen.fragmentWindows())
        if (QString::fromStdString(view->fragmentName) == name)
            return view;
    return nullptr;
}

// Presses key where the keyboard is: in the window that is active.
void press(QWidget* fallback, QKeyCombination key) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target ? target : fallback, key.key(), key.keyboardModifiers());
}

// The fragment the panes show, by both panes, or "" when they do not agree.
QString shownInPanes(const WindowScreen& screen) {
    const std::string greek = screen.greekPane->fragmentName;
    return greek == screen.czechPane->fragmentName ? QString::fromStdString(greek) : QString();
}

// The fragment the list highlights: its current row, selected; "" without one.
QString highlightedInList(const WindowScreen& screen) {
    const QListWidgetItem* item = screen.fragmentList->currentItem();
    return item && item->isSelected() && screen.fragmentList->selectedItems().size() == 1 ? item->text() : QString();
}

int logLines(const WindowScreen& screen, const QString& line) {
    int count = 0;
    for (QTextBlock block = screen.log->document()->begin(); block.isValid(); block = block.next())
        count += block.text() == line ? 1 : 0;
    return count;
}

GoToFragmentDialog* goToDialog(Skarnavoli& window) {
    return window.findChild<GoToFragmentDialog*>(u"goToFragment"_s);
}

// Opens Go to Fragment with Ctrl+L, types typed and presses Enter.
void goTo(Skarnavoli& window, const QString& typed) {
    press(&window, Qt::CTRL | Qt::Key_L);
    QDialog* dialog = goToDialog(window);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    auto* field = dialog->findChild<QLineEdit*>();
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, typed);
    // The list of names offered is left alone: Enter goes to what the field holds.
    QTest::keyClick(field, Qt::Key_Return);
    if (!dialog->isVisible())
        QTRY_COMPARE(QApplication::activeWindow(), &window);
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private:
    OpenWindow openWindow();

private slots:
    void cleanup();

    void backAndForwardAfterEachSource_data();
    void backAndForwardAfterEachSource();
    void mouseButtonsAndMenuEntries();
    void listFollowsWithoutSecondSelection();
    void highlightedRowShowsAgain_data();
    void highlightedRowShowsAgain();
    void goToFragmentForms_data();
    void goToFragmentForms();
    void goToFragmentCompletes();
    void goToUnknownSaysSoAndShowsNothing();
    void graphShortcut();
    void shortcutsFromOtherWindows_data();
    void shortcutsFromOtherWindows();
};

OpenWindow TestNavigation::openWindow() {
    OpenWindow window = openMainWindow(testDataPath(u"mainwindow"_s), QString(), true);
    if (window.get()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window is not active");
    }
    return window;
}

void TestNavigation::cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestNavigation::backAndForwardAfterEachSource_data() {
    QTest::addColumn<Source>("source");
    // What the source shows after B_2 and B_1 were chosen in the list.
    QTest::addColumn<QString>("reached");
    QTest::newRow("fragment list") << Source::List << u"B_3"_s;
    QTest::newRow("footer of a keyword's fragment window") << Source::KeyWindow << u"B_3"_s;
    QTest::newRow("fragment link in the log") << Source::LogLink << u"B_3"_s;
    QTest::newRow("search hit") << Source::SearchHit << u"B_3"_s;
    QTest::newRow("neighbour in the neighbourhood") << Source::Neighbourhood << u"B_3"_s;
    QTest::newRow("key in a comparison column, then its window") << Source::Comparison << u"B_3"_s;
    QTest::newRow("history box: B_2 again") << Source::History << u"B_2"_s;
    QTest::newRow("Go to Fragment") << Source::GoTo << u"B_3"_s;
}

void TestNavigation::backAndForwardAfterEachSource() {
    QFETCH(Source, source);
    QFETCH(QString, reached);
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_2"_s);
    screen.selectFragment(u"B_1"_s);

    switch (source) {
    case Source::List:
        screen.selectFragment(u"B_3"_s);
        break;
    case Source::KeyWindow:
        clickLink(screen.greekPane, u"morun"_s);
        clickLink(windowNamed(screen, u"B_3"_s), u"B_3"_s);
        break;
    case Source::LogLink: {
        clickLink(screen.greekPane, u"morun"_s);
        clickLink(screen.log, u"B_3"_s);
        break;
    }
    case Source::SearchHit: {
        press(window.get(), Qt::CTRL | Qt::Key_F);
        auto* panel = window->findChild<SearchPanel*>();
        QVERIFY(panel && panel->isVisible());
        auto* field = panel->findChild<QLineEdit*>();
        QTest::keyClicks(field, u"dvojka"_s);
        QTest::keyClick(field, Qt::Key_Return);
        auto* hits = panel->findChild<QTreeView*>();
        int row = -1;
        QTRY_VERIFY((row = [&] {
                        for (int n = 0; n < hits->model()->rowCount(); ++n)
                            if (hits->model()->index(n, 0).data().toString() == u"B_3"_s)
                                return n;
                        return -1;
                    }()) >= 0);
        // The first line of B_3's group of hits (the group's own row chooses nothing).
        const QModelIndex line = hits->model()->index(0, 0, hits->model()->index(row, 0));
        QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, hits->visualRect(line).center());
        break;
    }
    case Source::Neighbourhood: {
        press(window.get(), Qt::CTRL | Qt::Key_G);
        auto* neighbourhood = window->findChild<NeighbourhoodWindow*>();
        QVERIFY(neighbourhood && neighbourhood->isVisible());
        auto* view = neighbourhood->findChild<NeighbourhoodView*>();
        const QPoint point = view->mapFromScene(view->nodeBox("B_3").center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        break;
    }
    case Source::Comparison: {
        press(window.get(), Qt::CTRL | Qt::Key_D);
        ComparisonWindow* comparison = window->comparison();
        QVERIFY(comparison && comparison->isVisible());
        WFragment* column = comparison->shownColumns().at(0)->findChild<WFragment*>();
        clickLink(column, u"morun"_s);
        clickLink(windowNamed(screen, u"B_3"_s), u"B_3"_s);
        break;
    }
    case Source::History:
        screen.history->showPopup();
        screen.history->view()->setCurrentIndex(screen.history->model()->index(0, 0));
        QTest::keyClick(screen.history->view(), Qt::Key_Return);
        break;
    case Source::GoTo:
        goTo(*window, u"3"_s);
        break;
    }
    QCOMPARE(shownInPanes(screen), reached);
    QCOMPARE(highlightedInList(screen), reached);

    // From whichever window the source left active.
    press(window.get(), Qt::ALT | Qt::Key_Left);
    QCOMPARE(shownInPanes(screen), u"B_1"_s);
    QCOMPARE(highlightedInList(screen), u"B_1"_s);
    press(window.get(), Qt::ALT | Qt::Key_Left);
    QCOMPARE(shownInPanes(screen), u"B_2"_s);
    QVERIFY(!screen.menuEntry(u"&Back"_s)->isEnabled());
    // Nowhere further back: nothing changes.
    press(window.get(), Qt::ALT | Qt::Key_Left);
    QCOMPARE(shownInPanes(screen), u"B_2"_s);
    press(window.get(), Qt::ALT | Qt::Key_Right);
    QCOMPARE(shownInPanes(screen), u"B_1"_s);
    press(window.get(), Qt::ALT | Qt::Key_Right);
    QCOMPARE(shownInPanes(screen), reached);
    QCOMPARE(highlightedInList(screen), reached);
    QVERIFY(!screen.menuEntry(u"F&orward"_s)->isEnabled());
    // Each step is a selection the history box and the log record.
    QCOMPARE(screen.history->itemText(screen.history->count() - 1), reached);
    QCOMPARE(screen.history->count(), 7);
}

void TestNavigation::mouseButtonsAndMenuEntries() {
    auto window = openWindow();
    WindowScreen screen(*window);
    QAction* back = screen.menuEntry(u"&Back"_s);
    QAction* forward = screen.menuEntry(u"F&orward"_s);
    QCOMPARE(back->shortcut(), QKeySequence(u"Alt+Left"_s));
    QCOMPARE(forward->shortcut(), QKeySequence(u"Alt+Right"_s));
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    for (const QString& name : {u"B_1"_s, u"B_2"_s, u"B_3"_s})
        screen.selectFragment(name);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    // The mouse's own buttons, over a pane, the list and the log.
    QTest::mouseClick(screen.greekPane->viewport(), Qt::BackButton, {}, QPoint(5, 5));
    QCOMPARE(shownInPanes(screen), u"B_2"_s);
    QTest::mouseClick(screen.fragmentList->viewport(), Qt::BackButton, {}, QPoint(5, 5));
    QCOMPARE(shownInPanes(screen), u"B_1"_s);
    QTest::mouseClick(screen.log->viewport(), Qt::ForwardButton, {}, QPoint(5, 5));
    QCOMPARE(shownInPanes(screen), u"B_2"_s);
    QVERIFY(back->isEnabled());
    QVERIFY(forward->isEnabled());
    // The menu's entries; choosing another fragment drops what lay ahead.
    back->trigger();
    QCOMPARE(shownInPanes(screen), u"B_1"_s);
    screen.selectFragment(u"B_10"_s);
    QVERIFY(!forward->isEnabled());
    back->trigger();
    QCOMPARE(shownInPanes(screen), u"B_1"_s);
    forward->trigger();
    QCOMPARE(shownInPanes(screen), u"B_10"_s);
}

void TestNavigation::listFollowsWithoutSecondSelection() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    clickLink(screen.greekPane, u"morun"_s);
    clickLink(screen.log, u"B_3"_s);
    QCOMPARE(highlightedInList(screen), u"B_3"_s);
    // The list moved without a selection of its own: one entry, one log line.
    QCOMPARE(screen.history->count(), 2);
    QCOMPARE(logLines(screen, u"Fragment: B_3"_s), 1);
    // The arrows go on from where the list follows.
    screen.fragmentList->setFocus();
    QTest::keyClick(screen.fragmentList, Qt::Key_Down);
    QCOMPARE(shownInPanes(screen), u"B_4"_s);
    // A fragment without a translation is followed too.
    goTo(*window, u"B_5"_s);
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), u"B_5"_s);
    QCOMPARE(highlightedInList(screen), u"B_5"_s);
}

void TestNavigation::highlightedRowShowsAgain_data() {
    QTest::addColumn<bool>("preferencesFirst");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("click, after Preferences") << true << false;
    QTest::newRow("Enter, after Preferences") << true << true;
    QTest::newRow("click, fragment in the panes") << false << false;
}

void TestNavigation::highlightedRowShowsAgain() {
    QFETCH(bool, preferencesFirst);
    QFETCH(bool, byKeyboard);
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_2"_s);
    if (preferencesFirst) {
        screen.menuEntry(u"&Preferences"_s)->trigger();
        QVERIFY(!screen.greekPane->toPlainText().contains(u"(B_2, "_s));
    }
    QCOMPARE(highlightedInList(screen), u"B_2"_s);
    if (byKeyboard) {
        screen.fragmentList->setFocus();
        QTest::keyClick(screen.fragmentList, Qt::Key_Return);
    } else {
        screen.selectFragment(u"B_2"_s);
    }
    QVERIFY(screen.greekPane->toPlainText().contains(u"(B_2, "_s));
    QCOMPARE(screen.history->count(), 2);
    QCOMPARE(logLines(screen, u"Fragment: B_2"_s), 2);
}

void TestNavigation::goToFragmentForms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("B_10") << u"B_10"_s << u"B_10"_s;
    QTest::newRow("10") << u"10"_s << u"B_10"_s;
    QTest::newRow("b10") << u"b10"_s << u"B_10"_s;
    QTest::newRow("B 10") << u"B 10"_s << u"B_10"_s;
    QTest::newRow("1: B_1, not B_10") << u"1"_s << u"B_1"_s;
}

void TestNavigation::goToFragmentForms() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto window = openWindow();
    WindowScreen screen(*window);
    goTo(*window, typed);
    QCOMPARE(shownInPanes(screen), shown);
    QVERIFY(!goToDialog(*window)->isVisible());
    QCOMPARE(screen.history->count(), 1);
    QCOMPARE(highlightedInList(screen), shown);
}

void TestNavigation::goToFragmentCompletes() {
    auto window = openWindow();
    WindowScreen screen(*window);
    press(window.get(), Qt::CTRL | Qt::Key_L);
    QTRY_COMPARE(QApplication::activeWindow(), goToDialog(*window));
    auto* field = goToDialog(*window)->findChild<QLineEdit*>();
    QVERIFY(!field->accessibleName().isEmpty());
    // What follows the prefix is looked for: "b1" offers the names that hold "1".
    QTest::keyClicks(field, u"b1"_s);
    QCompleter* completer = goToDialog(*window)->completion();
    QAbstractItemView* popup = completer->popup();
    QTRY_VERIFY(popup->isVisible());
    QStringList offered;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered << completer->completionModel()->index(row, 0).data().toString();
    QCOMPARE(offered, QStringList({u"B_1"_s, u"B_10"_s}));
    // Down to the second name, and Enter goes there.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(field->text(), u"B_10"_s);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(shownInPanes(screen), u"B_10"_s);
    QCOMPARE(screen.history->count(), 1);
    QVERIFY(!goToDialog(*window)->isVisible());
}

void TestNavigation::goToUnknownSaysSoAndShowsNothing() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_2"_s);
    goTo(*window, u"99"_s);
    QDialog* dialog = goToDialog(*window);
    QVERIFY(dialog->isVisible());
    auto* message = dialog->findChild<QLabel*>(u"goToMessage"_s);
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), u"There is no fragment \u201c99\u201d. Type a name such as B_89 or a number such as 89."_s);
    QCOMPARE(shownInPanes(screen), u"B_2"_s);
    QCOMPARE(screen.history->count(), 1);
    // Typing again takes the message away; Esc closes the window alone.
    QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Backspace);
    QVERIFY(!message->isVisible());
    QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(window->isVisible());
}

void TestNavigation::graphShortcut() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_3"_s);
    press(window.get(), Qt::CTRL | Qt::SHIFT | Qt::Key_G);
    QCOMPARE(screen.windowNames(), QStringList({u"B_1"_s, u"B_10"_s, u"B_2"_s, u"B_4"_s, u"B_5"_s}));
}

void TestNavigation::shortcutsFromOtherWindows_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+G in the search panel") << u"search"_s << (Qt::CTRL | Qt::Key_G) << u"neighbourhood"_s;
    QTest::newRow("Alt+Left in the search panel") << u"search"_s << (Qt::ALT | Qt::Key_Left) << u"back"_s;
    QTest::newRow("Ctrl+L in the neighbourhood") << u"neighbourhood"_s << (Qt::CTRL | Qt::Key_L) << u"go to"_s;
    QTest::newRow("Ctrl+K in the neighbourhood") << u"neighbourhood"_s << (Qt::CTRL | Qt::Key_K) << u"concordance"_s;
    QTest::newRow("Ctrl+F in the concordance") << u"concordance"_s << (Qt::CTRL | Qt::Key_F) << u"search"_s;
    QTest::newRow("Alt+Right in the concordance") << u"concordance"_s << (Qt::ALT | Qt::Key_Right) << u"forward"_s;
    QTest::newRow("Ctrl+D in the comparison: its own, once") << u"comparison"_s << (Qt::CTRL | Qt::Key_D) << u"compared"_s;
    QTest::newRow("Alt+Left in the comparison") << u"comparison"_s << (Qt::ALT | Qt::Key_Left) << u"back"_s;
    QTest::newRow("Ctrl+Shift+G in Go to Fragment") << u"go to"_s << (Qt::CTRL | Qt::SHIFT | Qt::Key_G) << u"graph"_s;
    QTest::newRow("Ctrl+Q in the search panel") << u"search"_s << (Qt::CTRL | Qt::Key_Q) << u"quit"_s;
}

void TestNavigation::shortcutsFromOtherWindows() {
    QFETCH(QString, from);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, effect);
    // Two actions of one window on the same keys would do nothing but warn.
    QTest::failOnWarning(QRegularExpression(u"[Aa]mbiguous"_s));
    auto window = openWindow();
    WindowScreen screen(*window);
    // Back leads to B_2, Forward to B_3.
    for (const QString& name : {u"B_2"_s, u"B_1"_s, u"B_3"_s})
        screen.selectFragment(name);
    screen.menuEntry(u"&Back"_s)->trigger();
    QCOMPARE(shownInPanes(screen), u"B_1"_s);

    const QMap<QString, QKeyCombination> opening = {
        {u"search"_s, Qt::CTRL | Qt::Key_F}, {u"neighbourhood"_s, Qt::CTRL | Qt::Key_G},
        {u"concordance"_s, Qt::CTRL | Qt::Key_K}, {u"comparison"_s, Qt::CTRL | Qt::Key_D},
        {u"go to"_s, Qt::CTRL | Qt::Key_L}};
    press(window.get(), opening.value(from));
    QWidget* other = QApplication::activeWindow();
    QTRY_VERIFY((other = QApplication::activeWindow()) != nullptr && other != window.get());
    const auto windowOf = [&](const QString& what) -> QWidget* {
        if (what == u"search"_s)
            return window->findChild<SearchPanel*>();
        if (what == u"neighbourhood"_s)
            return window->findChild<NeighbourhoodWindow*>();
        if (what == u"concordance"_s)
            return window->findChild<ConcordanceWindow*>();
        if (what == u"comparison"_s)
            return window->comparison();
        return goToDialog(*window);
    };
    QCOMPARE(other, windowOf(from));
    // The comparison's own Ctrl+D adds the fragment the panes show: another one by then.
    if (effect == u"compared"_s)
        screen.menuEntry(u"&Back"_s)->trigger();

    press(window.get(), key);
    if (effect == u"back"_s || effect == u"forward"_s)
        QCOMPARE(shownInPanes(screen), effect == u"forward"_s ? u"B_3"_s : u"B_2"_s);
    else if (effect == u"compared"_s)
        QCOMPARE(window->comparison()->shownNames(), QStringList({u"B_1"_s, u"B_2"_s}));
    else if (effect == u"graph"_s)
        QCOMPARE(screen.windowNames(), QStringList({u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s}));
    else if (effect == u"quit"_s)
        QVERIFY(!window->isVisible());
    else
        QTRY_VERIFY(windowOf(effect) && windowOf(effect)->isVisible());
}

QTEST_MAIN(TestNavigation)
#include "tst_gui_navigation.moc"
