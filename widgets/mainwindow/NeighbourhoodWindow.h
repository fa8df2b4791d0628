// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The non-modal window with the picture of one fragment's neighbourhood: a minimum weight that
// thins a dense neighbourhood, a check box for the links among the neighbours, an explanation
// of the hovered neighbour or link, a Back button over the fragments it has shown, and
// "Save Picture…" (SVG or PNG by the file's extension, the PNG at 1, 2 or 4 times the screen's
// scale; replaced only once complete).
//
// Beside the picture: the neighbours ranked by weight (then name) with their shared keys, and
// the keys of the corpus, the most widely used first, each with a check box: an unchecked key
// counts for nothing in the picture, the ranking and the explanations, and the heading says how
// many are left out. Ctrl+wheel, Ctrl++ and Ctrl+- zoom the picture, Ctrl+0 fits it; it fits
// again whenever the minimum weight or the keys change it.
//
// Clicking a neighbour, or choosing its row in the ranking, shows its neighbourhood and reports
// it through fragmentSelected, so that the main window can select it; showFragment is how the
// window follows the main window.

#include <QList>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class Corpus;
class Dialogs;
class NeighbourhoodView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QSpinBox;
class QTableView;
class RankingModel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class NeighbourhoodWindow final : public QWidget {
    Q_OBJECT
public:
    // corpus must outlive the window, and so must dialogs, which asks for the picture's file.
    NeighbourhoodWindow(const Corpus& corpus, Dialogs& dialogs, QWidget* parent);
    ~NeighbourhoodWindow() override;

    // Shows the neighbourhood of name and appends it to the fragments Back returns through;
    // the fragment already shown is left as it is.
    void showFragment(const std::string& name);
    const std::string& fragmentName() const;
    // Takes over what Back returns through in old, a window on texts read before, as far as
    // its fragments are still in these texts, and old's minimum weight and links among
    // neighbours; shows nothing until showFragment.
    void continueFrom(const NeighbourhoodWindow& old);

    // Writes the picture to path as SVG or PNG by its extension; returns an empty string or
    // the reason of the failure.
    QString savePicture(const QString& path);

signals:
    void fragmentSelected(QString name);
    // "Add to Comparison" on a fragment of the picture.
    void comparisonRequested(QString name);
    // The keys the shown fragment shares with the hovered neighbour or link; empty when none is.
    void sharedKeysHovered(QList<int> keys);

private slots:
    void back();
    void redraw();
    void savePictureAs();
    void showExplanation(const QString& explanation);
    void keyChecked(QTreeWidgetItem* item);
    void chooseRanked(int row);

private:
    void draw(const std::string& name);
    void fillKeys(const Corpus& corpus);
    // The ranking of the neighbours drawn.
    void fillRanking();
    // The fragment and its neighbour counts above the picture; clears the explanation.
    void showHeading();

    const Corpus& texts;
    Dialogs& dialogs;
    NeighbourhoodView* view = nullptr;
    QToolButton* buttonBack = nullptr;
    QLabel* heading = nullptr;
    QSpinBox* minimumWeight = nullptr;
    QCheckBox* amongNeighbours = nullptr;
    QComboBox* pngScale = nullptr;
    QPushButton* buttonSave = nullptr;
    QTableView* ranking = nullptr;
    RankingModel* ranked = nullptr;
    QTreeWidget* keys = nullptr;
    QPlainTextEdit* explanation = nullptr;
    // The fragments shown, the current one last.
    std::vector<std::string> history;
};
