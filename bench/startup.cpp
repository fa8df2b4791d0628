// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's start-up: the same window as the program, ended after its first paint.
//   bench_startup [frame.png]   also saves the window as it stands at its first paint, so
//                               that two builds can be shown to paint the same first frame.

#include "app/CommandLine.h"
#include "firstpaint.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "mainwindow/WindowLanguage.h"
#include "mainwindow/WindowStartup.h"

#include <QApplication>
#include <QScreen>

#include <iostream>

int main(int argc, char* argv[]) {
    // Started as main starts the window: the corpus the environment names, in the reader's
    // language, with its icon, loaded before the window is built.
    const ProgramStart start =
        readProgramStart(QStringList{QString::fromLocal8Bit(argv[0])},
                         readProgramEnvironment(QProcessEnvironment::systemEnvironment()));
    QApplication application(argc, argv);
    const WindowLanguage language(QLocale::system());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Skarnavoli"));
    ModalDialogs dialogs;
    WindowStart loaded = prepareWindowStart(start, dialogs, std::cerr);
    if (!loaded.corpus)
        return loaded.exitStatus;
    Skarnavoli window(std::move(loaded.corpus), start.firstAuthor(), std::move(loaded.checkCorpus), dialogs,
                      loaded.configurationFile);
    window.setCorpusReload(std::move(loaded.reloadCorpus));
    QuitAfterFirstPaint quitter;
    if (argc > 1) {
        const QString frame = QString::fromLocal8Bit(argv[1]);
        // What the window system was given, not a fresh rendering of the widgets.
        quitter.beforeQuitting = [&window, frame] {
            window.screen()->grabWindow(window.winId()).save(frame);
        };
    }
    window.installEventFilter(&quitter);
    window.resize(890, 700);
    window.show();
    return application.exec();
}
