// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search panel: a non-modal tool window beside the main window. A query field searches as
// the reader types (after a short pause) and at once on Enter, in the query language of
// corpus/Query.h; a line says how the query was matched (a word alone: where it was looked
// for; several terms: how each found lines) and how many lines it found, or, for a malformed
// query, what is wrong and where. Under it a hint offers what to search next: every form of
// the keys the matched words are tagged with, or, when nothing matched, up to three words or
// keys of the texts near the first term that finds nothing. The list shows the hits grouped by fragment (each
// group with its number of lines, foldable with the mouse and the keyboard), a hit as its
// variant, label and the line with the matched parts emphasised, wrapped so that none of it
// is cut off. Choosing a hit reports it with the parts of the fragment's tokens to highlight;
// a button asks for every fragment with a hit as fragment windows, another exports the hits
// as the command line's search prints them.
//
// The search index is built on a worker thread as soon as the panel is made (the main window
// makes it once its first frame is on the screen): a search asked for before the index is
// ready says "Indexing…" and runs when it is. The list paints only the rows in view, so a long
// hit list never holds up the window.

#include "corpus/Search.h"

#include <QFutureWatcher>
#include <QList>
#include <QStringList>
#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Corpus;
class Dialogs;
class NearMisses;
class QLabel;
class Query;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTimer;
class QTreeView;
class WFragment;
class SearchHitModel;

// What a query matched in the fragments: by fragment name and variant (true for the Czech),
// the parts of the fragment's tokens, in token order.
using SearchMatches = std::map<std::pair<std::string, bool>, std::vector<TokenPart>>;

class SearchPanel final : public QWidget {
    Q_OBJECT
public:
    // corpus must outlive the panel, and dialogs too (Export asks it for a file); parent is
    // the main window it stands beside. Starts building the search index on a worker thread.
    SearchPanel(const Corpus& corpus, Dialogs& dialogs, QWidget* parent);
    // Waits for the index to be built: the worker reads the corpus.
    ~SearchPanel() override;

    // Builds the index on the worker thread. Replaceable so that a test can hold the work
    // back; the default builds SearchIndex(corpus).
    using IndexBuilder = std::function<std::shared_ptr<const SearchIndex>(const Corpus& corpus)>;
    static IndexBuilder buildIndex;

    // Shows the panel (beside its parent the first time), raises it and puts the focus in the
    // query field with its text selected.
    void present();

    // Takes the place and the query of earlier, a panel on texts read before, and searches
    // for that query in these texts (once the index is ready).
    void continueFrom(const SearchPanel& earlier);

    // The ranges of the fragment shown in pane that parts cover.
    static QList<QTextCursor> rangesIn(const WFragment& pane, const std::vector<TokenPart>& parts);

signals:
    void hitChosen(QString fragment, bool czech, std::vector<TokenPart> parts);
    // matched holds what the query matched in each fragment, for either variant.
    void openAllRequested(QString query, QStringList fragments, SearchMatches matched);
    // "Add to Comparison" in a hit's context menu.
    void comparisonRequested(QString fragment);

private:
    // What the worker builds: the index and the words a query that finds nothing is near.
    struct Built {
        std::shared_ptr<const SearchIndex> index;
        std::shared_ptr<const NearMisses> nearMisses;
    };

    // Runs the query in the field and shows what it found, or says that the index is not
    // ready and runs it when it is.
    void search();
    // Puts query in the field and runs it at once, as a click on a hint does.
    void runQuery(const QString& query);
    // Takes the index once the worker has built it; true when there is one.
    bool indexReady();
    void chooseHit(const QModelIndex& index);
    void openAll();
    // Asks for a file and writes the hits to it, one hitLine each.
    void exportHits();
    // The hint under the status line: the keys of the words each one-word term matched, with
    // a button that searches all their forms; when nothing was found, the words near the
    // first term that finds nothing alone, each a button that searches with it instead; or
    // none.
    void showHint(const Query& query, const std::vector<TermReport>& reports, std::size_t found);
    void hideHint();
    // The links of the hint after its text (words offered) or at the right end (a sentence
    // that may wrap).
    void placeHintLinks(bool atTheEnd);

    const Corpus& corpus;
    Dialogs& dialogs;
    QFutureWatcher<Built> indexing;
    std::shared_ptr<const SearchIndex> index;
    std::shared_ptr<const NearMisses> nearMisses;
    // A search asked for before the index was ready.
    bool searchWaits = false;
    QLineEdit* queryField = nullptr;
    QLabel* statusLine = nullptr;
    QWidget* hint = nullptr;
    QLabel* hintText = nullptr;
    QPushButton* allFormsButton = nullptr;
    QList<QPushButton*> nearButtons;
    QString allFormsQuery;
    QTreeView* hitList = nullptr;
    SearchHitModel* hits = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* exportButton = nullptr;
    QTimer* pause = nullptr;
    bool placed = false;
};
