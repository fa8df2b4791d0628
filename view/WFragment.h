#pragma once

// The read-only rich-text view of one fragment: renders a fragment with its keys as links
// and reports left clicks on links as keySelected or fragmentSelected.
//
// The font family, size and weight chosen through the slots apply to the whole document and
// stay in force for everything rendered into the widget later.

#include <QTextCharFormat>
#include <QTextEdit>

#include <string>

struct Fragment;
struct Token;
class KeyIndex;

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

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void keySelected(QString key);
    void fragmentSelected(QString name);

public slots:
    void textFamily(QString family);
    void textSize(QString size);
    void textBold(bool on);

private:
    // Merges change into the whole document, into the format of text inserted next and into
    // the font choices that every later render starts from.
    void applyToWholeDocument(const QTextCharFormat& change);
    void insertUtf8(const std::string& text);

    const KeyIndex& keyIndex;
    // Only the font properties chosen through the slots; the format each render starts with.
    QTextCharFormat fontChoices;
};
