// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the application right after the first paint of a widget, so that a whole process
// measures start-up to the first painted window.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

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
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

    // Runs once the first paint is done, before the application quits.
    std::function<void()> beforeQuitting;

private:
    bool painted = false;
};
