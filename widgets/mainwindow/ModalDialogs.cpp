// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDialogs.h"

#include "corpus/Check.h"
#include "support/support.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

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
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

void ModalDialogs::showWarning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

SaveOrDiscard ModalDialogs::askSaveOrDiscard(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveOrDiscard::Save;
    case QMessageBox::Discard:
        return SaveOrDiscard::Discard;
    default:
        return SaveOrDiscard::Cancel;
    }
}

bool ModalDialogs::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
