#pragma once

// The read-only rich-text view of one fragment: renders a fragment with its keys as links
// and reports left clicks on links as keySelected or fragmentSelected.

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
    const KeyIndex& keyIndex;
};
