// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchPanel.h"

#include "corpus/Folding.h"
#include "corpus/Fragment.h"
#include "view/WFragment.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <unordered_set>

namespace {

// How long typing must pause before the query runs.
const int TypingPauseMs = 300;
const QSize PanelSize(560, 420);
// Space between the main window and the panel.
const int PanelGap = 8;
// The matched parts: dark on light yellow, readable on a selected row too.
const char EmphasisStyle[] = "<b style=\"background-color:#ffe27a; color:#000000\">";

enum Column { FragmentColumn, VariantColumn, LabelColumn, TextColumn, ColumnCount };

// The line with its matched parts emphasised, as rich text.
QString emphasisedHtml(const LineMatch& match) {
    QString html;
    int done = 0;
    for (const auto& [from, to] : match.ranges) {
        html += match.text.mid(done, from - done).toHtmlEscaped();
        html += QString::fromLatin1(EmphasisStyle) + match.text.mid(from, to - from).toHtmlEscaped() +
                QStringLiteral("</b>");
        done = to;
    }
    html += match.text.mid(done).toHtmlEscaped();
    return html;
}

// Paints the text column as rich text, so that the matched parts stand out.
class EmphasisDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

        QTextDocument document;
        document.setDefaultFont(option.font);
        document.setDocumentMargin(1);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        document.setHtml(QStringLiteral("<span style=\"white-space:pre; color:%1\">%2</span>")
                             .arg(colour.name(), index.data(Qt::UserRole).toString()));
        painter->save();
        painter->translate(option.rect.topLeft());
        document.drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        painter->restore();
    }
};

} // namespace

// The hits of the last search: one row per line, the emphasised text worked out for the rows
// that are painted.
class SearchHitModel final : public QAbstractTableModel {
public:
    explicit SearchHitModel(QObject* parent) : QAbstractTableModel(parent) {}

    void show(const SearchIndex* index, const std::string& query, std::vector<std::size_t> lines) {
        beginResetModel();
        searchIndex = index;
        searchQuery = std::make_unique<SearchQuery>(query);
        hitLines = std::move(lines);
        endResetModel();
    }
    const SearchLine& line(int row) const {
        return searchIndex->lines()[hitLines[static_cast<std::size_t>(row)]];
    }
    LineMatch match(int row) const {
        return searchIndex->matchIn(*searchQuery, hitLines[static_cast<std::size_t>(row)]);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(hitLines.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const SearchLine& hit = line(index.row());
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case FragmentColumn:
                return utf8ToQString(hit.fragment->name);
            case VariantColumn:
                //: The language of a line found: Czech or Greek
                return hit.czech ? SearchPanel::tr("cz") : SearchPanel::tr("gr");
            case LabelColumn:
                return utf8ToQString(hit.label());
            default:
                return utf8ToQString(nfcText(hit.text()));
            }
        }
        if (role == Qt::UserRole && index.column() == TextColumn)
            return emphasisedHtml(match(index.row()));
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        switch (section) {
        case FragmentColumn:
            return SearchPanel::tr("Fragment");
        case VariantColumn:
            return SearchPanel::tr("Text");
        case LabelColumn:
            return SearchPanel::tr("Line");
        default:
            return SearchPanel::tr("Found");
        }
    }

private:
    const SearchIndex* searchIndex = nullptr;
    std::unique_ptr<SearchQuery> searchQuery;
    std::vector<std::size_t> hitLines;
};

SearchPanel::IndexBuilder SearchPanel::buildIndex = [](const Corpus& corpus) {
    return std::make_shared<const SearchIndex>(corpus);
};

SearchPanel::SearchPanel(const Corpus& corpus, QWidget* parent) : QWidget(parent, Qt::Tool) {
    // The corpus is not changed after loading, and the index reads nothing that the corpus
    // builds on demand: the window may go on reading it meanwhile.
    connect(&indexing, &QFutureWatcherBase::finished, this, [this] {
        if (indexReady() && searchWaits)
            search();
    });
    indexing.setFuture(QtConcurrent::run([build = buildIndex, loaded = &corpus] { return build(*loaded); }));

    setWindowTitle(tr("Search"));
    resize(PanelSize);

    queryField = new QLineEdit(this);
    queryField->setPlaceholderText(tr("Greek with or without accents, a transliteration, Czech or a key"));
    queryField->setClearButtonEnabled(true);
    statusLine = new QLabel(this);
    statusLine->setText(tr("Type a word to search the texts of both languages."));

    hits = new SearchHitModel(this);
    hitList = new QTreeView(this);
    hitList->setModel(hits);
    hitList->setRootIsDecorated(false);
    hitList->setUniformRowHeights(true);
    hitList->setAllColumnsShowFocus(true);
    hitList->setSelectionMode(QAbstractItemView::SingleSelection);
    hitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hitList->setItemDelegateForColumn(TextColumn, new EmphasisDelegate(hitList));
    // Widths from the font rather than from the rows: fitting the columns to their contents
    // would read every row of a long list.
    hitList->header()->setStretchLastSection(true);
    const QFontMetrics metrics = hitList->fontMetrics();
    const int padding = 2 * metrics.averageCharWidth();
    hitList->header()->resizeSection(FragmentColumn,
                                     metrics.horizontalAdvance(QStringLiteral("B_00.000/0")) + padding);
    hitList->header()->resizeSection(VariantColumn, metrics.horizontalAdvance(tr("Text")) + padding);
    hitList->header()->resizeSection(LabelColumn,
                                     metrics.horizontalAdvance(QStringLiteral("p000")) + padding);

    openButton = new QPushButton(tr("&Open as Fragment Windows"), this);
    openButton->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(queryField);
    layout->addWidget(statusLine);
    layout->addWidget(hitList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(openButton);
    layout->addLayout(buttons);

    pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(TypingPauseMs);
    connect(pause, &QTimer::timeout, this, &SearchPanel::search);
    connect(queryField, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
    connect(queryField, &QLineEdit::returnPressed, this, [this] {
        pause->stop();
        search();
    });
    // A click chooses the row clicked, even when it was chosen before; the arrow keys choose
    // each row they reach. A press makes the row current before the click: that one is left
    // to the click, so that a hit is shown and logged once.
    connect(hitList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (QGuiApplication::mouseButtons() == Qt::NoButton)
                    chooseHit(current);
            });
    connect(hitList, &QTreeView::clicked, this, &SearchPanel::chooseHit);
    connect(openButton, &QPushButton::clicked, this, &SearchPanel::openAll);
    hitList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(hitList, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QModelIndex hit = hitList->indexAt(position);
        if (!hit.isValid())
            return;
        const QString name = hits->index(hit.row(), FragmentColumn).data().toString();
        QMenu menu;
        menu.addAction(tr("Add to Comparison"), this, [this, name] { emit comparisonRequested(name); });
        menu.exec(hitList->viewport()->mapToGlobal(position));
    });

    // What a screen reader reads out.
    queryField->setAccessibleName(tr("Search for"));
    queryField->setAccessibleDescription(queryField->placeholderText());
    hitList->setAccessibleName(tr("Hits"));
    hitList->setAccessibleDescription(tr("Where the words were found; choosing a hit shows its fragment."));
}

SearchPanel::~SearchPanel() {
    // The widget closes after its index is gone, and the list would ask for rows then.
    hitList->setModel(nullptr);
    indexing.waitForFinished();
}

bool SearchPanel::indexReady() {
    // Taken as soon as the worker is done, even before its signal has arrived.
    if (!index && indexing.isFinished())
        index = indexing.result();
    return index != nullptr;
}

void SearchPanel::present() {
    if (!placed && parentWidget()) {
        // Beside the main window, on its screen.
        const QRect main = parentWidget()->frameGeometry();
        QPoint place = main.topRight() + QPoint(PanelGap, 0);
        if (const QScreen* screen = parentWidget()->screen()) {
            const QRect available = screen->availableGeometry();
            place.setX(std::min(place.x(), available.right() - width()));
            place.setY(std::max(available.top(), std::min(place.y(), available.bottom() - height())));
        }
        move(place);
        placed = true;
    }
    show();
    raise();
    activateWindow();
    queryField->setFocus(Qt::ShortcutFocusReason);
    queryField->selectAll();
}

void SearchPanel::continueFrom(const SearchPanel& earlier) {
    if (earlier.placed) {
        setGeometry(earlier.geometry());
        placed = true;
    }
    const QString query = earlier.queryField->text();
    if (query.isEmpty())
        return;
    queryField->setText(query);
    pause->stop();
    search();
}

void SearchPanel::search() {
    const std::string query = qstringToUtf8(queryField->text());
    const SearchQuery searched(query);
    if (searched.isEmpty()) {
        searchWaits = false;
        hits->show(index.get(), query, {});
        openButton->setEnabled(false);
        statusLine->setText(tr("Nothing to search for: a query of spaces or nothing matches nothing."));
        return;
    }
    searchWaits = !indexReady();
    if (searchWaits) {
        openButton->setEnabled(false);
        statusLine->setText(tr("Indexing\u2026"));
        return;
    }
    std::vector<std::size_t> found = index->find(searched);
    const int count = static_cast<int>(found.size());
    hits->show(index.get(), query, std::move(found));
    openButton->setEnabled(count > 0);

    QString how;
    if (searched.isGreek())
        how = searched.isStrict() ? tr("Strict match, accents and breathings as typed")
                                  : tr("Loose match, accents and breathings ignored");
    else
        how = searched.isStrict()
                  ? tr("Strict match in the Czech text, diacritics as typed; keys")
                  : tr("Loose match in the Czech text, the transliterated Greek and the keys");
    statusLine->setText(how + QStringLiteral(": ") +
                        (count == 0   ? tr("no lines.")
                         : count == 1 ? tr("1 line.")
                                      : tr("%n lines.", nullptr, count)));
}

void SearchPanel::chooseHit(const QModelIndex& row) {
    if (!row.isValid() || row.row() >= hits->rowCount())
        return;
    const SearchLine& line = hits->line(row.row());
    emit hitChosen(utf8ToQString(line.fragment->name), line.czech, hits->match(row.row()).tokens);
}

void SearchPanel::openAll() {
    // Every fragment once, in the order of the hits.
    QStringList names;
    std::unordered_set<std::string> seen;
    SearchMatches matched;
    for (int row = 0; row < hits->rowCount(); ++row) {
        const SearchLine& line = hits->line(row);
        const std::string& name = line.fragment->name;
        if (seen.insert(name).second)
            names << utf8ToQString(name);
        const std::vector<TokenPart> parts = hits->match(row).tokens;
        std::vector<TokenPart>& into = matched[{name, line.czech}];
        into.insert(into.end(), parts.begin(), parts.end());
    }
    emit openAllRequested(queryField->text(), names, matched);
}

QList<QTextCursor> SearchPanel::rangesIn(const WFragment& pane, const std::vector<TokenPart>& parts) {
    QList<QTextCursor> ranges;
    for (const TokenPart& part : parts) {
        QTextCursor token = pane.tokenCursor(part.number);
        if (token.isNull() || part.whole) {
            if (!token.isNull())
                ranges.append(token);
            continue;
        }
        const int start = token.selectionStart();
        const int end = token.selectionEnd();
        QTextCursor range(token.document());
        range.setPosition(std::min(end, start + part.from));
        range.setPosition(std::min(end, start + part.to), QTextCursor::KeepAnchor);
        ranges.append(range);
    }
    return ranges;
}
