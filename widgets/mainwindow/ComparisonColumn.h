// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One column of the comparison window: a header with the author, the fragment's name and note,
// buttons that move the column left or right or close it, and the fragment's Greek text above
// its Czech translation, with a splitter between them.
//
// Both texts can be selected; Copy with Citation quotes the lines the selection touches and
// "Copy Both Languages" the Greek and the Czech lines with the same labels. Key links report
// keySelected.

#include <QWidget>

#include <map>
#include <string>

class Corpus;
class QLabel;
class QSplitter;
class QToolButton;
struct Fragment;
class WFragment;

class ComparisonColumn final : public QWidget {
    Q_OBJECT
public:
    // corpus and greek (a fragment of it) must outlive the column.
    ComparisonColumn(const Corpus& corpus, const Fragment& greek, const std::string& author, QWidget* parent);

    const std::string& fragmentName() const;
    const Fragment& greekFragment() const { return greek; }
    // Renders both texts; fonts chosen before go in first, so that they are laid out once.
    void showTexts();
    WFragment* greekView() const { return greekText; }
    WFragment* czechView() const { return czechText; }

    // What Copy Both Languages puts on the clipboard for the selection in view (either text).
    QString bothLanguages(const WFragment& view) const;

    // Only the first column can go no further left, only the last no further right.
    void setMovable(bool left, bool right);

    // Colours every word of a key in colours, in both texts; see WFragment::colourKeys.
    void colourKeys(const std::map<int, QColor>& colours, int emphasised);

signals:
    void keySelected(QString key);
    void moveLeftRequested();
    void moveRightRequested();
    void closeRequested();

public slots:
    void textFamily(QString family);
    void textSize(QString size);
    void textBold(bool on);

private:
    const Corpus& corpus;
    const Fragment& greek;
    const Fragment* czech;
    const std::string author;
    QLabel* header = nullptr;
    QToolButton* buttonLeft = nullptr;
    QToolButton* buttonRight = nullptr;
    QSplitter* texts = nullptr;
    WFragment* greekText = nullptr;
    WFragment* czechText = nullptr;
};
