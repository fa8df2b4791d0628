// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a list of names: one line of plain text each, as the fragment and key lists hold
// thousands of. The list lays them out with one size for every row, the size the style gives
// the widest name, found without laying out every name; and a row is drawn with one text
// layout where the style lays its text out several times. What the user sees is what the
// style draws: the same row heights, the same horizontal range, the same pixels.
//
// Rows the quick way cannot draw as the style does (one with the focus, an icon or a check
// box, a name too wide for its row, a name of several lines) are left to the style. Names
// whose width cannot be told from their characters' widths (characters from other fonts,
// combining marks, line breaks) are measured one by one, as the style would. Every row is as
// high as the highest: a name of several lines would make every row that high.

#include <QFont>
#include <QSize>
#include <QStyledItemDelegate>

#include <vector>

class QAbstractItemModel;
class QListView;

class NameRows final : public QStyledItemDelegate {
public:
    // Takes over drawing and sizing the rows of list (owned by it): uniform row sizes and this
    // delegate. The rows are measured again whenever the list's names change.
    explicit NameRows(QListView* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QSize measureRows(const QStyleOptionViewItem& option, const QAbstractItemModel& model) const;
    // The advance of code unit c in the measured font; negative when it cannot be told alone.
    qreal advanceOf(char16_t c) const;

    // The size every row has, for the names and the font last measured; invalid until then.
    mutable QSize rowSize;
    mutable QFont measuredFont;
    // Advances of the code units measured so far, by code unit (unknown ones are NaN).
    mutable std::vector<qreal> advances;
};
