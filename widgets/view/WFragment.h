// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The read-only rich-text view of one fragment: renders a fragment with its keys as links
// and reports left clicks on links as keySelected or fragmentSelected. Tab and Shift+Tab reach
// the links one by one and Enter follows the one reached as a click would (view/KeyboardLinks.h). Its context
// menu, and Ctrl+Shift+C while it has focus, copy the fragment shown as a quotation (citation()); over a
// keyword link the menu also asks for the key's concordance (concordanceRequested).
//
// The font family, size and weight chosen through the slots apply to the whole document and
// stay in force for everything rendered into the widget later.
//
// A selectable view lets the reader select text with the mouse and the keyboard: a link then
// counts as clicked when the button goes up where it went down without a selection. With text
// selected, the quotation covers the lines the selection touches.

#include <QList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Fragment;
struct LineRange;
struct Token;
class KeyIndex;
class QAction;

class WFragment final : public QTextEdit {
    Q_OBJECT
public:
    // keys resolves the key of each rendered token; it must outlive the widget.
    WFragment(const KeyIndex& keys, QWidget* parent);
    ~WFragment() override;

    // Name of the fragment rendered last; empty before the first render.
    std::string fragmentName;

    // Replaces the content with the rendering of fragment; withRefs adds its references.
    void showFragment(const Fragment& fragment, bool withRefs);
    // Appends one token at the cursor with its colour, anchor and trailing space.
    void appendToken(const Token& token);
    // Switches the current character format into anchor mode with target, or out of it.
    void setAnchor(bool on, const std::string* target);

    // Replaces the content with text, as plain text in colour and the chosen fonts. The
    // widget then shows no fragment, though fragmentName keeps naming the one rendered last.
    void showPlainText(const QString& text, const QColor& colour);

    // Highlights: a background behind ranges of the rendered text, drawn as the edit's extra
    // selections so that the document itself never changes. Every render and every
    // showPlainText clears them.
    //
    // Highlights every rendered word whose key index is in keys; an empty set clears them.
    void highlightKeys(const std::set<int>& keys);
    // Replaces the highlights with these ranges.
    void setHighlights(const QList<QTextCursor>& ranges);
    void clearHighlights();
    // Selects the rendered text of the token numbered tokenNumber in the fragment shown
    // last, without its trailing space (of a word after an opening bracket, which shares the
    // bracket's number, the word); a null cursor when no such token was rendered.
    QTextCursor tokenCursor(int tokenNumber) const;

    // The fragment shown, as a quotation with its author, name and note (and its references
    // when they are shown), or in a selectable view of the lines the selection touches; empty
    // when no fragment is shown.
    QString citation() const;
    // The author named on the first line of a quotation; none at first.
    void setAuthor(const std::string& name);
    // The fragment shown last, or null while none is shown.
    const Fragment* fragmentShown() const { return shownFragment; }
    // The quotable lines (corpus/Citation.h) the selection touches; none without a selection
    // or a fragment shown.
    std::optional<LineRange> selectedLines() const;

    // Lets the reader select text (see above); off at first.
    void setSelectable(bool on);
    // Adds action to the context menu, after "Copy with Citation".
    void addMenuAction(QAction* action);

    // Replaces the highlights with a background of its colour behind every rendered word of
    // each key in colours; the words of emphasised (a key index, or -1) are underlined too,
    // coloured or not, and the other colours paler.
    void colourKeys(const std::map<int, QColor>& colours, int emphasised);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void keySelected(QString key);
    void fragmentSelected(QString name);
    // "Concordance of KEY" was chosen in the context menu of a keyword link.
    void concordanceRequested(QString key);

public slots:
    void textFamily(QString family);
    void textSize(QString size);
    void textBold(bool on);
    // Puts citation() on the clipboard as plain text.
    void copyWithCitation();

private:
    // Reports a link followed: a fragment name as fragmentSelected, anything else as keySelected.
    void followLink(const QString& anchor);
    // Merges change into the whole document, into the format of text inserted next and into
    // the font choices that every later render starts from.
    void applyToWholeDocument(const QTextCharFormat& change);
    void insertUtf8(const std::string& text);

    // Where appendToken put a token's text in the document.
    struct RenderedToken {
        int number;
        int key;
        int start;
        int end;
        // Its section (prelude, lines or references) and its index there.
        int section;
        std::size_t index;
    };
    // The section of the tokens appendToken renders next.
    enum Section { InPrelude, InLines, InRefs };
    int renderingSection = InRefs;
    std::size_t renderingIndex = 0;
    void appendSectionTokens(const std::vector<Token>& tokens, Section section);
    // The quotable line of the rendered token that covers document position, looking forward
    // (or back) from it to the nearest token of the prelude or the lines; -1 when none.
    int quotableLineAt(int position, bool forward) const;
    void forgetRendering();
    // The edit's own context menu with "Copy with Citation" added.
    void showContextMenu(const QPoint& position);

    const KeyIndex& keyIndex;
    // The tokens of the fragment shown, in document order.
    std::vector<RenderedToken> renderedTokens;
    // The fragment shown and whether with its references; null while none is.
    const Fragment* shownFragment = nullptr;
    bool shownWithRefs = false;
    // "Copy with Citation", also reached by its shortcut while the view has focus.
    QAction* citeAction = nullptr;
    // Only the font properties chosen through the slots; the format each render starts with.
    QTextCharFormat fontChoices;
    std::string author;
    bool selectable = false;
    // The link under the press that may become a click in a selectable view.
    QString pressedAnchor;
    QPoint pressedAt;
    QList<QAction*> menuActions;
};
