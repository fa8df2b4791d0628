// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison window: up to four fragments side by side, each in a column (see
// ComparisonColumn) that shares the window's width, and under them a legend of the keys the
// shown fragments have in common (corpus/KeysInCommon.h).
//
// Each key in common, in the legend's order, takes the next colour of a palette that readers
// with the common colour-vision deficiencies can tell apart; its words carry that colour as a
// background in every column and both languages. Keys beyond the palette are listed without
// colour. Hovering a legend row emphasises its words; unchecking it takes its colour away. The
// colours are worked out again whenever a column comes or goes.
//
// The window is made when first asked for and costs nothing before.

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <vector>

class ComparisonColumn;
class Corpus;
class QHBoxLayout;
class QTreeWidget;
class QTreeWidgetItem;

class ComparisonWindow final : public QMainWindow {
    Q_OBJECT
public:
    static const int MostColumns = 4;

    // corpus must outlive the window; author is the name quotations begin with.
    ComparisonWindow(const Corpus& corpus, const std::string& author, QWidget* parent);
    ~ComparisonWindow() override;

    // Adds a column for the fragment name at the right. Adds nothing, and says why in the
    // status line, when the name is unknown, the fragment is shown already or four are.
    bool addFragment(const std::string& name);
    // The fragments shown, left to right.
    QStringList shownNames() const;
    std::vector<ComparisonColumn*> shownColumns() const { return columns; }
    void removeColumn(int position);
    // Swaps the column at position with its neighbour (by -1 or +1).
    void moveColumn(int position, int step);

    // The palette the keys in common are coloured from, in the order they are handed out.
    static std::vector<QColor> palette();

public slots:
    // The fonts of the texts, for every column now and later.
    void textFamily(QString family);
    void textSize(QString size);
    void textBold(bool on);

signals:
    // A key link was clicked in a column.
    void keySelected(QString key);
    // Ctrl+D in this window: the reader asks to add the fragment the main window shows.
    void addRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Works the keys in common, the legend, the colours, the title and the buttons out again.
    void refresh();
    void applyColours();
    void showKeyEmphasised(int key);

    const Corpus& corpus;
    const std::string author;
    QWidget* columnArea = nullptr;
    QHBoxLayout* columnLayout = nullptr;
    QTreeWidget* legend = nullptr;
    std::vector<ComparisonColumn*> columns;
    // Key index -> colour, for the keys in common that have one.
    std::map<int, QColor> keyColours;
    // Keys the reader unchecked; they stay unchecked while the window lives.
    std::set<int> unchecked;
    int emphasisedKey = -1;
    QString fontFamily;
    QString fontSize;
    bool fontBold = false;
    bool fontBoldChosen = false;
};
