// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConcordanceWindow.h"

#include "app/Dialogs.h"
#include "corpus/Fragment.h"
#include "support/OutputFile.h"
#include "view/DispersionView.h"
#include "view/PictureFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Lets a reader explore how one key is used across a corpus, in three tabs fed by a single entry
// point. showKey resolves the typed text to a known key, stores it in shownKey, computes the uses
// and cooccurrences from the corpus, and then fills the two tables and the plot from them. The use
// table shows rows through shownUses, a filtered and sorted list of positions in uses, so display,
// copying and choosing a row go through both vectors. These vectors must change together with the
// table. Results leave the window as signals, as clipboard text, or as files whose paths come from
// dialogs.
const int DefaultWidth = 1000;
const int DefaultHeight = 640;
// The upper bound of the context spin box, in words on each side of a use.
const int WidestContext = 15;
// The plot holds the key and up to this many keys added to it.
const int MostAddedKeys = 5;
// How many of the keys that go with the key are offered for the plot.
const int OfferedKeys = 10;
// The bar colour for a G2 of zero or above; the next constant is for values below zero.
const QColor MoreThanExpected(120, 160, 215);
const QColor FewerThanExpected(230, 150, 140);

// The last enumerator is the number of columns and sizes the table. The header labels in
// buildInContext are listed in this same order, so a new column has to be added in both places.
enum UseColumn { ColumnFragment, ColumnVariant, ColumnLine, ColumnLeft, ColumnUse, ColumnRight, UseColumns };
// As with the use columns, the last enumerator is the count, and the labels in buildGoesWith
// follow this order. The first five also match the order of the tab-separated fields that
// fillCooccurrences reads.
enum KeyColumn { ColumnKey, ColumnTogether, ColumnFragments, ColumnExpected, ColumnG2, KeyColumns };
// The values are the positions of the entries in the variants combo box, since fillUses compares
// them with its current index.
enum Variants { BothVariants, GreekOnly, CzechOnly };

// The left context keeps its end beside the use: it is cut at its start.
class LeftContextDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option from the model first; the elide mode is set after that so
    // that it is not overwritten.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideLeft;
    }
};

// A bar behind the figure, as long as its share of the largest G2 in the table (role
// Qt::UserRole holds the value, Qt::UserRole + 1 the largest magnitude).
class BarDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The bar is painted first and the base class last, so the figure stays readable on top of it.
    // For example, a value of -5 with a largest of 20 in a cell 100 pixels wide gives a bar of 96
    // * 0.25 = 24 pixels in the colour for fewer than expected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const double value = index.data(Qt::UserRole).toDouble();
        const double largest = index.data(Qt::UserRole + 1).toDouble();
        // When all values are zero the largest is zero too; no bar is drawn and the division below
        // is not reached.
        if (largest > 0) {
            QRectF bar = QRectF(option.rect).adjusted(2, 3, -2, -3);
            bar.setWidth(bar.width() * std::min(1.0, std::abs(value) / largest));
            painter->fillRect(bar, value < 0 ? FewerThanExpected : MoreThanExpected);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// The item has no owner until the caller hands it to a table with setItem, which then deletes it.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& field) {
    // A field with none of these characters goes out unchanged. Otherwise inner quotes are doubled
    // and the whole is quoted: say "yes", twice becomes "say ""yes"", twice".
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    return "\"" + replaceAll(field, "\"", "\"\"") + "\"";
}

} // namespace

// The three build methods create the tables and the plot, so the accessible names can only be set
// after them. The window starts without a key: shownKey is empty, and the tables stay empty until
// showKey succeeds.
ConcordanceWindow::ConcordanceWindow(const Corpus& shown, Dialogs& asking, QWidget* parent)
    : QWidget(parent, Qt::Window), corpus(shown), dialogs(asking) {
    setWindowTitle(tr("Concordance"));

    auto* keyLabel = new QLabel(tr("&Key:"), this);
    keyField = new QLineEdit(this);
    keyField->setObjectName(QStringLiteral("concordanceKey"));
    keyLabel->setBuddy(keyField);
    QStringList keys;
    for (const KeyEntry& entry : corpus.keyIndex.keys)
        keys.append(utf8ToQString(entry.key));
    // Sorted so that the completions are offered in order rather than in the order of the key
    // index.
    keys.sort();
    auto* completer = new QCompleter(keys, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    keyField->setCompleter(completer);
    // Enter asks for the key typed, and the completions go.
    connect(keyField, &QLineEdit::returnPressed, this, [this, completer] {
        completer->popup()->hide();
        showKey(keyField->text());
    });
    // A completion picked from the list is shown at once, without a further Enter. The chosen text
    // is passed on directly, so this does not depend on the field having been updated yet.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& chosen) { showKey(chosen); });
    statusLine = new QLabel(this);
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long key typed or pasted must not widen the window.
    statusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* top = new QHBoxLayout;
    top->addWidget(keyLabel);
    top->addWidget(keyField);
    top->addWidget(statusLine, 1);

    tabs = new QTabWidget(this);
    auto* inContext = new QWidget(tabs);
    auto* goesWith = new QWidget(tabs);
    auto* where = new QWidget(tabs);
    buildInContext(inContext);
    buildGoesWith(goesWith);
    buildWhere(where);
    tabs->addTab(inContext, tr("In &Context"));
    tabs->addTab(goesWith, tr("&Goes With"));
    tabs->addTab(where, tr("&Where"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    resize(DefaultWidth, DefaultHeight);

    // What a screen reader reads out.
    useTable->setAccessibleName(tr("Uses in context"));
    useTable->setAccessibleDescription(
        tr("Every use of the key with its context; Enter or a double click shows it."));
    keyTable->setAccessibleName(tr("Keys that go with it"));
    keyTable->setAccessibleDescription(
        tr("Keys found in the same fragments; Enter or a double click lists the fragments of both."));
    plot->setAccessibleName(tr("Dispersion plot"));
    plot->setAccessibleDescription(tr("Where in the corpus each key is used, fragment by fragment."));
    plot->viewport()->setAccessibleName(plot->accessibleName());
    tabs->setAccessibleName(tr("Views of the key"));
    statusLine->setText(tr("Type a key and press Enter."));
}

ConcordanceWindow::~ConcordanceWindow() = default;

// Meant for a newly made window. If the corpus no longer has the old key, showKey leaves shownKey
// empty and the plot is left alone, but the sort, width, variants and tab are still carried over.
void ConcordanceWindow::continueFrom(const ConcordanceWindow& old) {
    // In Context's choices before the key, so that its uses are worked out once.
    sortBy->setCurrentIndex(old.sortBy->currentIndex());
    contextWidth->setValue(old.contextWidth->value());
    variants->setCurrentIndex(old.variants->currentIndex());
    if (!old.shownKey.empty())
        showKey(utf8ToQString(old.shownKey));
    // The key's table sets the range of the minimum.
    minimumTogether->setValue(old.minimumTogether->value());
    if (!shownKey.empty()) {
        // The shown key goes first and is skipped in the loop, so it is not plotted twice. If the
        // old plot held A, B and C with A shown, and C is gone from this corpus, the new plot gets
        // A and B.
        std::vector<std::string> keys{shownKey};
        for (const std::string& plotted : old.plot->keys())
            if (plotted != shownKey && corpus.keyIndex.contains(plotted))
                keys.push_back(plotted);
        // Must follow showKey, which resets the plot to the shown key alone.
        plot->showKeys(keys);
    }
    tabs->setCurrentIndex(old.tabs->currentIndex());
}

void ConcordanceWindow::buildInContext(QWidget* tab) {
    auto* sortLabel = new QLabel(tr("&Sort by:"), tab);
    sortBy = new QComboBox(tab);
    // The order must match the enumerators of SortBy, because fillUses casts the current index
    // straight to that type.
    sortBy->addItems({tr("Fragment order"), tr("Use"), tr("L1"), tr("L2"), tr("R1"), tr("R2")});
    sortLabel->setBuddy(sortBy);
    // Connected only after the items are added. Adding the first item changes the current index,
    // and fillUses would then run before variants and useTable exist.
    connect(sortBy, &QComboBox::currentIndexChanged, this, &ConcordanceWindow::fillUses);

    auto* widthLabel = new QLabel(tr("Con&text:"), tab);
    contextWidth = new QSpinBox(tab);
    contextWidth->setRange(1, WidestContext);
    contextWidth->setValue(DefaultContextWords);
    contextWidth->setSuffix(tr(" words"));
    widthLabel->setBuddy(contextWidth);
    // A new width needs the contexts themselves worked out again, so this goes to refreshUses,
    // while sorting and variants only need fillUses. As above, the connection comes after the
    // initial value is set.
    connect(contextWidth, &QSpinBox::valueChanged, this, &ConcordanceWindow::refreshUses);

    auto* variantLabel = new QLabel(tr("S&how:"), tab);
    variants = new QComboBox(tab);
    // The order must match the enumerators of Variants.
    variants->addItems({tr("Greek and Czech"), tr("Greek"), tr("Czech")});
    variantLabel->setBuddy(variants);
    connect(variants, &QComboBox::currentIndexChanged, this, &ConcordanceWindow::fillUses);

    copyButton = new QPushButton(tr("C&opy"), tab);
    copyButton->setToolTip(tr("Copy the selected rows as tab-separated lines"));
    connect(copyButton, &QPushButton::clicked, this, &ConcordanceWindow::copyRows);
    exportButton = new QPushButton(tr("&Export\u2026"), tab);
    connect(exportButton, &QPushButton::clicked, this, &ConcordanceWindow::exportAs);

    auto* controls = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{sortLabel, sortBy, widthLabel, contextWidth, variantLabel, variants})
        controls->addWidget(widget);
    controls->addStretch(1);
    controls->addWidget(copyButton);
    controls->addWidget(exportButton);

    useTable = new QTableWidget(0, UseColumns, tab);
    useTable->setObjectName(QStringLiteral("concordanceUses"));
    useTable->setHorizontalHeaderLabels(
        {tr("Fragment"), tr("Variant"), tr("Line"), tr("Left"), tr("Use"), tr("Right")});
    useTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    useTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    useTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    useTable->setWordWrap(false);
    useTable->verticalHeader()->hide();
    // A view does not take ownership of its delegate, so the table is given as its parent and
    // deletes it.
    useTable->setItemDelegateForColumn(ColumnLeft, new LeftContextDelegate(useTable));
    QHeaderView* header = useTable->horizontalHeader();
    for (const int column : {ColumnFragment, ColumnVariant, ColumnLine, ColumnUse})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The two contexts share the width the other columns leave over, which keeps the use near the
    // middle.
    header->setSectionResizeMode(ColumnLeft, QHeaderView::Stretch);
    header->setSectionResizeMode(ColumnRight, QHeaderView::Stretch);
    // A double click, or Enter on the current row.
    connect(useTable, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { chooseUse(index.row()); });

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(controls);
    layout->addWidget(useTable, 1);
}

void ConcordanceWindow::buildGoesWith(QWidget* tab) {
    auto* minimumLabel = new QLabel(tr("&Minimum together:"), tab);
    minimumTogether = new QSpinBox(tab);
    // With no key shown there is nothing to filter; fillCooccurrences widens the range to the
    // largest count in the table.
    minimumTogether->setRange(1, 1);
    minimumLabel->setBuddy(minimumTogether);
    // Rows are hidden, not removed, so a table row keeps the same number as its entry in
    // cooccurrences.rows, which listTogether relies on. With a minimum of 3, a key found together
    // in 2 fragments is hidden and one found in 3 stays.
    connect(minimumTogether, &QSpinBox::valueChanged, this, [this](int minimum) {
        for (int row = 0; row < keyTable->rowCount(); ++row)
            keyTable->setRowHidden(row,
                                   keyTable->item(row, ColumnTogether)->data(Qt::UserRole).toInt() < minimum);
    });
    auto* explanation = new QLabel(tr("Fragments that count both keys; G2 below zero: fewer than expected. "
                                      "Double-click a key to list the fragments."),
                                   tab);
    auto* controls = new QHBoxLayout;
    controls->addWidget(minimumLabel);
    controls->addWidget(minimumTogether);
    controls->addWidget(explanation, 1);

    keyTable = new QTableWidget(0, KeyColumns, tab);
    keyTable->setObjectName(QStringLiteral("concordanceKeys"));
    keyTable->setHorizontalHeaderLabels(
        {tr("Key"), tr("Together"), tr("Fragments"), tr("Expected"), tr("G2")});
    keyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keyTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    keyTable->verticalHeader()->hide();
    keyTable->setItemDelegateForColumn(ColumnG2, new BarDelegate(keyTable));
    QHeaderView* header = keyTable->horizontalHeader();
    for (const int column : {ColumnKey, ColumnTogether, ColumnFragments, ColumnExpected})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColumnG2, QHeaderView::Stretch);
    connect(keyTable, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { listTogether(index.row()); });

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(controls);
    layout->addWidget(keyTable, 1);
}

void ConcordanceWindow::buildWhere(QWidget* tab) {
    auto* addLabel = new QLabel(tr("&Add key:"), tab);
    addKeyChoice = new QComboBox(tab);
    // Editable so that a key outside the few offered ones can be typed as well.
    addKeyChoice->setEditable(true);
    addKeyChoice->setMinimumContentsLength(16);
    addLabel->setBuddy(addKeyChoice);
    addKeyButton = new QPushButton(tr("A&dd"), tab);
    clearKeysButton = new QPushButton(tr("&Only This Key"), tab);
    savePlotButton = new QPushButton(tr("&Save Picture\u2026"), tab);
    plotStatus = new QLabel(tab);
    // Hover texts and file paths can be long; ignoring the label's width hint keeps them from
    // widening the window.
    plotStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    plot = new DispersionView(corpus, tab);
    plot->setObjectName(QStringLiteral("dispersionPlot"));
    // The typed text is unified as in showKey, so another written form of a key finds the same
    // key. Without a shown key nothing can be added, because the plot is always built around that
    // key.
    connect(addKeyButton, &QPushButton::clicked, this, [this] {
        const std::string added =
            corpus.keyIndex.unified(qstringToUtf8(addKeyChoice->currentText().trimmed()));
        std::vector<std::string> keys = plot->keys();
        if (shownKey.empty() || !corpus.keyIndex.contains(added)) {
            plotStatus->setText(tr("No key %1.").arg(addKeyChoice->currentText()));
            return;
        }
        // A key that is plotted already is passed over without a message.
        if (std::find(keys.begin(), keys.end(), added) != keys.end())
            return;
        // The list includes the shown key, hence the comparison with "greater than". With 5 keys
        // plotted a sixth is accepted, which makes the shown key plus five; with 6 plotted the
        // next is refused.
        if (static_cast<int>(keys.size()) > MostAddedKeys) {
            plotStatus->setText(tr("The plot holds up to %1 keys besides %2.")
                                    .arg(MostAddedKeys)
                                    .arg(utf8ToQString(shownKey)));
            return;
        }
        keys.push_back(added);
        plot->showKeys(keys);
        plotStatus->clear();
    });
    connect(clearKeysButton, &QPushButton::clicked, this, [this] {
        if (!shownKey.empty())
            plot->showKeys({shownKey});
    });
    connect(savePlotButton, &QPushButton::clicked, this, [this] {
        const QString path =
            dialogs.askSaveFileName(this, tr("Save Picture"),
                                    utf8ToQString(shownKey.empty() ? std::string("plot") : shownKey) +
                                        QStringLiteral("-dispersion.svg"),
                                    tr("SVG picture (*.svg);;PNG picture (*.png)"));
        // An empty path means that no file was chosen, so nothing is written and the status stays
        // as it was.
        if (path.isEmpty())
            return;
        const QString reason = savePicture(path);
        plotStatus->setText(reason.isEmpty() ? tr("Picture saved to %1.").arg(path)
                                             : tr("Could not save the picture to %1: %2.").arg(path, reason));
    });
    // The label is shared with the messages about adding keys and saving, so the next hover text
    // replaces them.
    connect(plot, &DispersionView::hovered, plotStatus, &QLabel::setText);
    connect(plot, &DispersionView::fragmentClicked, this, &ConcordanceWindow::fragmentChosen);

    auto* controls = new QHBoxLayout;
    controls->addWidget(addLabel);
    controls->addWidget(addKeyChoice);
    controls->addWidget(addKeyButton);
    controls->addWidget(clearKeysButton);
    controls->addWidget(plotStatus, 1);
    controls->addWidget(savePlotButton);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(controls);
    layout->addWidget(plot, 1);
}

QString ConcordanceWindow::key() const {
    return utf8ToQString(shownKey);
}

// An unknown key returns early with only the status line changed: the previous key, its tables and
// its plot stay as they were. For a known key shownKey must be set first, since refreshUses reads
// it, and the cooccurrences must be assigned before their table is filled.
void ConcordanceWindow::showKey(const QString& asked) {
    const std::string written = qstringToUtf8(asked.trimmed());
    const std::string& known = corpus.keyIndex.unified(written);
    if (!corpus.keyIndex.contains(known)) {
        QString text = tr("No key %1.").arg(asked.trimmed());
        const std::vector<std::string> near = keysNear(corpus, written);
        if (!near.empty()) {
            QStringList nearKeys;
            for (const std::string& nearKey : near)
                nearKeys.append(utf8ToQString(nearKey));
            text += QLatin1Char(' ') + tr("Did you mean: %1").arg(nearKeys.join(QStringLiteral(", ")));
        }
        statusLine->setText(text);
        return;
    }
    shownKey = known;
    setWindowTitle(tr("Concordance of %1").arg(utf8ToQString(shownKey)));
    {
        const QSignalBlocker blocker(keyField);
        keyField->setText(utf8ToQString(shownKey));
    }
    refreshUses();
    cooccurrences = cooccurrencesOf(corpus, shownKey);
    fillCooccurrences();
    // Keys added to the plot for the previous key are dropped here.
    plot->showKeys({shownKey});
    addKeyChoice->clear();
    // Offers the first rows of the cooccurrence table, in its order. With 4 rows all 4 are
    // offered, with 30 only the first 10.
    for (std::size_t n = 0; n < cooccurrences.rows.size() && n < static_cast<std::size_t>(OfferedKeys); ++n)
        addKeyChoice->addItem(utf8ToQString(cooccurrences.rows[n].key));
    // A set, because a fragment can hold several uses: five uses spread over two fragments count
    // as 2 here. Both variants are counted, whatever the variants box is set to.
    std::set<std::string> fragmentsUsing;
    for (const ConcordanceLine& line : uses)
        fragmentsUsing.insert(line.fragment->name);
    statusLine->setText(tr("%1: %2 uses in %3 fragments; counted by %4 of %5 fragments")
                            .arg(utf8ToQString(shownKey))
                            .arg(uses.size())
                            .arg(fragmentsUsing.size())
                            .arg(cooccurrences.counting.size())
                            .arg(cooccurrences.total));
}

// With no key the list is emptied instead of querying the corpus, so changing the width before a
// key is chosen is harmless to the table.
void ConcordanceWindow::refreshUses() {
    uses = shownKey.empty() ? std::vector<ConcordanceLine>()
                            : concordanceOf(corpus, shownKey, contextWidth->value());
    fillUses();
}

// Leaves uses untouched and rebuilds only shownUses, so changing the sort or the variant does not
// query the corpus again. Table row r stands for uses[shownUses[r]].
void ConcordanceWindow::fillUses() {
    shownUses.clear();
    const int chosen = variants->currentIndex();
    for (std::size_t n = 0; n < uses.size(); ++n)
        if (chosen == BothVariants || (chosen == CzechOnly) == uses[n].czech)
            shownUses.push_back(n);
    const auto sort = static_cast<SortBy>(sortBy->currentIndex());
    if (sort != SortBy::FragmentOrder) {
        // The word each row sorts by, compared as the reader reads it: case aside.
        std::vector<QString> sortWords(uses.size());
        for (const std::size_t n : shownUses) {
            const ConcordanceLine& line = uses[n];
            const auto nth = [](const std::vector<std::string>& words, std::size_t at) {
                // A use near the start or end of its text may have fewer words beside it. The
                // missing word counts as empty, so such rows sort first.
                return at < words.size() ? words[at] : std::string();
            };
            const std::string word = sort == SortBy::Use  ? line.use
                                     : sort == SortBy::L1 ? nth(line.leftWords, 0)
                                     : sort == SortBy::L2 ? nth(line.leftWords, 1)
                                     : sort == SortBy::R1 ? nth(line.rightWords, 0)
                                                          : nth(line.rightWords, 1);
            sortWords[n] = utf8ToQString(word).toCaseFolded();
        }
        // A stable sort keeps rows with equal words in the order they have in uses.
        std::stable_sort(shownUses.begin(), shownUses.end(),
                         [&sortWords](std::size_t a, std::size_t b) { return sortWords[a] < sortWords[b]; });
    }
    // Painting is held back while the cells are replaced, so the table is redrawn once at the end.
    useTable->setUpdatesEnabled(false);
    useTable->clearContents();
    useTable->setRowCount(static_cast<int>(shownUses.size()));
    QFont useFont = useTable->font();
    useFont.setBold(true);
    for (int row = 0; row < static_cast<int>(shownUses.size()); ++row) {
        const ConcordanceLine& line = uses[shownUses[static_cast<std::size_t>(row)]];
        useTable->setItem(row, ColumnFragment, cell(utf8ToQString(line.fragment->name)));
        //: The language of a use: Czech or Greek
        useTable->setItem(row, ColumnVariant, cell(line.czech ? tr("cz") : tr("gr")));
        useTable->setItem(row, ColumnLine,
                          cell(utf8ToQString(line.label), Qt::AlignRight | Qt::AlignVCenter));
        useTable->setItem(row, ColumnLeft, cell(utf8ToQString(line.left), Qt::AlignRight | Qt::AlignVCenter));
        QTableWidgetItem* use = cell(utf8ToQString(line.use), Qt::AlignCenter);
        use->setFont(useFont);
        useTable->setItem(row, ColumnUse, use);
        useTable->setItem(row, ColumnRight, cell(utf8ToQString(line.right)));
    }
    useTable->setUpdatesEnabled(true);
}

// Reads the member cooccurrences, which showKey assigns just before. Row order is kept as it is
// there, and listTogether uses the row number as an index into the same list.
void ConcordanceWindow::fillCooccurrences() {
    keyTable->setUpdatesEnabled(false);
    keyTable->clearContents();
    keyTable->setRowCount(static_cast<int>(cooccurrences.rows.size()));
    double largest = 0;
    // Starts at 1 so that the spin box gets a valid range of 1 to 1 even when the table is empty.
    int mostTogether = 1;
    for (const Cooccurrence& row : cooccurrences.rows) {
        // Magnitudes are compared, because a strongly negative G2 needs a long bar too: of 12 and
        // -30 the largest is 30.
        largest = std::max(largest, std::abs(row.g2));
        mostTogether = std::max(mostTogether, row.together);
    }
    const Qt::Alignment figure = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < static_cast<int>(cooccurrences.rows.size()); ++row) {
        const Cooccurrence& found = cooccurrences.rows[static_cast<std::size_t>(row)];
        // The figures as the command line prints them.
        const QStringList fields = utf8ToQString(cooccurrenceText(found)).trimmed().split(QLatin1Char('\t'));
        keyTable->setItem(row, ColumnKey, cell(fields.value(0)));
        QTableWidgetItem* together = cell(fields.value(1), figure);
        // The plain number is stored beside the text so that the minimum filter need not parse the
        // displayed figure.
        together->setData(Qt::UserRole, found.together);
        keyTable->setItem(row, ColumnTogether, together);
        keyTable->setItem(row, ColumnFragments, cell(fields.value(2), figure));
        keyTable->setItem(row, ColumnExpected, cell(fields.value(3), figure));
        QTableWidgetItem* g2 = cell(fields.value(4), figure);
        g2->setData(Qt::UserRole, found.g2);
        // Stored in each row because the delegate sees one cell at a time and needs the common
        // scale.
        g2->setData(Qt::UserRole + 1, largest);
        keyTable->setItem(row, ColumnG2, g2);
    }
    {
        const QSignalBlocker blocker(minimumTogether);
        minimumTogether->setRange(1, mostTogether);
        minimumTogether->setValue(1);
    }
    keyTable->setUpdatesEnabled(true);
}

// Follows shownUses, so the text has the variants and the order of the table on screen. CSV rows
// are assembled here with their line end, while for TSV the line comes whole from concordanceText
// and no header is written.
std::string ConcordanceWindow::tableText(bool csv) const {
    std::string text = csv ? "fragment,variant,line,left,use,right\n" : "";
    for (const std::size_t n : shownUses) {
        const ConcordanceLine& line = uses[n];
        if (!csv) {
            text += concordanceText(line);
            continue;
        }
        const std::string fields[] = {
            line.fragment->name, line.czech ? "cz" : "gr", line.label, line.left, line.use, line.right};
        // The comma goes before each field but the first, so a row has no trailing comma.
        for (std::size_t field = 0; field < std::size(fields); ++field)
            text += (field ? "," : "") + csvField(fields[field]);
        text += '\n';
    }
    return text;
}

QString ConcordanceWindow::exportTable(const QString& path) const {
    // Only the part after the last dot counts, in either case: uses.CSV is written as CSV,
    // uses.csv.txt as TSV.
    const bool csv = QFileInfo(path).suffix().toLower() == QLatin1String("csv");
    const std::string text = tableText(csv);
    return writeWholeFile(path, QByteArray::fromStdString(text));
}

void ConcordanceWindow::exportAs() {
    if (shownKey.empty())
        return;
    QString suggested = utf8ToQString(shownKey) + QStringLiteral("-concordance.tsv");
    // A slash in a key would be read as a directory separator, so a key a/b suggests
    // a_b-concordance.tsv.
    suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path =
        dialogs.askSaveFileName(this, tr("Export Concordance"), suggested,
                                tr("Tab-separated values (*.tsv);;Comma-separated values (*.csv)"));
    if (path.isEmpty())
        return;
    // The format follows from the extension of the path that came back, not from the filter picked
    // in the dialog.
    const QString reason = exportTable(path);
    statusLine->setText(reason.isEmpty()
                            ? tr("Concordance exported to %1.").arg(path)
                            : tr("Could not export the concordance to %1: %2.").arg(path, reason));
}

void ConcordanceWindow::copyRows() {
    // The selection may come in the order the rows were clicked; the set puts it in table order.
    std::set<int> rows;
    for (const QModelIndex& index : useTable->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::string text;
    for (const int row : rows)
        text += concordanceText(uses[shownUses[static_cast<std::size_t>(row)]]);
    // With nothing selected the clipboard keeps what it held.
    if (!text.empty())
        QApplication::clipboard()->setText(utf8ToQString(text));
}

// The row is checked against shownUses because the view's index may be invalid, in which case its
// row is -1.
void ConcordanceWindow::chooseUse(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= shownUses.size())
        return;
    const ConcordanceLine& line = uses[shownUses[static_cast<std::size_t>(row)]];
    emit useChosen(utf8ToQString(line.fragment->name), line.czech, line.tokenNumber);
}

// Recomputes which fragments count the other key and intersects them with those counting the shown
// key, since the table holds only the number of common fragments.
void ConcordanceWindow::listTogether(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= cooccurrences.rows.size())
        return;
    const Cooccurrence& other = cooccurrences.rows[static_cast<std::size_t>(row)];
    const std::vector<int> withOther = fragmentsCounting(corpus, corpus.keyIndex.find(other.key));
    std::vector<int> both;
    // Both lists must be sorted ascending for the intersection to be right. For example, 1, 4, 7
    // and 4, 7, 9 give 4, 7.
    std::set_intersection(cooccurrences.counting.begin(), cooccurrences.counting.end(), withOther.begin(),
                          withOther.end(), std::back_inserter(both));
    std::vector<std::string> names;
    for (const int position : both)
        names.push_back(corpus.greek[static_cast<std::size_t>(position)].name);
    // Plain string order, not corpus order: a name ending in 10 comes before the same name ending
    // in 2.
    std::sort(names.begin(), names.end());
    QStringList listed;
    for (const std::string& name : names)
        listed.append(utf8ToQString(name));
    emit fragmentsListed(utf8ToQString(shownKey), utf8ToQString(other.key), listed);
}

// writePicture is given the plot's extent, the window title and a callback that draws into the
// painter and target it supplies, so one drawing routine serves both picture formats.
QString ConcordanceWindow::savePicture(const QString& path) {
    return writePicture(
        path, plot->pictureRect(), windowTitle(),
        [this](QPainter& painter, const QRectF& target) { plot->renderPicture(painter, target); });
}
