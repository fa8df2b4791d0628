// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the reader's window stops answering in its first seconds: started as main starts it
// on the texts that SKARNAVOLI_CORPUS_DIR names (or the built-in ones), it counts from its first
// paint until the work it does after that (the texts' check, the search panel) is over. A timer
// that should fire every millisecond measures the longest time between two of its shots.
// Prints the longest pause and when it began, in milliseconds after the first paint.

#include "readerwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace {

// Long enough for the work after the first paint (a fraction of a second at 100 times the
// texts), with its start delay.
const int WatchedMs = 2000;

class PauseWatch final : public QObject {
public:
    explicit PauseWatch(QWidget& window) {
        window.installEventFilter(this);
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        connect(&ticks, &QTimer::timeout, this, [this] {
            const qint64 now = clock.elapsed();
            if (now - last > longest) {
                longest = now - last;
                longestFrom = last;
            }
            last = now;
            if (now >= WatchedMs) {
                // The work started on other threads is finished before the process ends.
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::quit();
            }
        });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Counted from the end of the first paint.
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, this, [this] {
                clock.start();
                ticks.start();
            });
        }
        return QObject::eventFilter(watched, event);
    }

    qint64 longest = 0;
    qint64 longestFrom = 0;

private:
    QTimer ticks;
    QElapsedTimer clock;
    qint64 last = 0;
    bool painted = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ReaderWindow reader;
    if (!reader.window)
        return reader.exitStatus;
    PauseWatch watch(*reader.window);
    reader.window->show();
    application.exec();
    std::printf("pause %lld %lld\n", static_cast<long long>(watch.longest),
                static_cast<long long>(watch.longestFrom));
    return 0;
}
