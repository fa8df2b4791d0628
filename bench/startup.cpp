// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's start-up: the same window as the program, ended after its first paint.
//   bench_startup [frame.png]   also saves the window as it stands at its first paint, so
//                               that two builds can be shown to paint the same first frame.

#include "firstpaint.h"
#include "readerwindow.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ReaderWindow reader;
    if (!reader.window)
        return reader.exitStatus;
    Skarnavoli& window = *reader.window;
    QuitAfterFirstPaint quitter;
    if (argc > 1) {
        const QString frame = QString::fromLocal8Bit(argv[1]);
        // What the window system was given, not a fresh rendering of the widgets.
        quitter.beforeQuitting = [&window, frame] {
            window.screen()->grabWindow(window.winId()).save(frame);
        };
    }
    window.installEventFilter(&quitter);
    window.show();
    return application.exec();
}
