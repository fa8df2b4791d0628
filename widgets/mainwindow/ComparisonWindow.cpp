// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComparisonWindow.h"

#include "corpus/Fragment.h"
#include "corpus/KeysInCommon.h"
#include "mainwindow/ComparisonColumn.h"
#include "view/WFragment.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

// Paul Tol's "light" qualitative scheme: nine pale colours made to sit behind text, told apart
// with the common colour-vision deficiencies (deuteranopia, protanopia, tritanopia).
const char* const PaletteColours[] = {"#77AADD", "#EE8866", "#EEDD88", "#FFAABB", "#99DDFF",
                                      "#44BB99", "#BBCC33", "#AAAA00", "#DDDDDD"};

// The most the window takes at first; a smaller screen reduces it.
const int InitialWidth = 1280;
const int InitialHeight = 800;
// The legend's height at first; the columns take the rest, and both grow with the window.
const int InitialLegendHeight = 170;
// Height gained by enlarging the window is shared 4 to 1: of 100 extra pixels the columns get 80
// and the legend 20.
const int ColumnsStretch = 4;
const int LegendStretch = 1;
// The width of the legend's colour swatches.
const int SwatchWidth = 80;
// How long a refusal stays in the status line.
const int StatusMessageMs = 8000;
// The legend row's data role holding the key index.
const int KeyRole = Qt::UserRole;

} // namespace

// The order matters: refresh gives the first colour to the first key in common, the second to the
// second, and so on.
std::vector<QColor> ComparisonWindow::palette() {
    std::vector<QColor> colours;
    for (const char* name : PaletteColours)
        colours.emplace_back(QString::fromLatin1(name));
    return colours;
}

// The vector columns holds the order on screen, and the layout follows it. Whatever changes that
// vector ends in refresh, which rebuilds title, buttons, legend and key colours from it; checking
// or hovering over a key needs only applyColours.
ComparisonWindow::ComparisonWindow(const Corpus& shownCorpus, const std::string& authorName, QWidget* parent)
    : QMainWindow(parent, Qt::Window), corpus(shownCorpus), author(authorName) {
    setObjectName(QStringLiteral("comparisonWindow"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    columnArea = new QWidget(splitter);
    columnLayout = new QHBoxLayout(columnArea);
    legend = new QTreeWidget(splitter);
    legend->setObjectName(QStringLiteral("comparisonLegend"));
    legend->setRootIsDecorated(false);
    legend->setUniformRowHeights(true);
    // Without mouse tracking itemEntered would come only while a button is held down.
    legend->setMouseTracking(true);
    // The viewport receives the mouse, so its Leave event tells that the pointer has left the
    // legend; see eventFilter.
    legend->viewport()->installEventFilter(this);
    legend->setSelectionMode(QAbstractItemView::NoSelection);
    legend->setAccessibleName(tr("Keys of the fragments compared"));
    legend->setAccessibleDescription(tr("Each key with its colour; an unchecked key is not coloured."));
    connect(legend, &QTreeWidget::itemEntered, this,
            [this](QTreeWidgetItem* item) { showKeyEmphasised(item->data(0, KeyRole).toInt()); });
    connect(legend, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // The signal comes for a change in any cell, but the check boxes are in column 0. refresh
        // blocks it while it fills the legend.
        if (column != 0)
            return;
        const int key = item->data(0, KeyRole).toInt();
        // Kept by key index and not by row, so a key stays unchecked when the legend is rebuilt
        // for other fragments.
        if (item->checkState(0) == Qt::Checked)
            unchecked.erase(key);
        else
            unchecked.insert(key);
        applyColours();
    });
    splitter->addWidget(columnArea);
    splitter->addWidget(legend);
    splitter->setStretchFactor(0, ColumnsStretch);
    splitter->setStretchFactor(1, LegendStretch);
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);
    // The first call creates the bar, so the layout does not jump when the first message appears.
    statusBar();

    auto* add = new QAction(tr("Add the Fragment Shown"), this);
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    add->setShortcutContext(Qt::WindowShortcut);
    // The window does not know which fragment is meant: it emits the request, and the receiver can
    // answer with addFragment.
    connect(add, &QAction::triggered, this, &ComparisonWindow::addRequested);
    // An action that is in no menu or tool bar must be added to a widget for its shortcut to work.
    addAction(add);

    // As large as the screen allows, up to the size the columns read well at.
    QSize size(InitialWidth, InitialHeight);
    // The parent's screen is the one consulted; without a parent the size stays 1280 by 800. An
    // available area of 1024 by 728 gives just that.
    if (const QScreen* screen = parent ? parent->screen() : nullptr)
        size = size.boundedTo(screen->availableSize());
    resize(size);
    // With the full height of 800 the columns start with 630 and the legend with 170.
    splitter->setSizes({size.height() - InitialLegendHeight, InitialLegendHeight});
    // With no columns yet, this sets the title, the headings and an empty legend.
    refresh();
}

ComparisonWindow::~ComparisonWindow() = default;

// Refusals come before anything is created, so a false result leaves the columns as they were and
// the reason in the status line.
bool ComparisonWindow::addFragment(const std::string& name) {
    const Fragment* greek = corpus.fragment(false, name);
    const QString shown = utf8ToQString(name);
    if (!greek) {
        statusBar()->showMessage(tr("No fragment named %1.").arg(shown), StatusMessageMs);
        return false;
    }
    // Tested before the number of columns, so that a fragment already shown in a full window is
    // reported as shown and no column is closed in vain.
    if (shownNames().contains(shown)) {
        statusBar()->showMessage(tr("%1 is shown already.").arg(shown), StatusMessageMs);
        return false;
    }
    if (static_cast<int>(columns.size()) >= MostColumns) {
        statusBar()->showMessage(
            tr("Four fragments are the most the window compares: close one to add %1.").arg(shown),
            StatusMessageMs);
        return false;
    }
    auto* column = new ComparisonColumn(corpus, *greek, author, columnArea);
    // Fonts go in before showTexts. A choice not made yet is left out, so the column keeps its own
    // default.
    if (!fontSize.isEmpty())
        column->textSize(fontSize);
    if (!fontFamily.isEmpty())
        column->textFamily(fontFamily);
    // A separate flag is needed because false is a choice too: fontBold alone cannot tell "not
    // bold" from "never chosen".
    if (fontBoldChosen)
        column->textBold(fontBold);
    column->showTexts();
    connect(column, &ComparisonColumn::keySelected, this, &ComparisonWindow::keySelected);
    // The position is looked up when the signal comes, since columns may have moved since. A
    // column already removed but not yet deleted is not found, and its signal is ignored.
    connect(column, &ComparisonColumn::closeRequested, this, [this, column] {
        const auto at = std::find(columns.begin(), columns.end(), column);
        if (at != columns.end())
            removeColumn(static_cast<int>(at - columns.begin()));
    });
    const auto move = [this, column](int step) {
        const auto at = std::find(columns.begin(), columns.end(), column);
        if (at != columns.end())
            moveColumn(static_cast<int>(at - columns.begin()), step);
    };
    connect(column, &ComparisonColumn::moveLeftRequested, this, [move] { move(-1); });
    connect(column, &ComparisonColumn::moveRightRequested, this, [move] { move(+1); });
    columns.push_back(column);
    // Every column takes the same share of the width.
    columnLayout->addWidget(column, 1);
    statusBar()->clearMessage();
    refresh();
    return true;
}

QStringList ComparisonWindow::shownNames() const {
    QStringList names;
    for (const ComparisonColumn* column : columns)
        names.append(utf8ToQString(column->fragmentName()));
    return names;
}

void ComparisonWindow::removeColumn(int position) {
    if (position < 0 || position >= static_cast<int>(columns.size()))
        return;
    ComparisonColumn* column = columns[static_cast<std::size_t>(position)];
    // Taken out of the vector first, so that refresh no longer counts it while the widget waits
    // for its deletion.
    columns.erase(columns.begin() + position);
    columnLayout->removeWidget(column);
    column->hide();
    // It may be inside its own button's click.
    column->deleteLater();
    refresh();
}

void ComparisonWindow::moveColumn(int position, int step) {
    // Of three columns, position 0 with step -1 gives target -1, and position 2 with step +1 gives
    // 3; both are ignored.
    const int target = position + step;
    const int count = static_cast<int>(columns.size());
    if (position < 0 || position >= count || target < 0 || target >= count)
        return;
    std::swap(columns[static_cast<std::size_t>(position)], columns[static_cast<std::size_t>(target)]);
    // A box layout shows widgets in the order they were added, so all are taken out and put back
    // in the new order. removeWidget neither hides nor deletes them.
    for (ComparisonColumn* column : columns)
        columnLayout->removeWidget(column);
    for (ComparisonColumn* column : columns)
        columnLayout->addWidget(column, 1);
    refresh();
}

void ComparisonWindow::refresh() {
    setWindowTitle(tr("Compare: ") + shownNames().join(QStringLiteral(", ")));
    const int count = static_cast<int>(columns.size());
    // Of three columns the first can go right, the second both ways and the third left; a single
    // column can go neither way.
    for (int n = 0; n < count; ++n)
        columns[static_cast<std::size_t>(n)]->setMovable(n > 0, n + 1 < count);

    // In column order, because the counts in uses are written under the headings by position.
    std::vector<const Fragment*> fragments;
    for (const ComparisonColumn* column : columns)
        fragments.push_back(&column->greekFragment());
    const std::vector<KeyInCommon> common = keysInCommon(fragments, corpus.keyIndex);

    const std::vector<QColor> colours = palette();
    keyColours.clear();
    // No key is emphasised: the row the pointer was on is about to be deleted.
    emphasisedKey = -1;
    // Filling the rows would emit itemChanged for the cells and recolour the texts from a
    // half-built map. Signals stay blocked until the function returns, after the single
    // applyColours at its end.
    const QSignalBlocker quiet(legend);
    legend->clear();
    QStringList headings{tr("Key")};
    headings += shownNames();
    headings.append(tr("Colour"));
    legend->setColumnCount(static_cast<int>(headings.size()));
    legend->setHeaderLabels(headings);
    // Two fragments give the headings key, first, second and colour, so the colour column is 3.
    const int colourColumn = static_cast<int>(headings.size()) - 1;
    for (std::size_t n = 0; n < common.size(); ++n) {
        const KeyInCommon& key = common[n];
        auto* row = new QTreeWidgetItem(legend);
        row->setText(0, utf8ToQString(key.name));
        row->setData(0, KeyRole, key.key);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(0, unchecked.count(key.key) != 0 ? Qt::Unchecked : Qt::Checked);
        for (std::size_t column = 0; column < key.uses.size(); ++column) {
            // Column 0 holds the key, so the count for fragment 0 goes to column 1.
            row->setText(static_cast<int>(column) + 1, QString::number(key.uses[column]));
            row->setTextAlignment(static_cast<int>(column) + 1, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Nine colours serve the keys at 0 to 8. A tenth, at 9, is listed with its counts but gets
        // no entry in keyColours, so its words stay uncoloured.
        if (n < colours.size()) {
            keyColours[key.key] = colours[n];
            row->setBackground(colourColumn, colours[n]);
            row->setToolTip(colourColumn, colours[n].name());
        } else {
            row->setText(colourColumn, tr("none"));
        }
    }
    // A stretched last section would ignore the swatch width set below.
    legend->header()->setStretchLastSection(false);
    for (int column = 0; column < colourColumn; ++column)
        legend->resizeColumnToContents(column);
    legend->setColumnWidth(colourColumn, SwatchWidth);
    applyColours();
}

// The map is built anew and handed over whole, so an unchecked key is simply absent from it.
// keyColours keeps its colour for when it is checked again.
void ComparisonWindow::applyColours() {
    std::map<int, QColor> shown;
    for (const auto& [key, colour] : keyColours)
        if (unchecked.count(key) == 0)
            shown[key] = colour;
    for (ComparisonColumn* column : columns)
        column->colourKeys(shown, emphasisedKey);
}

void ComparisonWindow::showKeyEmphasised(int key) {
    // Recolouring goes through the texts of the columns, so moving within the same row must not
    // start it again.
    if (key == emphasisedKey)
        return;
    emphasisedKey = key;
    applyColours();
}

bool ComparisonWindow::eventFilter(QObject* watched, QEvent* event) {
    // Takes the emphasis away once the pointer leaves the rows. The event is still passed on, so
    // the legend handles it as usual.
    if (watched == legend->viewport() && event->type() == QEvent::Leave)
        showKeyEmphasised(-1);
    return QMainWindow::eventFilter(watched, event);
}

// The choice is stored as well as applied, so that addFragment can give it to columns opened
// later; size and weight work the same way.
void ComparisonWindow::textFamily(QString family) {
    fontFamily = family;
    for (ComparisonColumn* column : columns)
        column->textFamily(family);
}

void ComparisonWindow::textSize(QString size) {
    fontSize = size;
    for (ComparisonColumn* column : columns)
        column->textSize(size);
}

void ComparisonWindow::textBold(bool on) {
    fontBold = on;
    // Set even when on is false, so that later columns are told explicitly not to be bold.
    fontBoldChosen = true;
    for (ComparisonColumn* column : columns)
        column->textBold(on);
}
