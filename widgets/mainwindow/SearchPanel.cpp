// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchPanel.h"

#include "app/Dialogs.h"
#include "corpus/Folding.h"
#include "corpus/Fragment.h"
#include "corpus/NearMisses.h"
#include "corpus/Query.h"
#include "support/OutputFile.h"
#include "view/WFragment.h"

#include <QAbstractItemModel>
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

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// How long typing must pause before the query runs.
const int TypingPauseMs = 300;
const QSize PanelSize(560, 420);
// Space between the main window and the panel.
const int PanelGap = 8;
// The matched parts: dark on light yellow, readable on a selected row too.
const char EmphasisStyle[] = "<b style=\"background-color:#ffe27a; color:#000000\">";
// The hint names at most this many keys, and offers at most this many near words.
const int NamedKeys = 3;
const std::size_t OfferedWords = 3;
// The hint names a term with at most this many characters.
const int HintTermLength = 24;

// A group row has its fragment and, in the text column, its count; a hit row has its variant
// under the fragment, its label and its text. (A group's row is not spanned across the
// columns: the view looks spanned rows up in a list, at a cost that grows with the square of
// the number of groups.)
enum Column { FragmentColumn, LabelColumn, TextColumn, ColumnCount };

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

// Paints the text column as rich text, so that the matched parts stand out, wrapped at the
// column's width so that no part of a line is cut off; a row is as high as its text.
class EmphasisDelegate final : public QStyledItemDelegate {
public:
    explicit EmphasisDelegate(QTreeView* view) : QStyledItemDelegate(view), view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.data(Qt::UserRole).isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

        const bool selected = option.state & QStyle::State_Selected;
        const QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QTextDocument document;
        lay(document, option.font, index, option.rect.width(), colour);
        painter->save();
        painter->translate(option.rect.topLeft());
        document.drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize plain = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(Qt::UserRole).isNull())
            return plain;
        QTextDocument document;
        const int width = view->columnWidth(TextColumn);
        lay(document, option.font, index, width, option.palette.color(QPalette::Text));
        return QSize(width, std::max(plain.height(), static_cast<int>(std::ceil(document.size().height()))));
    }

private:
    static void lay(QTextDocument& document, const QFont& font, const QModelIndex& index, int width,
                    const QColor& colour) {
        document.setDefaultFont(font);
        document.setDocumentMargin(1);
        document.setTextWidth(std::max(1, width));
        document.setHtml(QStringLiteral("<span style=\"color:%1\">%2</span>")
                             .arg(colour.name(), index.data(Qt::UserRole).toString()));
    }

    QTreeView* view;
};

QString linesText(std::size_t count) {
    return count == 1 ? SearchPanel::tr("1 line") : SearchPanel::tr("%n lines", nullptr, static_cast<int>(count));
}

QString fragmentsText(std::size_t count) {
    return count == 1 ? SearchPanel::tr("1 fragment") : SearchPanel::tr("%n fragments", nullptr, static_cast<int>(count));
}

// query (as the field holds it) with the terms given written as their replacements. A term's
// column counts the code points of the query in NFC, as the query was read.
QString withTermsReplaced(const QString& query,
                          std::vector<std::pair<const QueryTerm*, std::string>> replacements) {
    std::u32string text = utf8ToUcs4(nfcText(qstringToUtf8(query)));
    // From the last term back, so that the columns of those before stay true.
    std::sort(replacements.begin(), replacements.end(),
              [](const auto& a, const auto& b) { return a.first->column > b.first->column; });
    for (const auto& [term, replacement] : replacements) {
        const auto from = static_cast<std::size_t>(term->column - 1);
        const std::size_t length = utf8ToUcs4(term->written).size();
        if (term->column < 1 || from + length > text.size())
            continue;
        text.replace(from, length, utf8ToUcs4(replacement));
    }
    return utf8ToQString(ucs4ToUtf8(text));
}

// A term as the hint names it: a long one cut short, so that it never widens the panel.
QString shownTerm(const std::string& written) {
    const QString term = utf8ToQString(written);
    return term.size() <= HintTermLength ? term : term.left(HintTermLength) + QStringLiteral("\u2026");
}

// A button that reads as a link in the hint's sentence.
QPushButton* hintButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setUnderline(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); border: none; padding: 0px 2px; }"));
    button->hide();
    return button;
}

// A hit's id in the list is its group's row plus one times an odd number, spread over the
// id's range: the view keeps every open group's lines in a hash on row and id, which
// consecutive ids would crowd into neighbouring buckets (thousands of groups then take
// minutes to open).
constexpr quintptr Spread = static_cast<quintptr>(0x9E3779B97F4A7C15ull);
constexpr quintptr inverseOf(quintptr odd) {
    quintptr inverse = odd; // right in its lowest three bits; each step doubles them
    for (int step = 0; step < 6; ++step)
        inverse *= 2 - odd * inverse;
    return inverse;
}
constexpr quintptr Unspread = inverseOf(Spread);
static_assert(static_cast<quintptr>(Spread * Unspread) == 1, "spreading a group's row can be undone");

} // namespace

// The hits of the last search, grouped by fragment: one row per fragment, in the order of the
// hits, and under it one per line; the emphasised text worked out for the rows that are
// painted. A group's index has the internal id 0, a hit's an id that its group's row maps to.
class SearchHitModel final : public QAbstractItemModel {
    static quintptr idOf(std::size_t group) { return (static_cast<quintptr>(group) + 1) * Spread; }
    static std::size_t groupOf(quintptr id) { return static_cast<std::size_t>(id * Unspread - 1); }

public:
    explicit SearchHitModel(QObject* parent) : QAbstractItemModel(parent) {}

    void show(const SearchIndex* index, std::shared_ptr<const Query> query, std::vector<std::size_t> lines) {
        beginResetModel();
        searchIndex = index;
        searchQuery = std::move(query);
        hitLines = std::move(lines);
        groups.clear();
        for (std::size_t hit = 0; hit < hitLines.size(); ++hit) {
            // The lines of a fragment follow each other: its Greek, then its Czech.
            if (groups.empty() || line(hit).fragment->name != line(groups.back().first).fragment->name)
                groups.push_back({hit, 0});
            ++groups.back().count;
        }
        endResetModel();
    }

    const std::vector<std::size_t>& found() const { return hitLines; }
    std::size_t groupCount() const { return groups.size(); }
    // The hit at index, counted over all groups, or -1 for a group row.
    long hitAt(const QModelIndex& index) const {
        if (!index.isValid() || index.internalId() == 0)
            return -1;
        return static_cast<long>(groups[groupOf(index.internalId())].first) + index.row();
    }
    // The fragment of a group or hit row.
    const Fragment* fragmentAt(const QModelIndex& index) const {
        if (!index.isValid())
            return nullptr;
        const std::size_t group = index.internalId() == 0 ? static_cast<std::size_t>(index.row())
                                                          : groupOf(index.internalId());
        return line(groups[group].first).fragment;
    }
    const SearchLine& line(std::size_t hit) const { return searchIndex->lines()[hitLines[hit]]; }
    LineMatch match(std::size_t hit) const { return searchIndex->matchIn(*searchQuery, hitLines[hit]); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
        if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent))
            return QModelIndex();
        return createIndex(row, column, parent.isValid() ? idOf(static_cast<std::size_t>(parent.row())) : 0);
    }
    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid() || child.internalId() == 0)
            return QModelIndex();
        return createIndex(static_cast<int>(groupOf(child.internalId())), 0, quintptr(0));
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        if (!parent.isValid())
            return static_cast<int>(groups.size());
        if (parent.internalId() != 0 || parent.column() != 0)
            return 0;
        return static_cast<int>(groups[static_cast<std::size_t>(parent.row())].count);
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return QVariant();
        if (index.internalId() == 0) {
            if (role == Qt::FontRole && index.column() == FragmentColumn) {
                QFont heading;
                heading.setBold(true);
                return heading;
            }
            if (role != Qt::DisplayRole)
                return QVariant();
            const Group& group = groups[static_cast<std::size_t>(index.row())];
            switch (index.column()) {
            case FragmentColumn:
                return utf8ToQString(line(group.first).fragment->name);
            case TextColumn:
                return linesText(group.count);
            default:
                return QVariant();
            }
        }
        const auto hit = static_cast<std::size_t>(hitAt(index));
        const SearchLine& shown = line(hit);
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case FragmentColumn:
                //: The language of a line found: Czech or Greek
                return shown.czech ? SearchPanel::tr("cz") : SearchPanel::tr("gr");
            case LabelColumn:
                return utf8ToQString(shown.label());
            default:
                return utf8ToQString(nfcText(shown.text()));
            }
        }
        if (role == Qt::UserRole && index.column() == TextColumn)
            return emphasisedHtml(match(hit));
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        switch (section) {
        case FragmentColumn:
            return SearchPanel::tr("Fragment");
        case LabelColumn:
            return SearchPanel::tr("Line");
        default:
            return SearchPanel::tr("Found");
        }
    }

private:
    struct Group {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    const SearchIndex* searchIndex = nullptr;
    std::shared_ptr<const Query> searchQuery;
    std::vector<std::size_t> hitLines;
    std::vector<Group> groups;
};

SearchPanel::IndexBuilder SearchPanel::buildIndex = [](const Corpus& corpus) {
    return std::make_shared<const SearchIndex>(corpus);
};

SearchPanel::SearchPanel(const Corpus& shown, Dialogs& asking, QWidget* parent)
    : QWidget(parent, Qt::Tool), corpus(shown), dialogs(asking) {
    // The corpus is not changed after loading, and the index reads nothing that the corpus
    // builds on demand: the window may go on reading it meanwhile. So do the near misses.
    connect(&indexing, &QFutureWatcherBase::finished, this, [this] {
        if (indexReady() && searchWaits)
            search();
    });
    indexing.setFuture(QtConcurrent::run([build = buildIndex, loaded = &corpus] {
        Built built;
        built.index = build(*loaded);
        built.nearMisses = std::make_shared<const NearMisses>(*loaded);
        return built;
    }));

    setWindowTitle(tr("Search"));
    setAccessibleName(tr("Search"));
    resize(PanelSize);

    queryField = new QLineEdit(this);
    queryField->setPlaceholderText(tr("Greek with or without accents, a transliteration, Czech or a key"));
    queryField->setClearButtonEnabled(true);
    queryField->setAccessibleName(tr("Query"));
    statusLine = new QLabel(this);
    statusLine->setText(tr("Type a word to search the texts of both languages."));
    statusLine->setAccessibleName(tr("Search status"));
    statusLine->setWordWrap(true);
    // Made before the hint's buttons, so that it is the panel's first.
    openButton = new QPushButton(tr("&Open as Fragment Windows"), this);
    openButton->setEnabled(false);
    openButton->setAccessibleName(tr("Open as Fragment Windows"));
    exportButton = new QPushButton(tr("&Export\u2026"), this);
    exportButton->setEnabled(false);
    exportButton->setAccessibleName(tr("Export the hits"));

    hint = new QWidget(this);
    hint->setAccessibleName(tr("Search hint"));
    auto* hintLayout = new QHBoxLayout(hint);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(0);
    hintText = new QLabel(hint);
    hintText->setAccessibleName(tr("Search hint text"));
    // A long hint wraps rather than widening the panel.
    hintText->setWordWrap(true);
    hintText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    hintLayout->addWidget(hintText, 1);
    allFormsButton = hintButton(hint);
    allFormsButton->setText(tr("search all its forms"));
    allFormsButton->setAccessibleName(tr("Search all forms"));
    hintLayout->addWidget(allFormsButton);
    connect(allFormsButton, &QPushButton::clicked, this, [this] { runQuery(allFormsQuery); });
    for (std::size_t n = 0; n < OfferedWords; ++n) {
        QPushButton* word = hintButton(hint);
        word->setAccessibleName(tr("Near word %1").arg(n + 1));
        hintLayout->addWidget(word);
        connect(word, &QPushButton::clicked, this, [this, word] { runQuery(word->property("query").toString()); });
        nearButtons << word;
    }
    hintLayout->addStretch(0);
    hint->hide();

    hits = new SearchHitModel(this);
    hitList = new QTreeView(this);
    hitList->setAccessibleName(tr("Hits"));
    hitList->setModel(hits);
    hitList->setUniformRowHeights(false);
    hitList->setAllColumnsShowFocus(true);
    hitList->setSelectionMode(QAbstractItemView::SingleSelection);
    hitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hitList->setItemDelegateForColumn(TextColumn, new EmphasisDelegate(hitList));
    // Widths from the font rather than from the rows: fitting the columns to their contents
    // would read every row of a long list. The text column takes the rest, and its rows grow
    // to hold their text, wrapped.
    hitList->header()->setStretchLastSection(true);
    const QFontMetrics metrics = hitList->fontMetrics();
    const int padding = 2 * metrics.averageCharWidth();
    QFont heading = hitList->font();
    heading.setBold(true);
    hitList->header()->resizeSection(
        FragmentColumn, hitList->indentation() +
                            std::max(metrics.horizontalAdvance(tr("Fragment")),
                                     QFontMetrics(heading).horizontalAdvance(QStringLiteral("B_00.000/0"))) +
                            padding);
    hitList->header()->resizeSection(LabelColumn,
                                     std::max(metrics.horizontalAdvance(tr("Line")),
                                              metrics.horizontalAdvance(QStringLiteral("p000"))) +
                                         padding);
    // A row's height follows the width of its text: laid out again when that changes.
    connect(hitList->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == TextColumn)
            QTimer::singleShot(0, hitList, [this] { hitList->doItemsLayout(); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(queryField);
    layout->addWidget(statusLine);
    layout->addWidget(hint);
    layout->addWidget(hitList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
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
    // to the click, so that a hit is shown and logged once. A group's row chooses nothing:
    // the arrow keys fold and unfold it there.
    connect(hitList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (QGuiApplication::mouseButtons() == Qt::NoButton)
                    chooseHit(current);
            });
    connect(hitList, &QTreeView::clicked, this, &SearchPanel::chooseHit);
    connect(openButton, &QPushButton::clicked, this, &SearchPanel::openAll);
    connect(exportButton, &QPushButton::clicked, this, &SearchPanel::exportHits);
    hitList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(hitList, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const Fragment* fragment = hits->fragmentAt(hitList->indexAt(position));
        if (!fragment)
            return;
        const QString name = utf8ToQString(fragment->name);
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
    if (!index && indexing.isFinished()) {
        const Built built = indexing.result();
        index = built.index;
        nearMisses = built.nearMisses;
    }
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
    runQuery(query);
}

void SearchPanel::runQuery(const QString& query) {
    queryField->setText(query);
    pause->stop();
    search();
}

void SearchPanel::search() {
    const std::string text = qstringToUtf8(queryField->text());
    auto query = std::make_shared<const Query>(text);
    if (query->isEmpty() || query->isMalformed()) {
        searchWaits = false;
        hits->show(index.get(), query, {});
        openButton->setEnabled(false);
        exportButton->setEnabled(false);
        hideHint();
        // The malformation as the command line says it: what is wrong, and where.
        statusLine->setText(query->isEmpty()
                                ? tr("Nothing to search for: a query of spaces or nothing matches nothing.")
                                : utf8ToQString(query->malformation()));
        return;
    }
    searchWaits = !indexReady();
    if (searchWaits) {
        openButton->setEnabled(false);
        exportButton->setEnabled(false);
        hideHint();
        statusLine->setText(tr("Indexing\u2026"));
        return;
    }
    std::vector<std::size_t> found = index->find(*query);
    const std::size_t count = found.size();
    hits->show(index.get(), query, std::move(found));
    hitList->expandAll();
    openButton->setEnabled(count > 0);
    exportButton->setEnabled(count > 0);

    // A single word's status line says how it was looked for, not how it found.
    const std::vector<TermReport> reports = index->reportTerms(
        *query, query->single() ? SearchIndex::ReportWays::Without : SearchIndex::ReportWays::With);
    const QString lines = count == 0   ? tr("no lines.")
                          : count == 1 ? tr("1 line.")
                                       : tr("%n lines.", nullptr, static_cast<int>(count));
    if (const SearchQuery* single = query->single()) {
        // One word: where it was looked for.
        QString how;
        if (single->isGreek())
            how = single->isStrict() ? tr("Strict match, accents and breathings as typed")
                                     : tr("Loose match, accents and breathings ignored");
        else
            how = single->isStrict()
                      ? tr("Strict match in the Czech text, diacritics as typed; keys")
                      : tr("Loose match in the Czech text, the transliterated Greek and the keys");
        statusLine->setText(how + QStringLiteral(": ") + lines);
    } else {
        // Several terms, or one with more than a word: how each found lines on its own.
        QStringList terms;
        for (const TermReport& report : reports) {
            QStringList ways;
            //: How a term of a search found lines: accents ignored
            if (report.loose)
                ways << tr("loose");
            if (report.strict)
                ways << tr("strict");
            if (report.transliterated)
                ways << tr("transliterated");
            if (report.key)
                ways << tr("key");
            const QString written = utf8ToQString(report.written);
            //: A term of a search, the ways it found lines (loose, strict, transliterated,
            //: key), and how many lines
            terms << (report.lines == 0 ? tr("%1 matched nothing").arg(written)
                                        : tr("%1 matched %2 (%3)")
                                              .arg(written, ways.join(tr(", ")), linesText(report.lines)));
        }
        statusLine->setText(terms.join(tr("; ")) + QStringLiteral(": ") + lines);
    }
    showHint(*query, reports, count);
}

void SearchPanel::placeHintLinks(bool atTheEnd) {
    // A sentence takes the width and wraps, its link at the right end; words follow their
    // label.
    hintText->setWordWrap(atTheEnd);
    auto* layout = static_cast<QBoxLayout*>(hint->layout());
    layout->setStretch(0, atTheEnd ? 1 : 0);
    layout->setStretch(layout->count() - 1, atTheEnd ? 0 : 1);
}

void SearchPanel::hideHint() {
    hint->hide();
    allFormsButton->hide();
    for (QPushButton* word : nearButtons)
        word->hide();
}

void SearchPanel::showHint(const Query& query, const std::vector<TermReport>& reports, std::size_t found) {
    hideHint();
    const std::vector<const QueryTerm*> terms = query.positiveTerms();
    // A term of one word as the search reads it alone: the hint may name its keys or offer
    // words near it, and put either in its place.
    const auto oneWord = [](const QueryTerm& term) {
        return term.kind == QueryTerm::Kind::Plain && term.words.size() == 1 && term.words.front().isPlain();
    };
    const QString typed = queryField->text();
    if (found == 0) {
        // The first term that finds nothing alone is the one to mend.
        for (std::size_t n = 0; n < terms.size() && n < reports.size(); ++n) {
            if (reports[n].lines != 0 || !oneWord(*terms[n]))
                continue;
            const std::vector<std::string> near =
                nearMisses ? nearMisses->near(terms[n]->written, OfferedWords) : std::vector<std::string>();
            if (near.empty())
                return;
            hintText->setText(tr("Near %1 in the texts:").arg(shownTerm(terms[n]->written)));
            placeHintLinks(false);
            for (std::size_t w = 0; w < near.size(); ++w) {
                QPushButton* button = nearButtons[static_cast<int>(w)];
                button->setText(utf8ToQString(near[w]));
                button->setProperty("query", withTermsReplaced(typed, {{terms[n], near[w]}}));
                button->show();
            }
            hint->show();
            return;
        }
        return;
    }
    // The keys of the words each one-word term matched, the most widespread first.
    QStringList sentences;
    std::vector<std::pair<const QueryTerm*, std::string>> allForms;
    for (std::size_t n = 0; n < terms.size() && n < reports.size(); ++n) {
        if (!oneWord(*terms[n]) || reports[n].keys.empty())
            continue;
        std::vector<std::pair<std::size_t, int>> keys;
        for (const int key : reports[n].keys)
            keys.push_back({index->fragmentsWithKey(key), key});
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList named;
        for (std::size_t k = 0; k < std::min(keys.size(), static_cast<std::size_t>(NamedKeys)); ++k)
            //: A key and the number of fragments with a word tagged with it
            named << tr("%1 (%2)").arg(utf8ToQString(corpus.keyIndex.keys[static_cast<std::size_t>(keys[k].second)].key),
                                       fragmentsText(keys[k].first));
        QString keysText = named.join(tr(", "));
        //: Keys named, and the number of keys not named
        if (keys.size() > static_cast<std::size_t>(NamedKeys))
            keysText = tr("%1 and %2 more").arg(keysText).arg(keys.size() - static_cast<std::size_t>(NamedKeys));
        sentences << tr("%1 is tagged %2").arg(shownTerm(terms[n]->written), keysText);
        allForms.push_back({terms[n], "=" + terms[n]->written});
    }
    if (sentences.isEmpty())
        return;
    //: The sentences of the search hint, before the link that searches all forms
    hintText->setText(tr("%1:").arg(sentences.join(tr("; "))));
    placeHintLinks(true);
    allFormsButton->setText(allForms.size() == 1 ? tr("search all its forms") : tr("search all their forms"));
    allFormsQuery = withTermsReplaced(typed, allForms);
    allFormsButton->show();
    hint->show();
}

void SearchPanel::chooseHit(const QModelIndex& row) {
    const long hit = hits->hitAt(row);
    if (hit < 0)
        return;
    const SearchLine& line = hits->line(static_cast<std::size_t>(hit));
    emit hitChosen(utf8ToQString(line.fragment->name), line.czech, hits->match(static_cast<std::size_t>(hit)).tokens);
}

void SearchPanel::openAll() {
    // Every fragment once, in the order of the hits.
    QStringList names;
    std::unordered_set<std::string> seen;
    SearchMatches matched;
    for (std::size_t hit = 0; hit < hits->found().size(); ++hit) {
        const SearchLine& line = hits->line(hit);
        const std::string& name = line.fragment->name;
        if (seen.insert(name).second)
            names << utf8ToQString(name);
        const std::vector<TokenPart> parts = hits->match(hit).tokens;
        std::vector<TokenPart>& into = matched[{name, line.czech}];
        into.insert(into.end(), parts.begin(), parts.end());
    }
    emit openAllRequested(queryField->text(), names, matched);
}

void SearchPanel::exportHits() {
    if (hits->found().empty())
        return;
    const QString path = dialogs.askSaveFileName(this, tr("Export Hits"), QStringLiteral("search.tsv"),
                                                 tr("Tab-separated values (*.tsv)"));
    if (path.isEmpty())
        return;
    // As the command line's search writes them.
    std::string text;
    for (std::size_t hit = 0; hit < hits->found().size(); ++hit)
        text += hitLine(hits->line(hit));
    const QString failure = writeWholeFile(path, QByteArray::fromStdString(text));
    statusLine->setText(failure.isEmpty() ? tr("%1 exported to %2.").arg(linesText(hits->found().size()), path)
                                          : tr("Could not export the hits to %1: %2.").arg(path, failure));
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
