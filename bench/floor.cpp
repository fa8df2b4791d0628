// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor: what any window of the reader's size and widgets costs.

#include "firstpaint.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTextEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    for (int n = 0; n < 3; ++n)
        (new QTextEdit(&window))->setGeometry(180, 70 + n * 210, 380, 200);
    for (int n = 0; n < 2; ++n)
        (new QListWidget(&window))->setGeometry(4 + n * 72, 70, 70, 620);
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.resize(890, 700);
    window.show();
    return application.exec();
}
