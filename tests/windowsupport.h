// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window in tests: dialogs that only record, the window opened on a corpus as the
// program opens it, and the screen, the window's widgets found as the reader finds them.

#include "app/Dialogs.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFontComboBox;
class QListWidget;
class QScrollArea;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;
class Skarnavoli;
class WFragment;

// Dialogs that show nothing and start nothing: every call is recorded and answered as the
// test says.
class RecordingDialogs final : public Dialogs {
public:
    struct Box {
        QWidget* parent = nullptr;
        QString title;
        QString text;
        // For a findings box, the details as the box lists them.
        QString details;
    };
    struct SaveQuestion {
        QWidget* parent = nullptr;
        QString caption;
        QString suggestedName;
        QString filter;
    };
    struct Start {
        QString program;
        QStringList arguments;
    };

    QList<Box> aboutBoxes;
    QList<Box> findingsBoxes;
    QList<SaveQuestion> saveQuestions;
    QList<Start> starts;

    // The answer to every save question; empty as when the reader cancels.
    QString savedFileName;
    bool startsSucceed = true;
    // Runs while each box is open, where a reader would look at the screen.
    std::function<void()> whileOpen;

    void showAbout(QWidget* parent, const QString& title, const QString& text) override;
    void showFindings(QWidget* parent, const QString& title, const QString& text,
                      const std::vector<Finding>& findings) override;
    QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                            const QString& filter) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

// A main window and the dialogs it was given, which outlive it.
struct OpenWindow {
    OpenWindow();
    OpenWindow(OpenWindow&&) noexcept;
    ~OpenWindow();

    // In this order, so that the window goes first.
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<Skarnavoli> window;

    Skarnavoli* get() const { return window.get(); }
    Skarnavoli& operator*() const { return *window; }
    Skarnavoli* operator->() const { return window.get(); }
};

// Opens the main window as the program does, at size: on one author's corpus loaded from the
// texts in textDirectory (the built-in texts when it is empty) and the configuration file in
// configurationDirectory (empty: the working directory, as main has it). The window is null,
// with a failed check, when loading stops.
OpenWindow openMainWindow(const QString& textDirectory, const QString& configurationDirectory,
                          bool firstAuthor = true, const QSize& size = QSize(890, 700));
// The same with the configuration file, if any, beside the texts.
OpenWindow openMainWindow(const QString& textDirectory, bool firstAuthor = true,
                          const QSize& size = QSize(890, 700));

// The widgets of a main window, found as the reader finds them: by kind, label and place.
struct WindowScreen {
    explicit WindowScreen(Skarnavoli& window);

    // The tool button labelled text; null when there is none.
    QToolButton* button(const QString& text) const;
    // The button that starts the other author's instance, at the tool bar's right end.
    QToolButton* launchButton() const;
    // The entry labelled text in any menu of the menu bar; null when there is none.
    QAction* menuEntry(const QString& text) const;

    // The fragment windows still open, in the order they were created (the windows scheduled
    // for deletion are deleted first).
    QList<WFragment*> fragmentWindows() const;
    QStringList windowNames() const;
    // Where the fragment windows stand in the main window with nothing scrolled.
    QList<QPoint> windowPositions() const;
    QPoint inWindow(const QWidget* widget) const;
    QRect geometryInWindow(const QWidget* widget) const;

    QStringList historyEntries() const;

    // Clicks the fragment or key in its list, scrolled into view first.
    void selectFragment(const QString& name) const;
    void listKey(const QString& key) const;
    static void clickItem(QListWidget* list, const QString& text);

    Skarnavoli& window;
    QScrollArea* area = nullptr;
    QWidget* canvas = nullptr;
    QListWidget* fragmentList = nullptr;
    QListWidget* keyList = nullptr;
    WFragment* greekPane = nullptr;
    WFragment* czechPane = nullptr;
    QTextEdit* log = nullptr;
    QToolBar* toolBar = nullptr;
    QComboBox* history = nullptr;
    QFontComboBox* fontFamily = nullptr;
    QComboBox* fontSize = nullptr;
};
