// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsupport.h"

#include "app/CommandLine.h"
#include "mainwindow/Skarnavoli.h"
#include "view/WFragment.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <iostream>
#include <sstream>

// Gives tests a main window they can drive without real dialogs. Each dialog call is appended to
// its list first, and the calls that would open a box then run whileOpen, so the callback already
// finds its own call recorded. openMainWindow loads a corpus, passes the same recorder to the
// loading and to the window, and waits until the window is exposed. WindowScreen looks its widgets
// up once, in the constructor, and its other methods work through those pointers, so it must not
// be used after the window is gone.
void RecordingDialogs::showAbout(QWidget* parent, const QString& title, const QString& text) {
    aboutBoxes.append({parent, title, text, QString()});
    if (whileOpen)
        whileOpen();
}

void RecordingDialogs::showFindings(QWidget* parent, const QString& title, const QString& text,
                                    const std::vector<Finding>& findings) {
    // The findings are flattened to one string here, so a test compares text and needs no Finding
    // of its own.
    findingsBoxes.append({parent, title, text, findingsDetails(findings)});
    if (whileOpen)
        whileOpen();
}

QString RecordingDialogs::askSaveFileName(QWidget* parent, const QString& caption,
                                          const QString& suggestedName, const QString& filter) {
    saveQuestions.append({parent, caption, suggestedName, filter});
    if (whileOpen)
        whileOpen();
    // Read after whileOpen has run, so the callback can still choose the answer to the question
    // being asked.
    return savedFileName;
}

// No box opens here, so whileOpen does not run; the start is recorded even when the answer is
// false.
bool RecordingDialogs::startDetached(const QString& program, const QStringList& arguments) {
    starts.append({program, arguments});
    return startsSucceed;
}

// Defaulted here and not in the header, where Skarnavoli is only declared: unique_ptr needs the
// complete type to delete it.
OpenWindow::OpenWindow() = default;
OpenWindow::OpenWindow(OpenWindow&&) noexcept = default;
OpenWindow::~OpenWindow() = default;

OpenWindow openMainWindow(const QString& textDirectory, const QString& configurationDirectory,
                          bool firstAuthor, const QSize& size) {
    ProgramStart start;
    start.choice.secondAuthor = !firstAuthor;
    start.environment.corpusDirectory = textDirectory;
    start.environment.configurationDirectory = configurationDirectory;

    OpenWindow opened;
    // On the heap, so the reference given to the window stays good when the OpenWindow is moved.
    opened.dialogs = std::make_unique<RecordingDialogs>();
    std::ostringstream reported;
    WindowStart loaded = loadWindowCorpus(start, *opened.dialogs, reported);
    // Printed before the check below, so that the reports of a failed loading reach the test
    // output too.
    std::cerr << reported.str();
    if (!loaded.corpus) {
        // qFail marks the test as failed but does not leave the function, hence the return; the
        // caller gets the dialogs and a null window.
        QTest::qFail("loading stopped", __FILE__, __LINE__);
        return opened;
    }
    opened.window = std::make_unique<Skarnavoli>(std::move(loaded.corpus), firstAuthor,
                                                 std::move(loaded.checkCorpus), *opened.dialogs,
                                                 loaded.configurationFile);
    opened.window->resize(size);
    opened.window->show();
    // Runs the event loop until the window is on screen. A timeout only warns, and the window is
    // still returned.
    if (!QTest::qWaitForWindowExposed(opened.window.get()))
        qWarning("window not exposed");
    return opened;
}

OpenWindow openMainWindow(const QString& textDirectory, bool firstAuthor, const QSize& size) {
    return openMainWindow(textDirectory, textDirectory, firstAuthor, size);
}

WindowScreen::WindowScreen(Skarnavoli& window) : window(window) {
    area = qobject_cast<QScrollArea*>(window.centralWidget());
    canvas = area->widget();
    // The two lists are told apart by sorting alone: the sorted one holds the keys, the unsorted
    // one the fragments.
    for (QListWidget* list : canvas->findChildren<QListWidget*>(Qt::FindDirectChildrenOnly))
        (list->isSortingEnabled() ? keyList : fragmentList) = list;
    // The panes are taken by their order among the canvas's children, first Greek, then Czech.
    // value() gives null when there are fewer.
    const auto views = canvas->findChildren<WFragment*>(Qt::FindDirectChildrenOnly);
    greekPane = views.value(0);
    czechPane = views.value(1);
    for (QTextEdit* edit : canvas->findChildren<QTextEdit*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<WFragment*>(edit))
            log = edit;
    toolBar = window.findChild<QToolBar*>();
    for (QComboBox* combo : toolBar->findChildren<QComboBox*>()) {
        // Tested first because a QFontComboBox is also a QComboBox and would otherwise be taken
        // for one of the other two.
        if (auto* family = qobject_cast<QFontComboBox*>(combo))
            fontFamily = family;
        // The history only lists; the size box takes a typed size too.
        else if (!combo->isEditable())
            history = combo;
        else
            fontSize = combo;
    }
}

QToolButton* WindowScreen::button(const QString& text) const {
    for (QToolButton* button : toolBar->findChildren<QToolButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QToolButton* WindowScreen::launchButton() const {
    // The tool bar's last tool button, in any language and at any window size.
    QToolButton* last = nullptr;
    // Goes through the actions and not the child widgets, so the button Qt adds for overflowing
    // entries is not counted. Separators and other widgets fail the cast.
    for (QAction* action : toolBar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action)))
            last = button;
    return last;
}

// Looks one level deep, so entries of submenus are not found. When a label occurs twice, the first
// in menu order is returned.
QAction* WindowScreen::menuEntry(const QString& text) const {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

QList<WFragment*> WindowScreen::fragmentWindows() const {
    // A widget given to deleteLater remains a child until this event is delivered; without the
    // call, closed windows would still be listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first two are the fixed Greek and Czech panes: of five views, the last three are
    // fragment windows.
    return canvas->findChildren<WFragment*>(Qt::FindDirectChildrenOnly).mid(2);
}

QStringList WindowScreen::windowNames() const {
    QStringList names;
    for (const WFragment* view : fragmentWindows())
        names << QString::fromStdString(view->fragmentName);
    return names;
}

QList<QPoint> WindowScreen::windowPositions() const {
    QList<QPoint> positions;
    for (const WFragment* view : fragmentWindows())
        positions << inWindow(view);
    return positions;
}

QPoint WindowScreen::inWindow(const QWidget* widget) const {
    // mapTo gives the place as scrolled now, and adding the scroll values undoes that: a widget
    // shown at y 180 with the area scrolled by 120 is reported at 300.
    return widget->mapTo(&window, QPoint(0, 0)) +
           QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

QRect WindowScreen::geometryInWindow(const QWidget* widget) const {
    return QRect(inWindow(widget), widget->size());
}

QStringList WindowScreen::historyEntries() const {
    QStringList entries;
    for (int i = 0; i < history->count(); ++i)
        entries << history->itemText(i);
    return entries;
}

void WindowScreen::selectFragment(const QString& name) const {
    clickItem(fragmentList, name);
}

void WindowScreen::listKey(const QString& key) const {
    clickItem(keyList, key);
}

void WindowScreen::clickItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    // No match and several matches both fail. QVERIFY2 returns from this function only, so the
    // calling test goes on.
    QVERIFY2(items.size() == 1, qPrintable(text));
    // Must come before visualItemRect, whose result depends on the scroll position.
    list->scrollToItem(items[0]);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}
