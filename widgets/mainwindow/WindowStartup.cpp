// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowStartup.h"

#include "app/WindowCorpusRead.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <future>

WindowStart prepareWindowStart(const ProgramStart& start, Dialogs& dialogs, std::ostream& report) {
    std::future<WindowCorpusRead> reading =
        std::async(std::launch::async, readWindowCorpus, std::cref(start));
    // A picture of 256 by 256 pixels to decode, which takes as long as reading the texts.
    std::future<QImage> icon = std::async(
        std::launch::async, [] { return QImage(QStringLiteral(":/icons/org.example.Skarnavoli.png")); });
    QFontDatabase::families();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.get())));
    return loadWindowCorpus(start, reading.get(), dialogs, report);
}
