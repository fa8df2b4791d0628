// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Navigation.h"

#include "support/support.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// Turns two actions and the mouse's back and forward buttons into steps through a history of
// fragment names. visit() records a name; goBack() and goForward() take a step, and arriveAt()
// then updates the actions and emits fragmentRequested. Showing the fragment is left to the
// signal's receiver.
Navigation::Navigation(QWidget* mainWindow, NavigationHistory::Exists fragmentExists)
    : QObject(mainWindow), window(mainWindow), exists(std::move(fragmentExists)) {
    back = new QAction(tr("&Back"), this);
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    back->setToolTip(tr("Show the fragment shown before"));
    forward = new QAction(tr("F&orward"), this);
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    forward->setToolTip(tr("Show the fragment shown after"));
    connect(back, &QAction::triggered, this, &Navigation::goBack);
    connect(forward, &QAction::triggered, this, &Navigation::goForward);
    refresh();
    // The mouse's buttons are pressed over any widget of any of the program's windows.
    QCoreApplication::instance()->installEventFilter(this);
}

Navigation::~Navigation() = default;

void Navigation::visit(const QString& name) {
    places.visit(qstringToUtf8(name));
    refresh();
}

void Navigation::goBack() {
    arriveAt(places.back(exists));
}

void Navigation::goForward() {
    arriveAt(places.forward(exists));
}

// The actions are updated before the signal, so a receiver finds them matching the step just
// taken.
void Navigation::arriveAt(const std::string& name) {
    refresh();
    if (!name.empty())
        emit fragmentRequested(utf8ToQString(name));
}

void Navigation::refresh() {
    back->setEnabled(places.canGoBack(exists));
    forward->setEnabled(places.canGoForward(exists));
}

bool Navigation::isOurs(const QWidget* widget) const {
    // The other windows are the main window's children, each a window of its own.
    for (const QWidget* at = widget ? widget->window() : nullptr; at; at = at->parentWidget())
        if (at == window)
            return true;
    return false;
}

bool Navigation::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers the second press of a quick pair as a double click, so without that type every
    // other fast press would be lost.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    // Qt hands a press to the native window's object before the widget; taking widgets only makes
    // it one step, not two.
    if ((button != Qt::BackButton && button != Qt::ForwardButton) || !watched->isWidgetType() ||
        !isOurs(static_cast<QWidget*>(watched)))
        return false;
    if (button == Qt::BackButton)
        goBack();
    else
        goForward();
    // Stops the press here: passed on, it could reach the parent widgets and step again.
    return true;
}
