// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A visible frame around the widget that has the keyboard focus, in a window and in every
// window it owns (its child windows): a ring in the style's highlight colour just outside the
// widget, so that no widget gives up room for it and every kind of widget (lists, text views,
// tool buttons with their own style sheet, pictures) shows its focus alike. The frame follows
// the focus; it is hidden while no widget of these windows has it.
//
// The ring is a QFocusFrame above the focused widget in its nearest window, tool bar or scroll
// area's viewport, never among the widgets of a canvas that measures its children.

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QWidget;

class FocusFrames final : public QObject {
    Q_OBJECT
public:
    // Frames the focus in window and the windows it owns; owned by window.
    explicit FocusFrames(QWidget* window);
    ~FocusFrames() override;

    // The widget framed now, or null.
    QWidget* framedWidget() const;

private:
    void follow(QWidget* focused);

    QWidget* window;
    // Made at the first focus; deleted with the parent it last stood in, and then made again.
    QPointer<QFocusFrame> frame;
};
