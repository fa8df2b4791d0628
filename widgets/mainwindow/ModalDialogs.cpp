// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDialogs.h"

#include "corpus/Check.h"
#include "support/support.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

// Puts up Qt's message boxes and save dialog and starts detached processes, keeping no state of
// its own; the three dialog calls return only once the user has closed the dialog.
void ModalDialogs::showAbout(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::about(parent, title, text);
}

void ModalDialogs::showFindings(QWidget* parent, const QString& title, const QString& text,
                                const std::vector<Finding>& findings) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Close, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setDetailedText(findingsDetails(findings));
    box.exec();
}

QString ModalDialogs::askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                                      const QString& filter) {
    // Cancelling gives a null string, so a caller tests isEmpty() before writing.
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

bool ModalDialogs::startDetached(const QString& program, const QStringList& arguments) {
    // True says that the process was started, not how it ended.
    return QProcess::startDetached(program, arguments);
}
