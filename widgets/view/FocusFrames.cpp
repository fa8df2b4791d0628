// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusFrames.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// Puts the ring above the widget, in the nearest window, tool bar or scroll area's viewport:
// a splitter or a layout without margins would otherwise cut it off at the widget's edge.
class RingAbove final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The ring: as wide as the margin the style gives a focus frame, in its highlight colour.
class HighlightRing final : public QFocusFrame {
public:
    explicit HighlightRing(QWidget* parent) : QFocusFrame(parent) {
        auto* above = new RingAbove;
        above->setParent(this);
        setStyle(above);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!widget())
            return;
        QStyleOption option;
        initStyleOption(&option);
        const int width = std::max(1, std::min(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option),
                                               style()->pixelMetric(QStyle::PM_FocusFrameVMargin, &option)));
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
};

bool ownedBy(const QWidget* widget, const QWidget* window) {
    for (; widget; widget = widget->parentWidget())
        if (widget == window)
            return true;
    return false;
}

// The widget a reader sees as focused: a combo box or spin box rather than the line edit it
// keeps inside, a widget rather than its focus proxy.
QWidget* seenFocused(QWidget* focused) {
    while (!focused->isWindow()) {
        QWidget* parent = focused->parentWidget();
        if (!parent || !(parent->focusProxy() == focused || qobject_cast<QComboBox*>(parent) ||
                         qobject_cast<QAbstractSpinBox*>(parent)))
            break;
        focused = parent;
    }
    return focused;
}

} // namespace

FocusFrames::FocusFrames(QWidget* framed) : QObject(framed), window(framed) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    if (QWidget* focused = QApplication::focusWidget())
        follow(focused);
}

FocusFrames::~FocusFrames() {
    delete frame.data();
}

QWidget* FocusFrames::framedWidget() const {
    return frame && frame->isVisible() ? frame->widget() : nullptr;
}

void FocusFrames::follow(QWidget* focused) {
    if (!focused || focused->isWindow() || !ownedBy(focused, window)) {
        if (frame)
            frame->setWidget(nullptr);
        return;
    }
    if (!frame)
        frame = new HighlightRing(window);
    frame->setWidget(seenFocused(focused));
}
