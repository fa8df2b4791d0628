// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the process right after the first paint of a widget, so that a whole process measures
// start-up to the first painted window. The process ends there without tearing the window and
// the application down: that is not start-up, and a window with more widgets takes longer to
// destroy, which would count against it.

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QObject>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

class QuitAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, qApp, [this] {
                if (beforeQuitting)
                    beforeQuitting();
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    // Runs once the first paint is done, before the process ends.
    std::function<void()> beforeQuitting;

private:
    bool painted = false;
};

// A bare window of the reader's size: three text panes and two lists where the reader has its
// own, nothing else. Shown, it ends the application after its first paint.
class BareWindow final {
public:
    BareWindow() {
        for (int n = 0; n < 3; ++n)
            (new QTextEdit(&window))->setGeometry(180, 70 + n * 210, 380, 200);
        for (int n = 0; n < 2; ++n) {
            lists[n] = new QListWidget(&window);
            lists[n]->setGeometry(4 + n * 72, 70, 70, 620);
        }
        window.installEventFilter(&quitter);
        window.resize(890, 700);
    }
    void show() { window.show(); }

    QMainWindow window;
    QListWidget* lists[2] = {nullptr, nullptr};

private:
    QuitAfterFirstPaint quitter;
};
