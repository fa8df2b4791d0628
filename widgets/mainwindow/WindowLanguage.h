// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language of the windows: the program's own translation for a locale (compiled in under
// :/translations) and, beside it, the toolkit's translation of its standard dialogs and
// buttons. A locale without a translation of the program installs nothing at all, so that
// the windows keep their English texts and the toolkit's English dialogs.

#include <QLocale>

#include <memory>
#include <vector>

class QTranslator;

class WindowLanguage final {
public:
    // Installs the translations for locale's user-interface languages, in their order, into
    // the running application; windows made afterwards show them. QLocale::system() follows
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
    explicit WindowLanguage(const QLocale& locale);
    // Removes what the constructor installed.
    ~WindowLanguage();
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

    // Whether the program's own texts are translated.
    bool programTranslated() const { return !installed.empty(); }
    // Whether the toolkit's dialogs are translated too (the toolkit's translations for the
    // language are installed on this machine).
    bool toolkitTranslated() const { return installed.size() > 1; }

private:
    std::vector<std::unique_ptr<QTranslator>> installed;
};
