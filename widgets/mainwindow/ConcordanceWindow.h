// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The non-modal concordance window of one key: a key field with completion and three tabs.
//
// In Context lists every use of the key with its contexts (corpus/Concordance.h), the uses
// one under another: sorted by fragment order, by the use's form or by the first or second
// word left or right of it; a context of 1 to 15 words; Greek, Czech or both. A double click,
// or Enter on the current row, reports the use through useChosen; Copy puts the selected rows
// on the clipboard, Export… writes the table shown as TSV or CSV.
//
// Goes With lists the keys that go with it (corpus/Cooccurrence.h) with a bar for G2 and a
// minimum for the fragments together; a double click (or Enter) reports the fragments that
// count both keys through fragmentsListed.
//
// Where plots the fragments that use the key, and up to five keys added to it, along the
// corpus in fragment order (view/DispersionView.h); clicking a mark reports its fragment.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"

class Corpus;
class Dialogs;
class DispersionView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

class ConcordanceWindow final : public QWidget {
    Q_OBJECT
public:
    // corpus and dialogs (which asks where to export) must outlive the window.
    ConcordanceWindow(const Corpus& corpus, Dialogs& dialogs, QWidget* parent);
    ~ConcordanceWindow() override;

    // Shows key (a written key is unified first) in every tab; an unknown key is said so, with
    // the keys near it.
    void showKey(const QString& key);
    // The key shown, empty when none is.
    QString key() const;
    // Shows what old, a window on texts read before, showed, as the reader left it: its key,
    // the sort, width and variants of In Context, the minimum of Goes With, the keys added to
    // the plot that the texts still have, and the tab.
    void continueFrom(const ConcordanceWindow& old);

    // The table shown in In Context as TSV (the command line's lines) or CSV (with a header
    // line); every row, in the order and at the width shown.
    std::string tableText(bool csv) const;
    // Writes tableText to path, CSV when its name ends in .csv; an empty string or the reason
    // of the failure.
    QString exportTable(const QString& path) const;
    // Writes the plot of the Where tab to path as SVG or PNG by its extension; an empty string
    // or the reason of the failure.
    QString savePicture(const QString& path);
    DispersionView* dispersionView() const { return plot; }

    // What the In Context tab sorts by.
    enum class SortBy { FragmentOrder, Use, L1, L2, R1, R2 };

signals:
    // A use to show: the fragment, its variant and the number of the use's word.
    void useChosen(QString fragment, bool czech, int tokenNumber);
    // The fragments that count both key and other, in byte order of their names.
    void fragmentsListed(QString key, QString other, QStringList fragments);
    // A fragment chosen in the plot.
    void fragmentChosen(QString fragment);

private:
    void buildInContext(QWidget* tab);
    void buildGoesWith(QWidget* tab);
    void buildWhere(QWidget* tab);
    // Works out the uses again at the width chosen, then fills the table.
    void refreshUses();
    // Fills the table from the uses in the order and with the variants chosen.
    void fillUses();
    void fillCooccurrences();
    void copyRows();
    void exportAs();
    void chooseUse(int row);
    void listTogether(int row);
    // The rows shown in In Context, as positions in uses.
    std::vector<std::size_t> shownUses;

    const Corpus& corpus;
    Dialogs& dialogs;
    QLineEdit* keyField = nullptr;
    QLabel* statusLine = nullptr;
    QTabWidget* tabs = nullptr;

    QComboBox* sortBy = nullptr;
    QSpinBox* contextWidth = nullptr;
    QComboBox* variants = nullptr;
    QTableWidget* useTable = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* exportButton = nullptr;

    QSpinBox* minimumTogether = nullptr;
    QTableWidget* keyTable = nullptr;

    DispersionView* plot = nullptr;
    QComboBox* addKeyChoice = nullptr;
    QPushButton* addKeyButton = nullptr;
    QPushButton* clearKeysButton = nullptr;
    QPushButton* savePlotButton = nullptr;
    QLabel* plotStatus = nullptr;

    std::string shownKey;
    std::vector<ConcordanceLine> uses;
    CooccurrenceTable cooccurrences;
};
