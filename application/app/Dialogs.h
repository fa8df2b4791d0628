// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every modal dialog the program shows and every process it starts, behind one interface
// handed to the windows: the program gets ModalDialogs, tests a fake that records each call
// and answers as the test says, so that nothing blocks on a box no reader can close.
//
// Each call returns when the reader has closed the dialog (the answer, where there is one,
// is its return value). parent is the window the dialog belongs to, or null for a dialog of
// its own before any window is shown.

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;
struct Finding;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The About box with title and text.
    virtual void showAbout(QWidget* parent, const QString& title, const QString& text) = 0;

    // A warning box with title and text whose details list findings as --check prints them,
    // one line each and then the summary; its text can be selected with the mouse.
    virtual void showFindings(QWidget* parent, const QString& title, const QString& text,
                              const std::vector<Finding>& findings) = 0;

    // Asks for the name of a file to save to, suggesting suggestedName; filter lists the
    // kinds of file offered ("SVG picture (*.svg);;PNG picture (*.png)"). Empty when the
    // reader cancels.
    virtual QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                                    const QString& filter) = 0;

    // Starts program with arguments, detached: it owns its standard channels and outlives
    // this process. Returns whether it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

protected:
    Dialogs() = default;
    Dialogs(const Dialogs&) = default;
    Dialogs& operator=(const Dialogs&) = default;
};

// How many errors and warnings findings hold, in the reader's language: "2 errors, 1 warning".
// A count of none is left out when asked and the other count is not none.
enum class CountOfNone { Shown, LeftOut };
QString findingsCountText(const std::vector<Finding>& findings, CountOfNone none);

// The details of a findings box: one line per finding as --check prints it, then the summary.
QString findingsDetails(const std::vector<Finding>& findings);
