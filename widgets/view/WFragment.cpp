// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WFragment.h"

#include "KeyboardLinks.h"
#include "corpus/Citation.h"
#include "corpus/Fragment.h"
#include "support/support.h"

#include <QAction>
#include <QBrush>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

namespace {

// Every fragment name begins with this; a link target that does not is a key.
const std::string FragmentNamePrefix = "B_";

// Separates the footer from the references in the pane that shows them.
const char ReferencesSeparator[] = "\n------------------\n";

const QColor CommentaryColour = Qt::gray;
const QColor TextColour = Qt::black;
const QColor AnchorColour = Qt::darkRed;
const QColor PlaceholderColour = Qt::darkGreen;
// Behind highlighted words: light enough to keep every text colour readable.
const QColor HighlightColour(255, 228, 120);
// How much paler the other keys' colours grow while one key is emphasised (QColor::lighter).
const int EmphasisPaling = 125;
// How far the mouse may move between press and release of a click on a link in a
// selectable view.
const int ClickSlack = 3;

} // namespace

WFragment::WFragment(const KeyIndex& keys, QWidget* parent) : QTextEdit(parent), keyIndex(&keys) {
    setCursorWidth(0);
    setReadOnly(true);
    // Nothing is ever edited here: keeping undo steps for every rendered token costs time
    // and memory for nothing.
    document()->setUndoRedoEnabled(false);
    viewport()->installEventFilter(this);

    citeAction = new QAction(tr("Copy with Citation"), this);
    citeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    citeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(citeAction, &QAction::triggered, this, &WFragment::copyWithCitation);
    addAction(citeAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WFragment::showContextMenu);
    // Enter on a link that Tab reached does what a click on it does.
    connect(new KeyboardLinks(this), &KeyboardLinks::linkActivated, this, &WFragment::followLink);
}

WFragment::~WFragment() = default;

void WFragment::insertUtf8(const std::string& text) {
    insertPlainText(utf8ToQString(text));
}

void WFragment::setAnchor(bool on, const std::string* target) {
    QTextCharFormat format = currentCharFormat();
    format.setAnchor(on);
    const QString href = on && target ? utf8ToQString(*target) : QString();
    format.setAnchorHref(href);
    format.setToolTip(href);
    if (on) {
        QBrush brush = format.foreground();
        brush.setColor(AnchorColour);
        // A format that never had a colour holds an empty brush, which would paint nothing.
        if (brush.style() == Qt::NoBrush)
            brush.setStyle(Qt::SolidPattern);
        format.setForeground(brush);
    }
    setCurrentCharFormat(format);
}

void WFragment::appendToken(const Token& token) {
    setTextColor(token.level < LevelText ? CommentaryColour : TextColour);

    std::string keyName;
    if (const KeyEntry* entry = token.keyEntry(*keyIndex)) {
        setAnchor(true, &entry->key);
        keyName = entry->key;
    }

    // Words bound to one key are joined with "_" in the texts; a "|" inside a word stands
    // for the word's key.
    std::string text = replaceChar(ucs4ToUtf8(token.text()), '_', ' ');
    if (text.find('|') != std::string::npos)
        setTextColor(PlaceholderColour);
    text = replaceAll(text, "|", "<" + keyName + ">");
    const int start = textCursor().position();
    insertUtf8(text);
    renderedTokens.push_back(
        {token.number, token.key, start, textCursor().position(), renderingSection, renderingIndex++});
    setAnchor(false, nullptr);

    if (!equalsAscii(token.text(), "\n"))
        insertPlainText(QStringLiteral(" "));
}

void WFragment::showFragment(const Fragment& fragment, bool withRefs) {
    fragmentName = fragment.name;
    forgetRendering();
    shownFragment = &fragment;
    shownWithRefs = withRefs;
    setPlainText(QString());
    // Start from the chosen fonts alone, so that nothing of the previous content's last
    // format (a colour, a link) leaks into the new one.
    setCurrentCharFormat(fontChoices);
    // One edit for the whole fragment: the document is laid out once at the end instead of
    // after every token.
    QTextCursor edit(document());
    edit.beginEditBlock();

    appendSectionTokens(fragment.prelude, InPrelude);
    appendSectionTokens(fragment.lines, InLines);
    renderingSection = InRefs;

    setTextColor(CommentaryColour);
    insertPlainText(QStringLiteral("("));
    setAnchor(true, &fragment.name);
    insertUtf8(fragment.name);
    setAnchor(false, nullptr);
    setTextColor(CommentaryColour);
    insertPlainText(QStringLiteral(", ") + ucs4ToQString(trim(fragment.note, "()")) + QStringLiteral(")"));

    if (withRefs && !fragment.refs.empty()) {
        insertPlainText(QString::fromLatin1(ReferencesSeparator));
        appendSectionTokens(fragment.refs, InRefs);
    }

    edit.endEditBlock();
    moveCursor(QTextCursor::Start, QTextCursor::MoveAnchor);
    // Text that the owner sets directly later starts from the chosen fonts as well.
    setCurrentCharFormat(fontChoices);
}

void WFragment::appendSectionTokens(const std::vector<Token>& tokens, Section section) {
    renderingSection = section;
    renderingIndex = 0;
    for (const Token& token : tokens)
        appendToken(token);
}

void WFragment::showPlainText(const QString& text, const QColor& colour) {
    forgetRendering();
    setPlainText(QString());
    setCurrentCharFormat(fontChoices);
    setTextColor(colour);
    insertPlainText(text);
    moveCursor(QTextCursor::Start, QTextCursor::MoveAnchor);
    setCurrentCharFormat(fontChoices);
}

void WFragment::setKeyIndex(const KeyIndex& keys) {
    keyIndex = &keys;
    forgetRendering();
}

void WFragment::forgetRendering() {
    renderedTokens.clear();
    shownFragment = nullptr;
    clearHighlights();
}

QString WFragment::citation() const {
    if (!shownFragment)
        return QString();
    // Only where the reader can select: a pane's Select All still quotes the whole fragment.
    if (const std::optional<LineRange> lines = selectable ? selectedLines() : std::nullopt)
        return utf8ToQString(passageCitation(*shownFragment, *keyIndex, author, *lines));
    return utf8ToQString(citationText(*shownFragment, *keyIndex, shownWithRefs, author));
}

void WFragment::setAuthor(const std::string& name) {
    author = name;
}

int WFragment::quotableLineAt(int position, bool forward) const {
    const auto quotable = [this](const RenderedToken& token) {
        return token.section == InRefs
                   ? -1
                   : quotableLineOf(*shownFragment, token.section == InPrelude, token.index);
    };
    if (forward) {
        for (const RenderedToken& token : renderedTokens)
            if (token.end > position && token.section != InRefs)
                return quotable(token);
    } else {
        for (auto token = renderedTokens.rbegin(); token != renderedTokens.rend(); ++token)
            if (token->start < position && token->section != InRefs)
                return quotable(*token);
    }
    return -1;
}

std::optional<LineRange> WFragment::selectedLines() const {
    const QTextCursor selection = textCursor();
    if (!shownFragment || !selection.hasSelection())
        return std::nullopt;
    // The first token that ends after the selection's start and the last that starts before
    // its end: a selection that begins in the space after a word leaves that word out.
    const int first = quotableLineAt(selection.selectionStart(), true);
    const int last = quotableLineAt(selection.selectionEnd(), false);
    if (first < 0 || last < 0 || last < first)
        return std::nullopt;
    return LineRange{first, last};
}

void WFragment::setSelectable(bool on) {
    selectable = on;
    setTextInteractionFlags(on ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                               : Qt::TextSelectableByMouse);
    // A keyboard selection needs a caret to show where it goes.
    setCursorWidth(on ? 1 : 0);
}

void WFragment::addMenuAction(QAction* action) {
    menuActions.append(action);
    // Its shortcut, if any, works while the view has focus.
    addAction(action);
}

void WFragment::copyWithCitation() {
    if (shownFragment)
        QGuiApplication::clipboard()->setText(citation());
}

void WFragment::showContextMenu(const QPoint& position) {
    // The position is the viewport's; the edit's menu wants it in the scrolled document.
    const QPoint inDocument = position + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu* menu = createStandardContextMenu(inDocument);
    menu->addSeparator();
    // Over a keyword link, its concordance; Copy with Citation stays last.
    const QString key = anchorAt(position);
    if (!key.isEmpty() && keyIndex->contains(qstringToUtf8(key)))
        menu->addAction(tr("Concordance of %1").arg(key), this,
                        [this, key] { emit concordanceRequested(key); });
    citeAction->setEnabled(shownFragment != nullptr);
    menu->addAction(citeAction);
    menu->addActions(menuActions);
    menu->exec(viewport()->mapToGlobal(position));
    delete menu;
}

QTextCursor WFragment::tokenCursor(int tokenNumber) const {
    // An opening bracket and the word after it share a number: the word, rendered last, is
    // the token.
    for (auto rendered = renderedTokens.rbegin(); rendered != renderedTokens.rend(); ++rendered) {
        const RenderedToken& token = *rendered;
        if (token.number != tokenNumber)
            continue;
        QTextCursor cursor(document());
        cursor.setPosition(token.start);
        cursor.setPosition(token.end, QTextCursor::KeepAnchor);
        return cursor;
    }
    return QTextCursor();
}

void WFragment::highlightKeys(const std::set<int>& keys) {
    QList<QTextCursor> ranges;
    if (!keys.empty()) {
        for (const RenderedToken& token : renderedTokens) {
            if (token.key < 0 || token.start == token.end || keys.count(token.key) == 0)
                continue;
            QTextCursor cursor(document());
            cursor.setPosition(token.start);
            cursor.setPosition(token.end, QTextCursor::KeepAnchor);
            ranges.append(cursor);
        }
    }
    setHighlights(ranges);
}

void WFragment::setHighlights(const QList<QTextCursor>& ranges) {
    QList<ExtraSelection> selections;
    selections.reserve(ranges.size());
    for (const QTextCursor& range : ranges) {
        ExtraSelection selection;
        selection.cursor = range;
        selection.format.setBackground(HighlightColour);
        selections.append(selection);
    }
    setExtraSelections(selections);
}

void WFragment::colourKeys(const std::map<int, QColor>& colours, int emphasised) {
    QList<ExtraSelection> selections;
    if (colours.empty() && emphasised < 0) {
        setExtraSelections(selections);
        return;
    }
    for (const RenderedToken& token : renderedTokens) {
        const auto coloured = colours.find(token.key);
        const bool shown = coloured != colours.end() || token.key == emphasised;
        if (token.key < 0 || token.start == token.end || !shown)
            continue;
        ExtraSelection selection;
        selection.cursor = QTextCursor(document());
        selection.cursor.setPosition(token.start);
        selection.cursor.setPosition(token.end, QTextCursor::KeepAnchor);
        // An emphasised key without a colour is underlined only.
        if (coloured != colours.end()) {
            QColor background = coloured->second;
            if (emphasised >= 0 && token.key != emphasised)
                background = background.lighter(EmphasisPaling);
            selection.format.setBackground(background);
        }
        if (token.key == emphasised) {
            selection.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            selection.format.setUnderlineColor(Qt::black);
        }
        selections.append(selection);
    }
    setExtraSelections(selections);
}

void WFragment::clearHighlights() {
    setExtraSelections({});
}

bool WFragment::eventFilter(QObject* watched, QEvent* event) {
    if (selectable) {
        // The press selects as in any text; the release on the same link without a selection
        // is the click.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            pressedAnchor =
                press->button() == Qt::LeftButton ? anchorAt(press->position().toPoint()) : QString();
            pressedAt = press->position().toPoint();
            // A press inside the selection would start dragging it and keep it to the release,
            // so that a link there could never be clicked: on a link, the selection goes first,
            // the cursor put where the press is (at the selection's end, out of view, it would
            // scroll the link away from under the pointer).
            if (!pressedAnchor.isEmpty() && textCursor().hasSelection())
                setTextCursor(cursorForPosition(pressedAt));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            const QString anchor = pressedAnchor;
            pressedAnchor.clear();
            if (release->button() == Qt::LeftButton && !anchor.isEmpty() &&
                (release->position().toPoint() - pressedAt).manhattanLength() <= ClickSlack &&
                anchorAt(release->position().toPoint()) == anchor && !textCursor().hasSelection())
                followLink(anchor);
        }
        return QTextEdit::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            followLink(anchorAt(press->position().toPoint()));
            return true;
        }
    }
    return QTextEdit::eventFilter(watched, event);
}

void WFragment::followLink(const QString& anchor) {
    if (prefixIs(qstringToUtf8(anchor), FragmentNamePrefix))
        emit fragmentSelected(anchor);
    else
        emit keySelected(anchor);
}

void WFragment::applyToWholeDocument(const QTextCharFormat& change) {
    fontChoices.merge(change);
    QTextCursor whole = textCursor();
    whole.select(QTextCursor::Document);
    whole.mergeCharFormat(change);
    mergeCurrentCharFormat(change);
}

void WFragment::textFamily(QString family) {
    QTextCharFormat change;
    change.setFontFamilies({family});
    applyToWholeDocument(change);
}

void WFragment::textSize(QString size) {
    const qreal points = size.toDouble();
    if (points > 0) {
        QTextCharFormat change;
        change.setFontPointSize(points);
        applyToWholeDocument(change);
    }
}

void WFragment::textBold(bool on) {
    QTextCharFormat change;
    change.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyToWholeDocument(change);
}
