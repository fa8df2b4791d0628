// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComparisonColumn.h"

#include "corpus/Citation.h"
#include "corpus/Fragment.h"
#include "view/WFragment.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// Shows a Greek fragment above the Czech fragment of the same name, which is looked up once, at
// construction, and stays null when there is none. The constructor builds and wires the widgets,
// and showTexts then fills the two views. The buttons only emit signals; moving or removing the
// column is left to whoever receives them. For copying, a selection in either view becomes a range
// of Greek lines, from which the bilingual citation is made. The fragments are held by reference
// and pointer into the corpus, while the author's name is copied.
const QColor MessageColour = Qt::gray;

// The lines of to whose labels are those of range in from; the whole of to when none match.
LineRange sameLabels(const Fragment& from, LineRange range, const Fragment& to) {
    // Line numbers can differ between the two texts, so lines are matched by label. Both ends of
    // the range are included.
    std::set<std::string> labels;
    for (int line = range.first; line <= range.last; ++line)
        labels.insert(quotableLineLabel(from, line));
    std::optional<LineRange> found;
    for (int line = 0; line < quotableLineCount(to); ++line)
        if (labels.count(quotableLineLabel(to, line)) != 0) {
            if (!found)
                found = LineRange{line, line};
            // Moves on with each match, so the result runs from the first matching line to the
            // last and takes in unmatched lines between them: matches at 2 and 4 give 2 to 4.
            found->last = line;
        }
    // A fragment without lines gives 0 to -1, an empty range.
    return found ? *found : LineRange{0, quotableLineCount(to) - 1};
}

// The Czech fragment named name, or null; a fragment without a translation is no error here.
const Fragment* translationOf(const Corpus& corpus, const std::string& name) {
    const auto found = std::find_if(corpus.czech.begin(), corpus.czech.end(),
                                    [&](const Fragment& fragment) { return fragment.name == name; });
    // Points into the corpus's own Czech fragments, so it holds only as long as they stay where
    // they are.
    return found == corpus.czech.end() ? nullptr : &*found;
}

} // namespace

ComparisonColumn::ComparisonColumn(const Corpus& shownCorpus, const Fragment& greekFragment,
                                   const std::string& authorName, QWidget* parent)
    : QWidget(parent), corpus(shownCorpus), greek(greekFragment),
      czech(translationOf(shownCorpus, greekFragment.name)), author(authorName) {
    setObjectName(QStringLiteral("comparisonColumn"));
    header = new QLabel(this);
    header->setObjectName(QStringLiteral("columnHeader"));
    header->setWordWrap(true);
    QString heading = utf8ToQString(author + ", " + greek.name);
    const QString note = ucs4ToQString(trim(greek.note, "()"));
    // The heading supplies the parentheses itself, so a note that comes out empty must not leave a
    // bare pair behind.
    if (!note.isEmpty())
        heading += QStringLiteral(" (") + note + QStringLiteral(")");
    header->setText(heading);

    const auto makeButton = [this](const QString& text, const QString& tip, const char* name) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(tip);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        return button;
    };
    buttonLeft = makeButton(QStringLiteral("\u25c0"), tr("Move Left"), "buttonLeft");
    buttonRight = makeButton(QStringLiteral("\u25b6"), tr("Move Right"), "buttonRight");
    // Not kept as a member, since nothing changes it after construction; the column owns it as its
    // parent.
    auto* buttonClose = makeButton(QStringLiteral("\u2715"), tr("Close"), "buttonClose");
    connect(buttonLeft, &QToolButton::clicked, this, &ComparisonColumn::moveLeftRequested);
    connect(buttonRight, &QToolButton::clicked, this, &ComparisonColumn::moveRightRequested);
    connect(buttonClose, &QToolButton::clicked, this, &ComparisonColumn::closeRequested);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the header the spare width and keeps the buttons at the right edge.
    top->addWidget(header, 1);
    top->addWidget(buttonLeft);
    top->addWidget(buttonRight);
    top->addWidget(buttonClose);

    texts = new QSplitter(Qt::Vertical, this);
    greekText = new WFragment(corpus.keyIndex, texts);
    czechText = new WFragment(corpus.keyIndex, texts);
    greekText->setObjectName(QStringLiteral("columnGreek"));
    czechText->setObjectName(QStringLiteral("columnCzech"));
    for (WFragment* view : {greekText, czechText}) {
        view->setAuthor(author);
        view->setSelectable(true);
        connect(view, &WFragment::keySelected, this, &ComparisonColumn::keySelected);
        auto* both = new QAction(tr("Copy Both Languages"), view);
        // Each view has its own action, which captures that view, so the copy follows the
        // selection in the text whose menu was used. With no fragment shown the clipboard keeps
        // its content.
        connect(both, &QAction::triggered, this, [this, view] {
            if (view->fragmentShown())
                QGuiApplication::clipboard()->setText(bothLanguages(*view));
        });
        view->addMenuAction(both);
        texts->addWidget(view);
    }
    // Keeps the reader from dragging either text down to nothing.
    texts->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(texts, 1);

    // What a screen reader reads out: the buttons by what they do, not by their symbols.
    const QString shown = utf8ToQString(greek.name);
    buttonLeft->setAccessibleName(tr("Move %1 left").arg(shown));
    buttonRight->setAccessibleName(tr("Move %1 right").arg(shown));
    buttonClose->setAccessibleName(tr("Close %1").arg(shown));
    greekText->setAccessibleName(tr("Greek text of %1").arg(shown));
    czechText->setAccessibleName(tr("Czech translation of %1").arg(shown));
}

const std::string& ComparisonColumn::fragmentName() const {
    return greek.name;
}

void ComparisonColumn::showTexts() {
    greekText->showFragment(greek, false);
    // The missing translation is named in the Czech view itself, in grey, so the pane is not left
    // blank.
    if (czech)
        czechText->showFragment(*czech, false);
    else
        czechText->showPlainText(tr("No translation of %1.").arg(utf8ToQString(greek.name)), MessageColour);
}

QString ComparisonColumn::bothLanguages(const WFragment& view) const {
    const int lines = quotableLineCount(greek);
    // Without a selection the whole fragment is quoted: 12 lines give the range 0 to 11.
    LineRange range{0, lines - 1};
    if (const std::optional<LineRange> selected = view.selectedLines())
        range = &view == czechText && czech ? sameLabels(*czech, *selected, greek) : *selected;
    return utf8ToQString(bilingualCitation(greek, czech, corpus.keyIndex, author, range));
}

void ComparisonColumn::setMovable(bool left, bool right) {
    buttonLeft->setEnabled(left);
    buttonRight->setEnabled(right);
}

void ComparisonColumn::colourKeys(const std::map<int, QColor>& colours, int emphasised) {
    greekText->colourKeys(colours, emphasised);
    // Without a translation the Czech view holds just the message, which has no keys to colour.
    if (czech)
        czechText->colourKeys(colours, emphasised);
}

void ComparisonColumn::textFamily(QString family) {
    // Both views get the font even without a translation, so the message matches the Greek text
    // above it. The same goes for size and weight.
    greekText->textFamily(family);
    czechText->textFamily(family);
}

void ComparisonColumn::textSize(QString size) {
    greekText->textSize(size);
    czechText->textSize(size);
}

void ComparisonColumn::textBold(bool on) {
    greekText->textBold(on);
    czechText->textBold(on);
}
