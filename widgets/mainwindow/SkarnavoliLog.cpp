// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The File menu of the main window, and keeping the log: Save Log writes it to a file, and
// quitting asks first when the reader has typed into it since.

#include "Skarnavoli.h"

#include "app/Dialogs.h"
#include "support/OutputFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const char SuggestedLogName[] = "log.txt";

} // namespace

// Needs menuView to exist already, since the new menu is placed before it.
void Skarnavoli::buildFileMenu() {
    auto* menu = new QMenu(tr("&File"), this);
    auto* save = new QAction(tr("Save &Log\u2026"), this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &Skarnavoli::saveLog);
    menu->addAction(save);
    reloadAction = new QAction(tr("&Reload Texts"), this);
    reloadAction->setShortcut(QKeySequence(Qt::Key_F5));
    // Greyed out until setCorpusReload hands over a reload that can be called. That method uses
    // this action directly, so the menu must be built before it runs.
    reloadAction->setEnabled(false);
    connect(reloadAction, &QAction::triggered, this, &Skarnavoli::reloadTexts);
    menu->addAction(reloadAction);
    // Between the program's menu and the View menu.
    menuBar()->insertMenu(menuView->menuAction(), menu);
}

// True only once the file is written; a cancelled dialog and a failed write both give false, which
// closeEvent takes as a reason to stay open.
bool Skarnavoli::saveLog() {
    const QString path = dialogs.askSaveFileName(
        this, tr("Save Log"), logFile.isEmpty() ? QString::fromLatin1(SuggestedLogName) : logFile,
        tr("Plain text (*.txt);;HTML (*.html)"));
    if (path.isEmpty())
        return false;
    QTextDocument* log = paneLog->document();
    // The path's ending decides, not the filter picked in the dialog: notes.HTML is written as
    // HTML, notes.htm as plain text.
    const bool html = path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
    const QString reason = writeWholeFile(path, (html ? log->toHtml() : log->toPlainText()).toUtf8());
    if (!reason.isEmpty()) {
        dialogs.showWarning(this, tr("Save Log"), tr("Could not save the log to %1: %2.").arg(path, reason));
        return false;
    }
    // Reached only after a successful write, so a failed one keeps the earlier name and the
    // modified mark, and quitting still asks about unsaved typing.
    logFile = path;
    log->setModified(false);
    return true;
}

void Skarnavoli::closeEvent(QCloseEvent* event) {
    if (paneLog->document()->isModified()) {
        switch (
            dialogs.askSaveOrDiscard(this, tr("Save Log"),
                                     tr("You have typed into the log since it was last saved. Save the log "
                                        "before quitting?"))) {
        case SaveOrDiscard::Save:
            // A save that was cancelled or failed also stops the quitting, so the typed text is
            // not lost.
            if (!saveLog()) {
                event->ignore();
                return;
            }
            break;
        case SaveOrDiscard::Discard:
            break;
        case SaveOrDiscard::Cancel:
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}
