// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/NameRows.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

// Code units below this are measured once and kept: Latin, Greek and Cyrillic, the scripts
// whose width is the sum of their characters' widths (but for kerning). Others are measured
// with their whole name.
constexpr char16_t FirstUnmeasured = 0x0530;

bool plainRow(const QStyleOptionViewItem& option) {
    return !(option.features & (QStyleOptionViewItem::HasCheckIndicator |
                                QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText)) &&
           !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && !option.text.isEmpty();
}

} // namespace

NameRows::NameRows(QListView* list) : QStyledItemDelegate(list) {
    list->setUniformItemSizes(true);
    list->setItemDelegate(this);
    const auto forget = [this] { rowSize = QSize(); };
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
}

QSize NameRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    if (option.font != measuredFont) {
        measuredFont = option.font;
        advances.clear();
        rowSize = QSize();
    }
    if (!rowSize.isValid())
        rowSize = measureRows(option, *index.model());
    return rowSize.isValid() ? rowSize : QStyledItemDelegate::sizeHint(option, index);
}

QSize NameRows::measureRows(const QStyleOptionViewItem& option, const QAbstractItemModel& model) const {
    const int rows = model.rowCount();
    QSize size;
    const auto measure = [&](int row) {
        size = size.expandedTo(QStyledItemDelegate::sizeHint(option, model.index(row, 0)));
    };
    const auto nameIn = [&](int row) { return model.data(model.index(row, 0), Qt::DisplayRole).toString(); };
    // Each name's width as the sum of its characters' widths, which differs from the width of
    // the name laid out only by kerning and ligatures.
    std::vector<qreal> sums(static_cast<size_t>(rows));
    int widestSum = 0;
    for (int row = 0; row < rows; ++row) {
        qreal sum = 0;
        const QString name = nameIn(row);
        for (const QChar c : name) {
            const char16_t unit = c.unicode();
            // Most characters were measured before: read straight from the table.
            const qreal known = unit < advances.size() ? advances[unit] : -1;
            const qreal advance = std::isnan(known) || known < 0 ? advanceOf(unit) : known;
            if (advance < 0) {
                // A name the sum cannot tell: every row is measured.
                for (int each = 0; each < rows; ++each)
                    measure(each);
                return size;
            }
            sum += advance;
        }
        sums[static_cast<size_t>(row)] = sum;
        if (sum > sums[static_cast<size_t>(widestSum)])
            widestSum = row;
    }
    if (rows == 0)
        return size;
    // The widest laid out is among the names whose sum is no less than the width of the widest
    // by the sum, laid out, less what kerning may add to a name. Those are laid out, and the
    // widest of them measured as the style measures them: every row is that size.
    const QFontMetricsF metrics(measuredFont);
    const qreal kerningAdds = metrics.height() / 4;
    const qreal floor = metrics.horizontalAdvance(nameIn(widestSum)) - kerningAdds;
    qreal widest = -1;
    int widestRow = widestSum;
    for (int row = 0; row < rows; ++row)
        if (sums[static_cast<size_t>(row)] >= floor) {
            const qreal width = metrics.horizontalAdvance(nameIn(row));
            if (width > widest) {
                widest = width;
                widestRow = row;
            }
        }
    measure(widestRow);
    return size;
}

qreal NameRows::advanceOf(char16_t c) const {
    if (c >= FirstUnmeasured)
        return -1;
    if (advances.empty())
        advances.assign(FirstUnmeasured, std::numeric_limits<qreal>::quiet_NaN());
    qreal& advance = advances[c];
    if (std::isnan(advance)) {
        const QChar character(c);
        const QChar::Category category = character.category();
        const bool alone = character.isPrint() && category != QChar::Mark_NonSpacing &&
                           category != QChar::Mark_SpacingCombining && category != QChar::Mark_Enclosing;
        const QFontMetricsF metrics(measuredFont);
        advance = alone && metrics.inFont(character) ? metrics.horizontalAdvance(character) : -1;
    }
    return advance;
}

void NameRows::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    if (!plainRow(row)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = row.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The text's place in the row as the style sets it: the row less a margin at either side,
    // one line centred as the row's alignment says.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = row.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(row.direction);
    textOption.setAlignment(QStyle::visualAlignment(row.direction, row.displayAlignment));
    QTextLayout layout(row.text, row.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine || line.naturalTextWidth() > textRect.width()) {
        // Elided or broken into lines: the style's own way.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, row.displayAlignment,
                                              layout.boundingRect().size().toSize(), textRect);

    painter->save();
    painter->setClipRect(row.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, widget);
    QPalette::ColorGroup group = row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(row.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(row.palette.color(group, row.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), aligned.top()));
    painter->restore();
}
