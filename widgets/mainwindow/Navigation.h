// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Back and Forward through the fragments the panes have shown, whatever showed them: two
// actions (Alt+Left, Alt+Right) and the mouse's back and forward buttons over the main window
// and every window it owns. The history is by name (support/NavigationHistory.h): a fragment
// that no longer exists is passed over, and an action is disabled while there is nowhere to go.

#include "support/NavigationHistory.h"

#include <QObject>
#include <QString>

class QAction;
class QWidget;

class Navigation final : public QObject {
    Q_OBJECT
public:
    // window is the main window; exists tells whether a fragment of that name is still there.
    Navigation(QWidget* window, NavigationHistory::Exists exists);
    ~Navigation() override;

    QAction* backAction() const { return back; }
    QAction* forwardAction() const { return forward; }
    const NavigationHistory& history() const { return places; }

public slots:
    // The panes show fragment name.
    void visit(const QString& name);
    void goBack();
    void goForward();
    // Works out again whether there is anywhere to go (after the texts were read again).
    void refresh();

signals:
    // The panes are to show fragment name.
    void fragmentRequested(QString name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After a step to name (none when there was nowhere to go): the entries made right, and
    // the fragment asked for.
    void arriveAt(const std::string& name);
    // Whether widget belongs to the main window or to a window it owns.
    bool isOurs(const QWidget* widget) const;

    QWidget* const window;
    const NavigationHistory::Exists exists;
    NavigationHistory places;
    QAction* back = nullptr;
    QAction* forward = nullptr;
};
