// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program without the mouse: links reached with Tab and followed with Enter in the panes,
// the log and the fragment windows, the neighbourhood picture driven by keys, the frame that
// shows where the focus is, and the names a screen reader gives every widget a reader can reach.
//
// The corpus is the small fixture in data/mainwindow (see tst_gui_mainwindow.cpp): B_1 reads
// psalos, thelka and morun; thelka is in B_1 to B_5 and B_10, morun in B_1 and B_3.

#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/FocusFrames.h"
#include "view/NeighbourhoodView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WFragment* windowNamed(const WindowScreen& screen, const QString& name) {
    for (WFragment* view : screen.fragmentWindows())
        if (QString::fromStdString(view->fragmentName) == name)
            return view;
    return nullptr;
}

// The widget a row names: a list, a pane, the log, a tool button by its label or a fragment
// window by its fragment ("window B_3").
QWidget* widgetCalled(const WindowScreen& screen, const QString& name) {
    if (name == u"fragment list")
        return screen.fragmentList;
    if (name == u"key list")
        return screen.keyList;
    if (name == u"Greek pane")
        return screen.greekPane;
    if (name == u"Czech pane")
        return screen.czechPane;
    if (name == u"log")
        return screen.log;
    if (name == u"history box")
        return screen.history;
    if (name.startsWith(u"window "_s))
        return windowNamed(screen, name.mid(7));
    if (name.startsWith(u"button "_s))
        return screen.button(name.mid(7));
    return nullptr;
}

// Whether a screen reader has a name to say for the widget behind readOut. A combo box is named
// by the item it holds on Linux; what it is for comes from the label whose buddy it is. A name
// of symbols alone (a button's arrow) says nothing.
bool hasSpokenName(QAccessibleInterface& readOut) {
    QString name = readOut.text(QAccessible::Name);
    if (readOut.role() == QAccessible::ComboBox) {
        const auto labels = readOut.relations(QAccessible::Label);
        name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
}

// What the widget is called in a failure message.
QString described(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className()) + u" \""_s + widget->objectName() + u"\""_s;
}

QString selectedText(const QWidget* widget) {
    const auto* edit = qobject_cast<const QTextEdit*>(widget);
    return edit ? edit->textCursor().selectedText() : QString();
}

// Presses each key of keys ("Tab", "Backtab", "Return", "Right", "Left") on whatever has the
// focus at the time, as the reader's keyboard does.
void press(const QStringList& keys) {
    for (const QString& key : keys) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, qPrintable(u"no focus before "_s + key));
        if (key == u"Tab")
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (key == u"Backtab")
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (key == u"Return")
            QTest::keyClick(focused, Qt::Key_Return);
        else if (key == u"Right")
            QTest::keyClick(focused, Qt::Key_Right);
        else if (key == u"Left")
            QTest::keyClick(focused, Qt::Key_Left);
        else
            QFAIL(qPrintable(u"unknown key "_s + key));
    }
}

// Where the window does not show the highlight colour just outside widget, at the middles of
// its sides that lie in the window, as the focus ring draws it; empty where the ring is whole.
// sidesLookedAt, when given, counts the sides in the window.
QStringList withoutRing(QWidget& widget, int* sidesLookedAt = nullptr) {
    QWidget* window = widget.window();
    const QImage image = window->grab().toImage();
    const QRect box(widget.mapTo(window, QPoint(0, 0)), widget.size());
    const QColor highlight = widget.palette().color(QPalette::Active, QPalette::Highlight);
    const QPoint outside[] = {{box.left() - 1, box.center().y()},
                              {box.right() + 1, box.center().y()},
                              {box.center().x(), box.top() - 1},
                              {box.center().x(), box.bottom() + 1}};
    QStringList missing;
    int sides = 0;
    for (const QPoint& point : outside) {
        if (!window->rect().contains(point))
            continue;
        ++sides;
        if (image.pixelColor(point) != highlight)
            missing << u"%1,%2 %3"_s.arg(point.x()).arg(point.y()).arg(image.pixelColor(point).name());
    }
    if (sidesLookedAt)
        *sidesLookedAt = sides;
    return missing;
}

// Brings window to the front with the keyboard's focus; the offscreen platform activates a
// window once its events are processed.
bool activate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void linksByKeyboard_data();
    void linksByKeyboard();
    void tabLeavesAViewPastItsLastLink();
    void logKeepsEnterForTyping();
    void pictureByKeyboard();
    void concordanceRowsByEnter();
    void focusFrameShowsWhereTheFocusIs_data();
    void focusFrameShowsWhereTheFocusIs();
    void everyReachableWidgetHasAName_data();
    void everyReachableWidgetHasAName();

private:
    OpenWindow openWindow();
    QTemporaryDir configurationDirectory;
};

OpenWindow TestKeyboard::openWindow() {
    return openMainWindow(testDataPath(u"mainwindow"_s), configurationDirectory.path());
}

void TestKeyboard::initTestCase() {
    QVERIFY(configurationDirectory.isValid());
}

void TestKeyboard::linksByKeyboard_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("logAdded");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("focusAfter");
    // Every row starts with B_1 in the panes and the listing of dis open (windows B_2, B_3).
    const QString thelkaListing = u"Key: thelka. Fragments: B_1 B_10 B_2 B_3 B_4 B_5 \n"_s;
    const QStringList thelkaWindows{u"B_10"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s};
    QTest::newRow("Greek pane entered from the key list: the second Tab stop is its second key")
        << u"key list"_s << QStringList{u"Tab"_s, u"Tab"_s, u"Tab"_s} << u"θέλκα"_s << thelkaListing
        << thelkaWindows << u"B_1"_s << u"Greek pane"_s;
    QTest::newRow("Czech pane entered backwards: its last link, the footer name, is a key as when clicked")
        << u"Czech pane"_s << QStringList{u"Backtab"_s} << u"B_1"_s << u"Key: B_1. Fragments: \n"_s
        << QStringList() << u"B_1"_s << u"Czech pane"_s;
    QTest::newRow("log: Shift+Tab from the end reaches the newest link, which shows its fragment")
        << u"log"_s << QStringList{u"Backtab"_s} << u"B_3"_s << u"Fragment: B_3\n"_s
        << QStringList{u"B_2"_s, u"B_3"_s} << u"B_3"_s << u"log"_s;
    QTest::newRow("fragment window: a key replaces the listing; the focus goes to the Greek pane")
        << u"window B_2"_s << QStringList{u"Tab"_s, u"Tab"_s} << u"δίσσα"_s
        << u"Key: dis. Fragments: B_2 B_3 \n"_s << QStringList{u"B_2"_s, u"B_3"_s} << u"B_1"_s
        << u"Greek pane"_s;
    QTest::newRow("fragment window: its name shows the fragment and closes the windows")
        << u"window B_3"_s << QStringList{u"Backtab"_s} << u"B_3"_s << u"Fragment: B_3\n"_s << QStringList()
        << u"B_3"_s << u"Greek pane"_s;
}

void TestKeyboard::linksByKeyboard() {
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(QString, reached);
    QFETCH(QString, logAdded);
    QFETCH(QStringList, windows);
    QFETCH(QString, shown);
    QFETCH(QString, focusAfter);
    auto window = openWindow();
    WindowScreen screen(*window);
    QVERIFY(activate(window.get()));
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    const QString logBefore = screen.log->toPlainText();

    QWidget* first = widgetCalled(screen, start);
    QVERIFY(first);
    // Entered as Tab or Shift+Tab enters it.
    first->setFocus(keys.first() == u"Tab" ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    press(keys);
    QCOMPARE(selectedText(QApplication::focusWidget()), reached);
    // Nothing happens until Enter.
    QCOMPARE(screen.log->toPlainText(), logBefore);

    press({u"Return"_s});
    flushDeletions();
    QCOMPARE(screen.log->toPlainText(), logBefore + logAdded);
    QCOMPARE(screen.windowNames(), windows);
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), shown);
    QCOMPARE(QApplication::focusWidget(), widgetCalled(screen, focusAfter));
}

void TestKeyboard::tabLeavesAViewPastItsLastLink() {
    auto window = openWindow();
    WindowScreen screen(*window);
    QVERIFY(activate(window.get()));
    screen.selectFragment(u"B_1"_s);
    screen.keyList->setFocus(Qt::OtherFocusReason);
    // Into the Greek pane, through its four links (three keys, the footer name), out to the
    // Czech pane, and back: Shift+Tab re-enters at the last link.
    press({u"Tab"_s});
    QCOMPARE(QApplication::focusWidget(), screen.greekPane);
    QCOMPARE(selectedText(screen.greekPane), QString());
    QStringList reached;
    for (int n = 0; n < 4; ++n) {
        press({u"Tab"_s});
        reached << selectedText(screen.greekPane);
    }
    QCOMPARE(reached, QStringList({u"ψάλος"_s, u"θέλκα"_s, u"μόρυν"_s, u"B_1"_s}));
    press({u"Tab"_s});
    QCOMPARE(QApplication::focusWidget(), screen.czechPane);
    press({u"Backtab"_s});
    QCOMPARE(QApplication::focusWidget(), screen.greekPane);
    press({u"Backtab"_s});
    QCOMPARE(selectedText(screen.greekPane), u"B_1"_s);
    // Tab and Shift+Tab also go through the tool bar and the lists, in reading order.
    screen.history->setFocus(Qt::OtherFocusReason);
    QStringList order;
    for (int n = 0; n < 10; ++n) {
        order << QApplication::focusWidget()->accessibleName();
        press({u"Tab"_s});
    }
    QCOMPARE(order, QStringList({u"History"_s, u"Czech variant"_s, u"Key list"_s, u"Font"_s, u"Font size"_s,
                                 u"Bold"_s, u"Graph"_s, u"Launch Velmirodan Fragments"_s, u"Fragments"_s,
                                 u"Keys"_s}));
    QCOMPARE(QApplication::focusWidget(), screen.greekPane);

    // After the log come the fragment windows, in the order of the grid, each with its links.
    screen.listKey(u"dis"_s);
    screen.log->setFocus(Qt::OtherFocusReason);
    screen.log->moveCursor(QTextCursor::End);
    QStringList after;
    for (int n = 0; n < 6; ++n) {
        press({u"Tab"_s});
        after << QApplication::focusWidget()->accessibleName() + u": "_s +
                     selectedText(QApplication::focusWidget());
    }
    QCOMPARE(after, QStringList({u"Fragment B_2: "_s, u"Fragment B_2: θέλκα"_s, u"Fragment B_2: δίσσα"_s,
                                 u"Fragment B_2: δίσσα"_s, u"Fragment B_2: B_2"_s, u"Fragment B_3: "_s}));

    // The reading area scrolls to a window reached beyond its right edge (B_4 heads the second
    // column of the grid at this height).
    screen.listKey(u"thelka"_s);
    QCOMPARE(screen.area->horizontalScrollBar()->value(), 0);
    windowNamed(screen, u"B_3"_s)->setFocus(Qt::BacktabFocusReason);
    press({u"Backtab"_s, u"Tab"_s});
    QCOMPARE(QApplication::focusWidget(), windowNamed(screen, u"B_4"_s));
    QVERIFY(screen.area->horizontalScrollBar()->value() > 0);
}

void TestKeyboard::logKeepsEnterForTyping() {
    auto window = openWindow();
    WindowScreen screen(*window);
    QVERIFY(activate(window.get()));
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"morun"_s);
    screen.log->setFocus(Qt::OtherFocusReason);
    screen.log->moveCursor(QTextCursor::End);
    // Enter away from a link types a line break; a link selected by hand is followed.
    QTest::keyClicks(screen.log, u"note"_s);
    QTest::keyClick(screen.log, Qt::Key_Return);
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\nKey: morun. Fragments: B_1 B_3 \nnote\n"_s);
    QCOMPARE(screen.historyEntries(), QStringList{u"B_1"_s});
    // Shift+Tab from the caret goes back through the links, newest first.
    press({u"Backtab"_s, u"Backtab"_s});
    QCOMPARE(selectedText(screen.log), u"B_1"_s);
    press({u"Return"_s});
    QCOMPARE(screen.historyEntries(), QStringList({u"B_1"_s, u"B_1"_s}));
    QVERIFY(screen.log->toPlainText().endsWith(u"note\nFragment: B_1\n"_s));
    QCOMPARE(QApplication::focusWidget(), screen.log);
}

void TestKeyboard::pictureByKeyboard() {
    auto window = openWindow();
    WindowScreen screen(*window);
    QVERIFY(activate(window.get()));
    screen.selectFragment(u"B_1"_s);
    screen.menuEntry(u"&Neighbourhood"_s)->trigger();
    auto* neighbourhood = window->findChild<NeighbourhoodWindow*>();
    QVERIFY(neighbourhood);
    QVERIFY(activate(neighbourhood));
    auto* picture = neighbourhood->findChild<NeighbourhoodView*>();
    QVERIFY(picture);
    const std::vector<std::string> neighbours = picture->shownNeighbours();
    QCOMPARE(neighbours.size(), std::size_t(5));
    const auto name = [&neighbours](std::size_t n) { return QString::fromStdString(neighbours[n]); };

    picture->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), picture);
    // Framed where it stands at the splitter's edge.
    QCOMPARE(window->findChild<FocusFrames*>()->framedWidget(), picture);
    QCOMPARE(withoutRing(*picture), QStringList());
    QCOMPARE(picture->chosenNeighbour(), QString());
    // Tab and Right go to the next neighbour, strongest first; Left back; the arrows stop at
    // the first one.
    press({u"Tab"_s});
    QCOMPARE(picture->chosenNeighbour(), name(0));
    // The chosen one is explained as a hovered one, and read out.
    QVERIFY(picture->accessibleDescription().startsWith(u"B_1 and "_s + name(0)));
    press({u"Right"_s, u"Right"_s});
    QCOMPARE(picture->chosenNeighbour(), name(2));
    press({u"Left"_s, u"Left"_s, u"Left"_s});
    QCOMPARE(picture->chosenNeighbour(), name(0));
    press({u"Tab"_s});
    QCOMPARE(picture->chosenNeighbour(), name(1));

    // Enter shows it as a click does: in the picture and in the main window's panes.
    press({u"Return"_s});
    QCOMPARE(QString::fromStdString(picture->centre()), name(1));
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), name(1));
    QCOMPARE(picture->chosenNeighbour(), QString());
    QCOMPARE(QApplication::focusWidget(), picture);

    // Past the last neighbour Tab leaves the picture.
    const std::size_t count = picture->shownNeighbours().size();
    for (std::size_t n = 0; n < count; ++n)
        press({u"Tab"_s});
    QCOMPARE(picture->chosenNeighbour(), QString::fromStdString(picture->shownNeighbours().back()));
    press({u"Tab"_s});
    QVERIFY(QApplication::focusWidget() != picture);
    QCOMPARE(picture->chosenNeighbour(), QString());
}

void TestKeyboard::concordanceRowsByEnter() {
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.menuEntry(u"Con&cordance\u2026"_s)->trigger();
    auto* concordance = window->findChild<ConcordanceWindow*>();
    QVERIFY(concordance);
    QVERIFY(activate(concordance));
    concordance->showKey(u"dis"_s);
    // In Context: the uses of dis in fragment order, B_2 twice, then B_3; Enter on the last
    // shows B_3 in the panes.
    auto* uses = concordance->findChild<QTableWidget*>(u"concordanceUses"_s);
    QVERIFY(uses);
    QVERIFY(uses->rowCount() > 1);
    const int last = uses->rowCount() - 1;
    uses->setFocus(Qt::TabFocusReason);
    uses->setCurrentCell(last, 0);
    const QString used = uses->item(last, 0)->text();
    press({u"Return"_s});
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), used);
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\nFragment: "_s + used + u"\n"_s);

    // Goes With: Enter on a key lists the fragments that count both as fragment windows.
    auto* keys = concordance->findChild<QTableWidget*>(u"concordanceKeys"_s);
    QVERIFY(keys);
    QVERIFY(keys->rowCount() > 0);
    keys->setFocus(Qt::TabFocusReason);
    keys->setCurrentCell(0, 0);
    const QString other = keys->item(0, 0)->text();
    press({u"Return"_s});
    QVERIFY2(screen.log->toPlainText().contains(u"Keys: dis + "_s + other + u". Fragments: "_s),
             qPrintable(screen.log->toPlainText()));
}

void TestKeyboard::focusFrameShowsWhereTheFocusIs_data() {
    QTest::addColumn<QString>("widget");
    for (const char* name : {"fragment list", "key list", "Greek pane", "log", "history box", "button B",
                             "button Graph", "window B_2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestKeyboard::focusFrameShowsWhereTheFocusIs() {
    QFETCH(QString, widget);
    auto window = openWindow();
    WindowScreen screen(*window);
    QVERIFY(activate(window.get()));
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    QWidget* focused = widgetCalled(screen, widget);
    QVERIFY(focused);
    focused->setFocus(Qt::TabFocusReason);
    const auto* frames = window->findChild<FocusFrames*>();
    QVERIFY(frames);
    QCOMPARE(frames->framedWidget(), focused);

    // The ring is drawn just outside the widget, in the highlight colour, on every side.
    const QStringList missing = withoutRing(*focused);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
    // Another widget takes the frame: this one shows none.
    QWidget* other = focused == screen.greekPane ? screen.czechPane : screen.greekPane;
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(frames->framedWidget(), other);
    int sides = 0;
    QCOMPARE(withoutRing(*focused, &sides).size(), sides);
    QVERIFY(sides >= 3);
}

void TestKeyboard::everyReachableWidgetHasAName_data() {
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("menuEntry");
    QTest::newRow("main window with a listing") << u"Skarnavoli"_s << QString();
    QTest::newRow("search panel") << u"SearchPanel"_s << u"&Search\u2026"_s;
    QTest::newRow("neighbourhood window") << u"NeighbourhoodWindow"_s << u"&Neighbourhood"_s;
    QTest::newRow("comparison window") << u"ComparisonWindow"_s << u"Compare &Fragments"_s;
    QTest::newRow("concordance window") << u"ConcordanceWindow"_s << u"Con&cordance\u2026"_s;
}

void TestKeyboard::everyReachableWidgetHasAName() {
    QFETCH(QString, windowClass);
    QFETCH(QString, menuEntry);
    auto window = openWindow();
    WindowScreen screen(*window);
    screen.selectFragment(u"B_1"_s);
    screen.listKey(u"dis"_s);
    if (!menuEntry.isEmpty()) {
        QAction* entry = screen.menuEntry(menuEntry);
        QVERIFY(entry);
        entry->trigger();
    }
    QWidget* shown = window.get();
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->isWindow() && QString::fromLatin1(child->metaObject()->className()) == windowClass)
            shown = child;
    QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), windowClass);
    QVERIFY(shown->isVisible());

    // Every widget of the window that Tab can reach, on every page of its tabs, shown or not.
    QStringList unnamed;
    int walked = 0;
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
        if (widget->window() != shown || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(readOut);
        ++walked;
        if (!hasSpokenName(*readOut))
            unnamed << described(widget);
    }
    QVERIFY(walked > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name: "_s + unnamed.join(u", "_s)));
}

QTEST_MAIN(TestKeyboard)
#include "tst_gui_keyboard.moc"
