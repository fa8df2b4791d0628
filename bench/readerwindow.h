// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reader's window started as main starts it, for the benchmarks of a whole start: the
// corpus the environment names (the first author's), in the reader's language, under the
// program's desktop name, with its icon, loaded before the window is made.

#include "app/CommandLine.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/Skarnavoli.h"
#include "mainwindow/WindowLanguage.h"
#include "mainwindow/WindowStartup.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <iostream>
#include <memory>

class ReaderWindow final {
    // Made first and gone last: the window needs both.
    const WindowLanguage language;
    ModalDialogs dialogs;

public:
    // Made once the application object is; what loading reports goes to standard error. The
    // window is not shown.
    ReaderWindow() : language(QLocale::system()) {
        const ProgramStart start =
            readProgramStart(QStringList{QCoreApplication::applicationFilePath()},
                             readProgramEnvironment(QProcessEnvironment::systemEnvironment()));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Skarnavoli"));
        WindowStart loaded = prepareWindowStart(start, dialogs, std::cerr);
        exitStatus = loaded.exitStatus;
        if (!loaded.corpus)
            return;
        window =
            std::make_unique<Skarnavoli>(std::move(loaded.corpus), start.firstAuthor(),
                                         std::move(loaded.checkCorpus), dialogs, loaded.configurationFile);
        window->setCorpusReload(std::move(loaded.reloadCorpus));
        window->resize(890, 700);
    }

    // Null when loading stopped; then exitStatus is the program's.
    std::unique_ptr<Skarnavoli> window;
    int exitStatus = 0;
};
