// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The links of a text edit within reach of the keyboard. Tab and Shift+Tab select the next or
// the previous link from the cursor on (the selection marks it); past the last link, or before
// the first, they move the focus on as they do elsewhere. Return or Enter on the link that Tab
// selected reports it through linkActivated, for the owner to do what a click on it does; on any
// other text they do what they did before (a line break in an editable edit).
//
// Entering a read-only edit with Tab puts the cursor at its start, with Shift+Tab at its end,
// so that the links are walked from the end the focus came from; an editable edit keeps its
// cursor where the reader was typing. An editable edit should let Tab change the focus
// (QTextEdit::setTabChangesFocus), or its last link leaves the focus with it.

#include <QObject>
#include <QString>

class QTextCursor;
class QTextEdit;

class KeyboardLinks final : public QObject {
    Q_OBJECT
public:
    // Watches edit's keys and focus; owned by edit.
    explicit KeyboardLinks(QTextEdit* edit);

    // The link after the cursor's selection (or position) when forward, else the one before it;
    // a null cursor when there is none. Links are runs of one anchor target.
    static QTextCursor neighbouringLink(const QTextEdit& edit, bool forward);
    // The target of the link the selection covers exactly; empty when it covers none.
    static QString selectedLink(const QTextEdit& edit);

signals:
    void linkActivated(QString href);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Selects the next or previous link; false when there is none (the selection is cleared).
    bool moveToLink(bool forward);

    QTextEdit* edit;
};
