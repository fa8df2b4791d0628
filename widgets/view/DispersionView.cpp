// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DispersionView.h"

#include "corpus/Concordance.h"
#include "corpus/Fragment.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Sizes in scene units. Across, resizeEvent stretches them to the view's width; down, one unit
// stays one pixel. Between two rows 8 units stay free (30 less 22), and markAt counts them as no
// mark.
const double LabelWidth = 130;
const double PlotWidth = 800;
const double RowHeight = 30;
const double MarkHeight = 22;
const double Margin = 8;
// A mark is never thinner than this, however many fragments share the axis.
const double ThinnestMark = 2;
// How far, in scene units, a pointer may stand beside a thin mark and still be on it.
const double PointerSlack = 1.5;
const double AxisGap = 6;
const QColor AxisColour(90, 90, 90);

// From this many uses in a fragment on, a mark is at its darkest.
const int DarkestUses = 4;

// Lightest for one use, on one scale for every row, so that rows compare.
QColor markColour(int uses) {
    // One use gives 0, two give a third, four or more give 1. Uses must be at least 1, or the
    // share turns negative; showKeys skips the fragments without a use.
    const double share = std::min(1.0, static_cast<double>(uses - 1) / (DarkestUses - 1));
    return QColor::fromHsvF(0.6, 0.35 + 0.65 * share, 0.85 - 0.5 * share);
}

} // namespace

// The order of names is fixed here. A fragment's place in it is also its index in each row of
// uses, so both must follow the same order.
DispersionView::DispersionView(const Corpus& shown, QWidget* parent)
    : QGraphicsView(parent), corpus(shown), names(fragmentOrder(shown)) {
    // The view does not take ownership of a scene set on it; as its child the scene is deleted
    // with it.
    setScene(new QGraphicsScene(this));
    // Without tracking, moves arrive only while a button is held, and hovering would show nothing.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing, false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

DispersionView::~DispersionView() = default;

// Draws the picture anew, one row for each key in the order given. shownKeys, uses and the scene
// change together, because markAt turns a position into an index into the first two.
void DispersionView::showKeys(const std::vector<std::string>& keys) {
    shownKeys = keys;
    uses = usesPerFragment(corpus, keys);
    QGraphicsScene* picture = scene();
    picture->clear();
    // Forgotten with the old marks, so that the next mark under the pointer is announced even if
    // its text is the same.
    lastHover.clear();
    // At least 1, so that a corpus without fragments does not divide by zero.
    const double count = std::max<double>(1, static_cast<double>(names.size()));
    // Up to 400 fragments the marks fill their slots; with 1000 a slot is 0.8 wide and a mark 2,
    // so neighbours overlap.
    const double markWidth = std::max(ThinnestMark, PlotWidth / count);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const double top = Margin + static_cast<double>(row) * RowHeight;
        auto* label = picture->addSimpleText(utf8ToQString(keys[row]));
        label->setPos(Margin, top + (MarkHeight - label->boundingRect().height()) / 2);
        picture->addRect(QRectF(LabelWidth, top, PlotWidth, MarkHeight), QPen(QColor(220, 220, 220)),
                         QBrush(QColor(248, 248, 248)));
        const std::vector<int>& counts = uses[row];
        for (std::size_t place = 0; place < counts.size(); ++place) {
            if (counts[place] == 0)
                continue;
            // Of 200 fragments, the one at place 50 starts at 130 + 50 * 800 / 200 = 330.
            const double left = LabelWidth + static_cast<double>(place) * PlotWidth / count;
            picture->addRect(QRectF(left, top, markWidth, MarkHeight), Qt::NoPen,
                             QBrush(markColour(counts[place])));
        }
    }
    // The axis: the first and the last fragment name under the rows.
    const double axisTop = Margin + static_cast<double>(keys.size()) * RowHeight;
    picture->addLine(LabelWidth, axisTop, LabelWidth + PlotWidth, axisTop, QPen(AxisColour));
    if (!names.empty()) {
        auto* first = picture->addSimpleText(utf8ToQString(names.front()));
        first->setPos(LabelWidth, axisTop + AxisGap);
        first->setBrush(AxisColour);
        auto* last = picture->addSimpleText(utf8ToQString(names.back()));
        last->setPos(LabelWidth + PlotWidth - last->boundingRect().width(), axisTop + AxisGap);
        last->setBrush(AxisColour);
        auto* caption = picture->addSimpleText(tr("%1 fragments in fragment order").arg(names.size()));
        caption->setPos(LabelWidth + (PlotWidth - caption->boundingRect().width()) / 2, axisTop + AxisGap);
        caption->setBrush(AxisColour);
    }
    picture->setSceneRect(pictureRect());
    // Sets the scale without a real resize; the null event keeps the base class's handler out of
    // it.
    resizeEvent(nullptr);
}

// Drawing, scaling and rendering share this rectangle. Its width is always 938; three keys make it
// 16 + 90 + 6 + 20 = 132 high.
QRectF DispersionView::pictureRect() const {
    const double height = 2 * Margin + static_cast<double>(shownKeys.size()) * RowHeight + AxisGap + 20;
    return QRectF(0, 0, LabelWidth + PlotWidth + Margin, height);
}

// Renders from the scene, so the view's stretching and scroll position do not affect the result.
void DispersionView::renderPicture(QPainter& painter, const QRectF& target) {
    scene()->render(&painter, target, pictureRect());
}

void DispersionView::resizeEvent(QResizeEvent* event) {
    if (event)
        QGraphicsView::resizeEvent(event);
    // The axis always fills the width; the rows keep their height.
    const double across = std::max(1, viewport()->width()) / pictureRect().width();
    // Replaces the earlier scale rather than multiplying it, so repeated resizes do not add up.
    // The width is taken as at least 1 because mapToScene needs a scale that can be inverted.
    setTransform(QTransform::fromScale(across, 1));
}

// Takes a point in viewport coordinates and gives the row and the fragment's place, or -1 for both
// when no mark is there; callers need to test only the row.
std::pair<int, int> DispersionView::markAt(const QPoint& point) const {
    const QPointF at = mapToScene(point);
    const int row = static_cast<int>(std::floor((at.y() - Margin) / RowHeight));
    if (row < 0 || static_cast<std::size_t>(row) >= uses.size() ||
        at.y() - Margin - row * RowHeight > MarkHeight || names.empty())
        return {-1, -1};
    const double count = static_cast<double>(names.size());
    const double markWidth = std::max(ThinnestMark, PlotWidth / count);
    const std::vector<int>& counts = uses[static_cast<std::size_t>(row)];
    // The mark nearest the pointer among those it stands on.
    int best = -1;
    double bestDistance = 0;
    const double x = at.x() - LabelWidth;
    // Turns the drawing formula round to test only the places near the pointer. With 1000
    // fragments and x = 100 these are 120 to 127. Left of the plot the upper end falls below 0,
    // beyond its right end the lower one passes the last place, and the loop does not run.
    const int from =
        std::max(0, static_cast<int>(std::floor((x - markWidth - PointerSlack) * count / PlotWidth)));
    const int to = std::min(static_cast<int>(count) - 1,
                            static_cast<int>(std::ceil((x + PointerSlack) * count / PlotWidth)));
    for (int place = from; place <= to; ++place) {
        if (counts[static_cast<std::size_t>(place)] == 0)
            continue;
        const double left = place * PlotWidth / count;
        if (x < left - PointerSlack || x > left + markWidth + PointerSlack)
            continue;
        // Overlapping marks are told apart by their centres; at equal distance the left one stays.
        const double distance = std::abs(x - (left + markWidth / 2));
        if (best < 0 || distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return {best < 0 ? -1 : row, best};
}

// The way back from markAt: the centre of a mark in viewport coordinates, or a null point when the
// row or name is unknown or the fragment does not use the key.
QPoint DispersionView::markPosition(int row, const std::string& name) const {
    const auto found = std::find(names.begin(), names.end(), name);
    if (row < 0 || static_cast<std::size_t>(row) >= uses.size() || found == names.end())
        return QPoint();
    const auto place = static_cast<std::size_t>(found - names.begin());
    if (uses[static_cast<std::size_t>(row)][place] == 0)
        return QPoint();
    const double count = static_cast<double>(names.size());
    const double markWidth = std::max(ThinnestMark, PlotWidth / count);
    const QPointF centre(LabelWidth + static_cast<double>(place) * PlotWidth / count + markWidth / 2,
                         Margin + row * RowHeight + MarkHeight / 2);
    return mapFromScene(centre);
}

void DispersionView::mouseMoveEvent(QMouseEvent* event) {
    QGraphicsView::mouseMoveEvent(event);
    const auto [row, place] = markAt(event->position().toPoint());
    QString text;
    if (row >= 0) {
        const int count = uses[static_cast<std::size_t>(row)][static_cast<std::size_t>(place)];
        const QString name = utf8ToQString(names[static_cast<std::size_t>(place)]);
        const QString key = utf8ToQString(shownKeys[static_cast<std::size_t>(row)]);
        text = count == 1 ? tr("%1: 1 use of %2").arg(name, key)
                          : tr("%1: %2 uses of %3").arg(name).arg(count).arg(key);
    }
    setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Moving within one mark sends nothing. Moving off it makes the text empty, which clears the
    // tool tip and tells the listeners.
    if (text != lastHover) {
        lastHover = text;
        setToolTip(text);
        emit hovered(text);
    }
}

void DispersionView::mousePressEvent(QMouseEvent* event) {
    const auto [row, place] = markAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0) {
        // A left press on a mark ends here; other presses go on to the base class.
        emit fragmentClicked(utf8ToQString(names[static_cast<std::size_t>(place)]));
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void DispersionView::leaveEvent(QEvent* event) {
    QGraphicsView::leaveEvent(event);
    // No move follows once the pointer is outside, so the end of hovering is sent from here, and
    // only if a mark was being shown.
    if (!lastHover.isEmpty()) {
        lastHover.clear();
        emit hovered(QString());
    }
}
