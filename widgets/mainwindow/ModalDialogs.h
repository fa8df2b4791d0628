// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own dialogs: the toolkit's message boxes and file dialog.

#include "app/Dialogs.h"

// The toolkit's own message boxes and file dialog, and a real process start. Needs the
// application object of a program with windows.
class ModalDialogs final : public Dialogs {
public:
    void showAbout(QWidget* parent, const QString& title, const QString& text) override;
    void showFindings(QWidget* parent, const QString& title, const QString& text,
                      const std::vector<Finding>& findings) override;
    QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                            const QString& filter) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};
