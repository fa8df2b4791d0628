// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search panel: a non-modal tool window beside the main window. A query field searches as
// the reader types (after a short pause) and at once on Enter; a line says whether the query
// was matched loosely or strictly and how many lines it found; the list shows the hits
// (fragment, variant, label, the line with the matched parts emphasised). Choosing a hit
// reports it with the parts of the fragment's tokens to highlight; a button asks for every
// fragment with a hit as fragment windows.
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
class QLabel;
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
    // corpus must outlive the panel; parent is the main window it stands beside. Starts
    // building the search index on a worker thread.
    SearchPanel(const Corpus& corpus, QWidget* parent);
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
    // Runs the query in the field and shows what it found, or says that the index is not
    // ready and runs it when it is.
    void search();
    // Takes the index once the worker has built it; true when there is one.
    bool indexReady();
    void chooseHit(const QModelIndex& index);
    void openAll();

    QFutureWatcher<std::shared_ptr<const SearchIndex>> indexing;
    std::shared_ptr<const SearchIndex> index;
    // A search was asked for before the index was ready.
    bool searchWaits = false;
    QLineEdit* queryField = nullptr;
    QLabel* statusLine = nullptr;
    QTreeView* hitList = nullptr;
    SearchHitModel* hits = nullptr;
    QPushButton* openButton = nullptr;
    QTimer* pause = nullptr;
    bool placed = false;
};
