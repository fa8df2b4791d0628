// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NeighbourhoodWindow.h"

#include "app/Dialogs.h"
#include "corpus/Fragment.h"
#include "corpus/Links.h"
#include "view/AccessibleNames.h"
#include "view/NeighbourhoodView.h"
#include "view/PictureFile.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shows the neighbourhood of one fragment as a picture, a ranking table, a checklist of keys and
// an explanation, and lets the reader walk from neighbour to neighbour. The view holds the centre,
// the links and the keys left out; the window passes it the controls' values and reads the result
// back in showHeading(), which also refills the ranking and resets the explanation. showFragment()
// and back() change the history and then call draw(), while redraw() and keyChecked() draw the
// same centre again without touching the history. Moves made inside the window emit
// fragmentSelected after the drawing.
const int DefaultWidth = 980;
const int DefaultHeight = 780;
const int ExplanationWidth = 300;
// What the items of the key list keep: the key's index.
const int KeyIndexRole = Qt::UserRole;
// RankingColumns comes last and so equals the number of columns; a new column goes before it.
enum RankingColumn { NeighbourColumn, WeightColumn, KeysColumn, RankingColumns };

} // namespace

// The drawn neighbours by weight, then name: a table over the view's links, which it fills in
// one step however many there are.
class RankingModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Copies the links, so that the table never reads links the view has replaced.
    void setLinks(const std::vector<const Link*>& links) {
        // Every change to the rows lies between begin and end, so that the table drops its old
        // indexes and selection.
        beginResetModel();
        ranked.clear();
        ranked.reserve(links.size());
        for (const Link* link : links)
            ranked.push_back(*link);
        // Equal weights fall back to the name, compared as text: B_9 with 5, B_2 with 7 and B_10
        // with 5 come out as B_2, B_10, B_9.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Link& a, const Link& b) {
            return a.weight != b.weight ? a.weight > b.weight : a.neighbour < b.neighbour;
        });
        endResetModel();
    }
    // Null for a row outside the table, including the -1 of an invalid index. The pointer holds
    // only until the next setLinks().
    const Link* linkAt(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < ranked.size()
                   ? &ranked[static_cast<std::size_t>(row)]
                   : nullptr;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A valid parent is a cell, and the cells of a table have no children.
        return parent.isValid() ? 0 : static_cast<int>(ranked.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : RankingColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const Link* link = linkAt(index.row());
        if (!link)
            return QVariant();
        if (role == Qt::TextAlignmentRole && index.column() == WeightColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        switch (index.column()) {
        case NeighbourColumn:
            return utf8ToQString(link->neighbour);
        case WeightColumn:
            return link->weight;
        default:
            return utf8ToQString(joinKeys(link->keys));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case NeighbourColumn:
            // This model has no Q_OBJECT, so a plain tr() would look the texts up under Qt's base
            // class instead of the window.
            return NeighbourhoodWindow::tr("Neighbour");
        case WeightColumn:
            return NeighbourhoodWindow::tr("Weight");
        default:
            return NeighbourhoodWindow::tr("Shared keys");
        }
    }

private:
    std::vector<Link> ranked;
};

// Builds the controls without drawing anything; the first showFragment() fills them. Between
// connecting the controls to redraw() and creating the view, no control may change its value,
// because redraw() uses the view.
NeighbourhoodWindow::NeighbourhoodWindow(const Corpus& corpus, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), texts(corpus), dialogs(dialogs) {
    setWindowTitle(tr("Neighbourhood"));

    buttonBack = new QToolButton(this);
    buttonBack->setText(tr("Back"));
    buttonBack->setToolTip(tr("Show the fragment shown before"));
    buttonBack->setEnabled(false);
    connect(buttonBack, &QToolButton::clicked, this, &NeighbourhoodWindow::back);

    heading = new QLabel(this);

    auto* weightLabel = new QLabel(tr("&Minimum weight:"), this);
    minimumWeight = new QSpinBox(this);
    // Only 1 can be chosen until draw() learns the strongest link. Set before the connection, so
    // it triggers no redraw().
    minimumWeight->setRange(1, 1);
    weightLabel->setBuddy(minimumWeight);
    connect(minimumWeight, &QSpinBox::valueChanged, this, &NeighbourhoodWindow::redraw);

    amongNeighbours = new QCheckBox(tr("&Links among neighbours"), this);
    connect(amongNeighbours, &QCheckBox::toggled, this, &NeighbourhoodWindow::redraw);

    // Named in its items rather than by a label: the row holds the heading at 890 pixels.
    pngScale = new QComboBox(this);
    // The scale travels as the item's data, which savePicture() reads, so the wording of an item
    // can change freely.
    for (const int scale : {1, 2, 4})
        pngScale->addItem(tr("PNG %1\u00d7").arg(scale), scale);
    pngScale->setCurrentIndex(1);
    pngScale->setToolTip(tr("Pixels of a saved PNG picture for each pixel of the picture on this screen"));

    buttonSave = new QPushButton(tr("&Save Picture\u2026"), this);
    connect(buttonSave, &QPushButton::clicked, this, &NeighbourhoodWindow::savePictureAs);

    auto* controls = new QHBoxLayout;
    controls->addWidget(buttonBack);
    controls->addWidget(heading, 1);
    controls->addWidget(weightLabel);
    controls->addWidget(minimumWeight);
    controls->addWidget(amongNeighbours);
    controls->addWidget(pngScale);
    controls->addWidget(buttonSave);

    view = new NeighbourhoodView(corpus, this);
    // The window moves to the neighbour before it tells others, so a listener that calls
    // showFragment() with the same name finds it already current.
    connect(view, &NeighbourhoodView::neighbourClicked, this, [this](const QString& name) {
        showFragment(qstringToUtf8(name));
        emit fragmentSelected(name);
    });
    connect(view, &NeighbourhoodView::comparisonRequested, this, &NeighbourhoodWindow::comparisonRequested);
    connect(view, &NeighbourhoodView::hovered, this, [this](const QString& text, const QList<int>& keys) {
        showExplanation(text);
        emit sharedKeysHovered(keys);
    });

    // The zoom keys work wherever the focus is in this window.
    const auto addZoom = [this](const QString& text, const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, view, slot);
        // A shortcut works only once its action belongs to a widget; being the action's parent is
        // not enough.
        addAction(action);
    };
    // Where plus is typed as Shift and the equals key, Ctrl with the equals key alone zooms in
    // too.
    addZoom(tr("Zoom In"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            &NeighbourhoodView::zoomIn);
    addZoom(tr("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &NeighbourhoodView::zoomOut);
    addZoom(tr("Fit"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, &NeighbourhoodView::fitPicture);

    ranking = new QTableView(this);
    // A table view doesn't take ownership of its model, so the parent given here is what deletes
    // it.
    ranked = new RankingModel(ranking);
    ranking->setModel(ranked);
    ranking->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ranking->setSelectionBehavior(QAbstractItemView::SelectRows);
    ranking->setSelectionMode(QAbstractItemView::SingleSelection);
    ranking->verticalHeader()->hide();
    // Rows of one line of text, so that the table shows many neighbours at once.
    ranking->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ranking->horizontalHeader()->setStretchLastSection(true);
    ranking->setWordWrap(false);
    // Column widths are measured on about a hundred rows instead of all of them, which keeps each
    // refill quick for a long ranking; a wider cell further down may be cut.
    ranking->horizontalHeader()->setResizeContentsPrecision(100);
    connect(ranking, &QTableView::clicked, this,
            [this](const QModelIndex& index) { chooseRanked(index.row()); });
    // Enter on the current row arrives as activated, not as clicked.
    connect(ranking, &QTableView::activated, this,
            [this](const QModelIndex& index) { chooseRanked(index.row()); });

    keys = new QTreeWidget(this);
    keys->setColumnCount(2);
    keys->setRootIsDecorated(false);
    keys->setUniformRowHeights(true);
    keys->setToolTip(tr("Unchecked keys count for nothing in the picture, the ranking and the explanations"));
    fillKeys(corpus);
    // Connected after the filling, so only later changes reach keyChecked().
    connect(keys, &QTreeWidget::itemChanged, this, &NeighbourhoodWindow::keyChecked);

    explanation = new QPlainTextEdit(this);
    explanation->setReadOnly(true);
    showExplanation(QString());

    auto* side = new QSplitter(Qt::Vertical, this);
    side->addWidget(ranking);
    side->addWidget(keys);
    side->addWidget(explanation);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(view);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    // The picture starts at 980 - 300 = 680 pixels wide, and with the only stretch factor it takes
    // the width gained when the window grows.
    splitter->setSizes({DefaultWidth - ExplanationWidth, ExplanationWidth});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(splitter, 1);
    resize(DefaultWidth, DefaultHeight);

    // What a screen reader reads out; the picture names itself.
    buttonBack->setAccessibleName(tr("Back"));
    buttonBack->setAccessibleDescription(buttonBack->toolTip());
    nameForScreenReaders(pngScale, tr("Scale of a saved PNG picture"), pngScale->toolTip());
    ranking->setAccessibleName(tr("Neighbours by weight"));
    ranking->setAccessibleDescription(
        tr("The neighbours drawn, the strongest first; choosing one shows it."));
    keys->setAccessibleName(tr("Keys counted"));
    keys->setAccessibleDescription(keys->toolTip());
    explanation->setAccessibleName(tr("Explanation"));
    explanation->setAccessibleDescription(tr("Why the neighbour or link chosen has its weight."));
}

NeighbourhoodWindow::~NeighbourhoodWindow() = default;

// This can differ from the end of the history: continueFrom() fills the history without drawing.
const std::string& NeighbourhoodWindow::fragmentName() const {
    return view->centre();
}

// Keeps the fragment shown at the end of the history, with no name twice in a row. If the name is
// already last but not the centre, as after continueFrom(), it is drawn without being recorded
// again.
void NeighbourhoodWindow::showFragment(const std::string& name) {
    const bool last = !history.empty() && history.back() == name;
    if (last && view->centre() == name)
        return;
    if (!last)
        history.push_back(name);
    draw(name);
}

// Takes over the history and controls of another window. Names this corpus no longer has are
// dropped, along with repeats that this leaves side by side: A, B, A becomes A once B is gone.
void NeighbourhoodWindow::continueFrom(const NeighbourhoodWindow& old) {
    history.clear();
    for (const std::string& name : old.history)
        if (texts.fragment(false, name) && (history.empty() || history.back() != name))
            history.push_back(name);
    // Drawn with these at the next fragment shown, not now.
    const QSignalBlocker weightQuiet(minimumWeight);
    const QSignalBlocker linksQuiet(amongNeighbours);
    // The range comes before the value, because a spin box clamps: within 1 to 1 an old minimum of
    // 4 would turn into 1. The next draw() fits the range to its fragment.
    minimumWeight->setRange(1, std::max(1, old.minimumWeight->maximum()));
    minimumWeight->setValue(old.minimumWeight->value());
    amongNeighbours->setChecked(old.amongNeighbours->isChecked());
}

// The last entry is the fragment shown, so a step back needs two. From A, B, C it removes C and
// draws B; C isn't kept for a way forward.
void NeighbourhoodWindow::back() {
    if (history.size() < 2)
        return;
    history.pop_back();
    draw(history.back());
    emit fragmentSelected(utf8ToQString(history.back()));
}

void NeighbourhoodWindow::draw(const std::string& name) {
    buttonBack->setEnabled(history.size() > 1);
    setWindowTitle(name.empty() ? tr("Neighbourhood") : tr("Neighbourhood of %1").arg(utf8ToQString(name)));
    // Drawn first because the strongest weight is read from the view afterwards. With a minimum of
    // 6 and a strongest link of 4, the range becomes 1 to 4, the value drops to 4 and the picture
    // is drawn a second time. The lowered minimum stays for later fragments.
    view->showNeighbourhood(name, minimumWeight->value(), amongNeighbours->isChecked());
    // The minimum weight goes up to the strongest link of the fragment; a minimum above it
    // comes down to it, and the picture with it.
    const int wanted = minimumWeight->value();
    {
        // Lowering the maximum can change the value, and the signal would then run redraw() in the
        // middle of this method.
        const QSignalBlocker blocker(minimumWeight);
        // At least 1, so that a strongest weight of 0 still leaves a valid range.
        minimumWeight->setRange(1, std::max(1, view->strongestWeight()));
    }
    if (minimumWeight->value() != wanted)
        view->showNeighbourhood(name, minimumWeight->value(), amongNeighbours->isChecked());
    showHeading();
}

// Serves the minimum weight and the links box. The range of the minimum stays as the last draw()
// or keyChecked() set it.
void NeighbourhoodWindow::redraw() {
    view->showNeighbourhood(view->centre(), minimumWeight->value(), amongNeighbours->isChecked());
    showHeading();
}

void NeighbourhoodWindow::fillKeys(const Corpus& corpus) {
    keys->setHeaderLabels({tr("Key"), tr("Fragments")});
    QList<QTreeWidgetItem*> items;
    for (const KeyReach& reach : keysByReach(corpus)) {
        auto* item = new QTreeWidgetItem({utf8ToQString(reach.key), QString::number(reach.fragments)});
        // Rows follow the order of keysByReach(), so a row's number can't stand in for the key's
        // index.
        item->setData(0, KeyIndexRole, reach.index);
        item->setCheckState(0, Qt::Checked);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    keys->addTopLevelItems(items);
    keys->resizeColumnToContents(0);
}

// Works on a copy of the view's set and gives it back only if it changed.
void NeighbourhoodWindow::keyChecked(QTreeWidgetItem* item) {
    KeysLeftOut leftOut = view->keysLeftOut();
    const int key = item->data(0, KeyIndexRole).toInt();
    if (item->checkState(0) == Qt::Checked)
        leftOut.keep(key);
    else
        leftOut.leaveOut(key);
    // One key goes in or out at a time, so an equal size means an unchanged set. This also ends
    // calls for item changes other than the check mark.
    if (leftOut.size() == view->keysLeftOut().size())
        return;
    // Must come before the drawing, so that the links and the strongest weight read below are
    // those of the new set.
    view->setKeysLeftOut(leftOut);
    // The strongest link may have changed: the minimum weight follows it as for a new fragment.
    const int wanted = minimumWeight->value();
    view->showNeighbourhood(view->centre(), wanted, amongNeighbours->isChecked());
    {
        const QSignalBlocker blocker(minimumWeight);
        minimumWeight->setRange(1, std::max(1, view->strongestWeight()));
    }
    // If unchecking a key takes the strongest link from 5 to 3, a minimum of 5 has just become 3
    // and the picture is drawn again with it.
    if (minimumWeight->value() != wanted)
        view->showNeighbourhood(view->centre(), minimumWeight->value(), amongNeighbours->isChecked());
    showHeading();
}

// The last column isn't measured, since it stretches over the width left.
void NeighbourhoodWindow::fillRanking() {
    ranked->setLinks(view->shownLinks());
    ranking->resizeColumnToContents(NeighbourColumn);
    ranking->resizeColumnToContents(WeightColumn);
}

void NeighbourhoodWindow::chooseRanked(int row) {
    const Link* link = ranked->linkAt(row);
    if (!link)
        return;
    // Copied because showFragment() refills the ranking, which destroys the link that the pointer
    // refers to.
    const std::string name = link->neighbour;
    showFragment(name);
    emit fragmentSelected(utf8ToQString(name));
}

// Each drawing ends here, so that heading, ranking and explanation match the picture. When the
// view has a message, the heading gives the name without the counts.
void NeighbourhoodWindow::showHeading() {
    const QString name = utf8ToQString(view->centre());
    QString text = view->message().isEmpty() ? tr("%1: %2 neighbours, %3 shown")
                                                   .arg(name)
                                                   .arg(view->neighbourCount())
                                                   .arg(view->shownNeighbours().size())
                                             : name;
    // Appended in either case, as in "B_89: 12 neighbours, 5 shown; 1 key left out".
    const int leftOut = view->keysLeftOut().size();
    if (leftOut > 0)
        text += QStringLiteral("; ") +
                (leftOut == 1 ? tr("1 key left out") : tr("%n keys left out", nullptr, leftOut));
    heading->setText(text);
    fillRanking();
    // The old text may explain a link that is no longer drawn.
    showExplanation(QString());
}

// An empty text brings back the hint.
void NeighbourhoodWindow::showExplanation(const QString& text) {
    explanation->setPlainText(
        text.isEmpty() ? tr("Hover a neighbour or a link to see the keys that link them.") : text);
}

// Returns an empty string on success and otherwise the reason. The chosen scale is multiplied by
// the screen's pixel ratio: 2 on a screen with ratio 1.5 gives 3.
QString NeighbourhoodWindow::savePicture(const QString& path) {
    return writePicture(
        path, view->pictureRect(), windowTitle(),
        [this](QPainter& painter, const QRectF& target) { view->renderPicture(painter, target); },
        pngScale->currentData().toDouble() * devicePixelRatioF());
}

void NeighbourhoodWindow::savePictureAs() {
    QString suggested = utf8ToQString(view->centre().empty() ? std::string("neighbourhood") : view->centre());
    // A slash would be read as a folder: A/B is suggested as A_B-neighbourhood.svg.
    suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path =
        dialogs.askSaveFileName(this, tr("Save Picture"), suggested + QStringLiteral("-neighbourhood.svg"),
                                tr("SVG picture (*.svg);;PNG picture (*.png)"));
    // An empty path means that the user cancelled; the explanation stays as it was.
    if (path.isEmpty())
        return;
    const QString reason = savePicture(path);
    // The outcome takes the explanation's place until the next hover or drawing replaces it.
    explanation->setPlainText(reason.isEmpty()
                                  ? tr("Picture saved to %1.").arg(path)
                                  : tr("Could not save the picture to %1: %2.").arg(path, reason));
}
