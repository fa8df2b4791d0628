// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace {

const char ProgramTranslations[] = ":/translations";

} // namespace

WindowLanguage::WindowLanguage(const QLocale& locale) {
    auto program = std::make_unique<QTranslator>();
    // Tries skarnavoli_cs_CZ.qm, then skarnavoli_cs.qm, for each of the locale's languages.
    if (!program->load(locale, QStringLiteral("skarnavoli"), QStringLiteral("_"),
                       QString::fromLatin1(ProgramTranslations)))
        return;
    // The toolkit's dialogs in the language the program's texts were found in, not in an
    // earlier language of the list that the program has no translation for.
    auto toolkit = std::make_unique<QTranslator>();
    const bool toolkitFound = toolkit->load(QLocale(program->language()), QStringLiteral("qtbase"),
                                            QStringLiteral("_"),
                                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(program.get());
    installed.push_back(std::move(program));
    if (toolkitFound) {
        QCoreApplication::installTranslator(toolkit.get());
        installed.push_back(std::move(toolkit));
    }
}

WindowLanguage::~WindowLanguage() {
    for (const auto& translator : installed)
        QCoreApplication::removeTranslator(translator.get());
}
