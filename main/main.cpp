// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "mainwindow/ModalDialogs.h"
#include "mainwindow/NeighbourhoodPicture.h"
#include "mainwindow/Skarnavoli.h"
#include "mainwindow/WindowLanguage.h"
#include "mainwindow/WindowStartup.h"

#include <QApplication>
#include <QStringList>

#include <iostream>
#include <vector>

namespace {

const int InitialWidth = 890;
const int InitialHeight = 700;

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments.append(QString::fromLocal8Bit(argv[n]));
    const ProgramStart start = readProgramStart(arguments, readProgramEnvironment(QProcessEnvironment::systemEnvironment()));
    // The neighbourhood picture is painted as the window paints it, with no display: the
    // widgets' application object runs on the offscreen platform, named after the arguments so
    // that it wins over any other.
    if (start.choice.mode == StartMode::NeighbourhoodPicture) {
        std::vector<char*> offscreen(argv, argv + argc);
        char platformOption[] = "-platform";
        char platformName[] = "offscreen";
        offscreen.push_back(platformOption);
        offscreen.push_back(platformName);
        offscreen.push_back(nullptr);
        int offscreenCount = argc + 2;
        QApplication application(offscreenCount, offscreen.data());
        return runTextMode(start, drawNeighbourhoodPicture);
    }
    // The modes without a window and the syntax text need no display: they run under a plain
    // application object, so they print nothing but their own text. The mode is read without
    // the toolkit's own options, which only the window's application object takes.
    if (!start.opensWindow()) {
        QCoreApplication application(argc, argv);
        return runTextMode(start);
    }

    QApplication application(argc, argv);
    // The windows and their dialogs speak the reader's language where there is a translation;
    // the modes above print English for scripts.
    const WindowLanguage language(QLocale::system());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Skarnavoli"));
    ModalDialogs dialogs;
    WindowStart loaded = prepareWindowStart(start, dialogs, std::cerr);
    if (!loaded.corpus)
        return loaded.exitStatus;
    const QStringList compared = comparedFragments(start.choice);
    if (const int status = checkComparedFragments(compared, *loaded.corpus, std::cerr))
        return status;
    Skarnavoli window(std::move(loaded.corpus), start.firstAuthor(), std::move(loaded.checkCorpus), dialogs,
                      loaded.configurationFile);
    window.setCorpusReload(std::move(loaded.reloadCorpus));
    window.resize(InitialWidth, InitialHeight);
    window.show();
    if (start.choice.mode == StartMode::Compare)
        window.compareFragments(compared);
    return application.exec();
}
