#pragma once

// The read-only rich-text view of one fragment: renders a fragment with its keys as links
// and reports left clicks on links as keySelected or fragmentSelected. Its context menu, and
// Ctrl+Shift+C while it has focus, copy the fragment shown as a quotation (citation()); over a
// keyword link the menu also asks for the key's concordance (concordanceRequested).
//
// The font family, size and weight chosen through the slots apply to the whole document and
// stay in force for everything rendered into the widget later.

#include <QList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <set>
#include <string>
#include <vector>

struct Fragment;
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

    // The fragment shown, as a quotation with its name and note (and its references when
    // they are shown); empty when no fragment is shown.
    QString citation() const;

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
    };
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
};
