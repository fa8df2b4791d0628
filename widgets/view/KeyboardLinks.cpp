// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardLinks.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A run of text that links to one target: from start to end in the document.
struct LinkRun {
    int start = -1;
    int end = -1;
    QString href;
};

// Every link of document in order; adjacent fragments with one target (a link whose colour
// changes within it) make one run.
std::vector<LinkRun> linkRuns(const QTextDocument& document) {
    std::vector<LinkRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty())
                continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // Runs merge only where they touch: a fragment from 9 to 12 after a run from 5 to 9
            // with the same target extends it to 5 to 12. Links in two blocks stay apart, because
            // the block separator takes a position between them.
            if (!runs.empty() && runs.back().end == start && runs.back().href == format.anchorHref())
                runs.back().end = end;
            else
                runs.push_back({start, end, format.anchorHref()});
        }
    }
    return runs;
}

// Shift is let through, because Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held.
bool isTabKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

} // namespace

KeyboardLinks::KeyboardLinks(QTextEdit* watched) : QObject(watched), edit(watched) {
    edit->installEventFilter(this);
}

QTextCursor KeyboardLinks::neighbouringLink(const QTextEdit& edit, bool forward) {
    const QTextCursor cursor = edit.textCursor();
    const std::vector<LinkRun> runs = linkRuns(*edit.document());
    const LinkRun* found = nullptr;
    if (forward) {
        // Starting at the selection's end steps over the link selected now: with 5 to 9 selected
        // the search begins at 9, and a link that starts right there is still found.
        const int from = cursor.hasSelection() ? cursor.selectionEnd() : cursor.position();
        for (const LinkRun& run : runs)
            if (run.start >= from) {
                found = &run;
                break;
            }
    } else {
        const int from = cursor.hasSelection() ? cursor.selectionStart() : cursor.position();
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            if (run->end <= from) {
                found = &*run;
                break;
            }
    }
    if (!found)
        return QTextCursor();
    // Anchor at the start and position at the end make the selection cover the run exactly, which
    // is what selectedLink compares when Enter is pressed.
    QTextCursor link(edit.document());
    link.setPosition(found->start);
    link.setPosition(found->end, QTextCursor::KeepAnchor);
    return link;
}

QString KeyboardLinks::selectedLink(const QTextEdit& edit) {
    const QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection())
        return QString();
    for (const LinkRun& run : linkRuns(*edit.document()))
        if (run.start == cursor.selectionStart() && run.end == cursor.selectionEnd())
            return run.href;
    return QString();
}

bool KeyboardLinks::moveToLink(bool forward) {
    const QTextCursor link = neighbouringLink(*edit, forward);
    if (link.isNull()) {
        // Dropping the selection keeps Enter from reporting the last link again once the walk has
        // left it. The cursor's position stays where it was.
        QTextCursor cursor = edit->textCursor();
        cursor.clearSelection();
        edit->setTextCursor(cursor);
        return false;
    }
    edit->setTextCursor(link);
    edit->ensureCursorVisible();
    return true;
}

// A true result keeps the event from the edit; false lets the edit handle it as usual. Focus
// events are passed on even after the cursor was moved.
bool KeyboardLinks::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit)
        return false;
    if (event->type() == QEvent::FocusIn && edit->isReadOnly()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // A fresh cursor has no selection, so the next Tab searches from the very start or end
            // of the document, and a link touching that end is found too.
            QTextCursor cursor(edit->document());
            cursor.movePosition(reason == Qt::TabFocusReason ? QTextCursor::Start : QTextCursor::End);
            edit->setTextCursor(cursor);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isTabKey(*key)) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        // Past the ends the edit's own handling moves the focus on.
        return moveToLink(forward);
    }
    // The keypad's Enter carries KeypadModifier, which is not in this mask, so it counts as a
    // plain Enter.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        const QString href = selectedLink(*edit);
        if (href.isEmpty())
            return false;
        emit linkActivated(href);
        return true;
    }
    return false;
}
