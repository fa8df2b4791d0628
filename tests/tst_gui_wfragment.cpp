// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fragment view: rendering fragments into rich text with links, the font slots over the
// whole document, and left presses on links turned into keySelected / fragmentSelected.

#include "corpus/Fragment.h"
#include "testsupport.h"
#include "view/WFragment.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <memory>

namespace {

// B_7: prelude, a paragraph break, commentary in brackets and a keyed reference.
// B_8: joined words, "|" placeholders with and without a key, a marked word, a note wrapped
// in two pairs of parentheses. B_9: empty note and no references.
const QByteArray FixtureText = "---Frag: B_7\n"
                               "Note: (Editor II)\n"
                               "---prelude:\n"
                               "0\tapud nemo{nemo}\n"
                               "---lines:\n"
                               "1\tmalo vorta,{vortos} selin{selis}\n"
                               "1\t\n"
                               "2\t[pera mon{mona} tuli].\n"
                               "---refs:\n"
                               "1\tAuthor, Book III, 4 ver{vera}\n"
                               "---\n"
                               "---Frag: B_8\n"
                               "Note: ((doubly wrapped))\n"
                               "---lines:\n"
                               "1\tmora_tu{morat} |{morat}| marked| a|b plain\n"
                               "---refs:\n"
                               "---\n"
                               "---Frag: B_9\n"
                               "Note: \n"
                               "---lines:\n"
                               "1\tsoli\n"
                               "---refs:\n"
                               "---\n";

const QString UnknownFamily = QStringLiteral("No Such Family");

QString colourName(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush)
        return QStringLiteral("none");
    const std::pair<Qt::GlobalColor, const char*> names[] = {
        {Qt::gray, "gray"}, {Qt::black, "black"}, {Qt::darkRed, "darkRed"}, {Qt::darkGreen, "darkGreen"}};
    for (const auto& [colour, name] : names)
        if (brush.color() == QColor(colour))
            return QString::fromLatin1(name);
    return brush.color().name();
}

// Draws the document run by run as "{text}colour", with ">href" for a link and "?tip" when
// the tool tip is not the link's target; a block break is drawn as a line feed. Adjacent runs
// that draw alike are joined: only what the reader sees and can click counts.
QString drawRuns(const QTextDocument& document) {
    QString drawing;
    QString text;
    QString style;
    const auto flush = [&] {
        if (!text.isEmpty())
            drawing += QLatin1Char('{') + text + QLatin1Char('}') + style;
        text.clear();
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            flush();
            drawing += QLatin1Char('\n');
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            QString runStyle = colourName(format.foreground());
            const QString target = format.isAnchor() ? format.anchorHref() : QString();
            if (!target.isEmpty())
                runStyle += QLatin1Char('>') + target;
            if (format.toolTip() != target)
                runStyle += QLatin1Char('?') + format.toolTip();
            if (runStyle != style) {
                flush();
                style = runStyle;
            }
            text += it.fragment().text();
        }
    }
    flush();
    return drawing;
}

// Calls check with the character format of every run of the document.
template <typename Check> void forEachRun(const QTextDocument& document, Check check) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            check(it.fragment().charFormat());
}

// The centre of the first character after the first occurrence of text (a character inside
// it, so that a press there hits the run), in viewport coordinates from the document layout.
QPoint pointInside(const WFragment& view, const QString& text) {
    const QTextCursor found = view.document()->find(text);
    if (found.isNull())
        return QPoint(-1, -1);
    QTextCursor cursor(view.document());
    cursor.setPosition(found.selectionStart() + 1);
    const QRect before = view.cursorRect(cursor);
    cursor.setPosition(found.selectionStart() + 2);
    const QRect after = view.cursorRect(cursor);
    return QPoint((before.center().x() + after.center().x()) / 2, before.center().y());
}

// Counts the presses that reach it. Placed behind the view's own filter, it sees only the
// presses that the view lets through to the edit.
class PressRecorder final : public QObject {
public:
    explicit PressRecorder(WFragment& view) {
        QWidget* viewport = view.viewport();
        viewport->installEventFilter(this);
        // The filter installed last runs first: put the view's own in front again.
        viewport->removeEventFilter(&view);
        viewport->installEventFilter(&view);
    }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

} // namespace

class TestWFragment : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void freshWidget();
    void rendering_data();
    void rendering();
    void renderingReplacesContent();
    void anchorWithoutColourIsDarkRed();
    void fontSlotsApplyToWholeDocument();
    void fontChoicesStayForLaterContent();
    void textSize_data();
    void textSize();
    void leftPress_data();
    void leftPress();
    void rightPressPassesThrough();
    void tokenCursor_data();
    void tokenCursor();
    void highlightsLeaveDocumentAlone();
    void copyWithCitation_data();
    void copyWithCitation();
    void citationNeedsAFragment();
    void selectionQuotedWhereSelectable();
    void selectableClickInsideSelection_data();
    void selectableClickInsideSelection();

private:
    const Fragment& fragment(const char* name) const { return *corpus.fragment(false, name); }
    // A shown view of the size of a fragment window.
    std::unique_ptr<WFragment> makeShownView() const;

    Corpus corpus;
};

void TestWFragment::initTestCase() {
    CorpusBuilder fixture(FixtureText, QByteArray());
    QVERIFY(fixture.load(corpus));
    QCOMPARE(corpus.greek.size(), std::size_t(3));
}

std::unique_ptr<WFragment> TestWFragment::makeShownView() const {
    auto view = std::make_unique<WFragment>(corpus.keyIndex, nullptr);
    view->resize(500, 400);
    view->show();
    return view;
}

void TestWFragment::freshWidget() {
    WFragment view(corpus.keyIndex, nullptr);
    QCOMPARE(view.metaObject()->className(), "WFragment");
    QVERIFY(view.fragmentName.empty());
    QVERIFY(view.isReadOnly());
    QCOMPARE(view.cursorWidth(), 0);
    QVERIFY(view.toPlainText().isEmpty());
}

void TestWFragment::rendering_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withRefs");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("runs");

    const QString b7Plain =
        QStringLiteral("apud nemo \nmalo vorta, selin \n\n[ pera mon tuli ] . \n(B_7, Editor II)");
    const QString b7Runs =
        QStringLiteral("{apud }gray{nemo}darkRed>nemo{ }darkRed\n"
                       "{malo }black{vorta,}darkRed>vortos{ }darkRed{selin}darkRed>selis{ }darkRed\n"
                       "\n"
                       "{[ pera }gray{mon}darkRed>mona{ }darkRed{tuli ] }gray{. }black\n"
                       "{(}gray{B_7}darkRed>B_7{, Editor II)}gray");
    QTest::newRow("B_7 prelude, paragraph break, brackets, footer; refs off")
        << "B_7" << false << b7Plain << b7Runs;
    QTest::newRow("B_7 refs on: 18 hyphens, then keyed references")
        << "B_7" << true << b7Plain + QStringLiteral("\n------------------\nAuthor, Book III, 4 ver \n")
        << b7Runs + QStringLiteral("\n{------------------}gray\n"
                                   "{Author, Book III, 4 }gray{ver}darkRed>vera{ }darkRed\n");
    QTest::newRow("B_8 mora_tu{morat} |{morat}| marked| a|b, note ((..))")
        << "B_8" << false << QStringLiteral("mora tu <morat> marked a<>b plain \n(B_8, doubly wrapped)")
        << QStringLiteral("{mora tu}darkRed>morat{ }darkRed{<morat>}darkGreen>morat{ }darkGreen"
                          "{marked }gray{a<>b }darkGreen{plain }black\n"
                          "{(}gray{B_8}darkRed>B_8{, doubly wrapped)}gray");
    QTest::newRow("B_9 empty note; refs on but none: nothing after the footer")
        << "B_9" << true << QStringLiteral("soli \n(B_9, )")
        << QStringLiteral("{soli }black\n{(}gray{B_9}darkRed>B_9{, )}gray");
}

void TestWFragment::rendering() {
    QFETCH(QString, name);
    QFETCH(bool, withRefs);
    QFETCH(QString, plain);
    QFETCH(QString, runs);

    WFragment view(corpus.keyIndex, nullptr);
    view.showFragment(fragment(qPrintable(name)), withRefs);

    QCOMPARE(view.toPlainText(), plain);
    QCOMPARE(drawRuns(*view.document()), runs);
    QCOMPARE(utf8ToQString(view.fragmentName), name);
    QCOMPARE(view.textCursor().position(), 0);
    QVERIFY(!view.textCursor().hasSelection());
}

// B_8 begins with a link: nothing of its formats may leak into the fragment shown after it,
// wherever its cursor stands.
void TestWFragment::renderingReplacesContent() {
    WFragment view(corpus.keyIndex, nullptr);
    view.showFragment(fragment("B_7"), true);
    const QString first = view.toHtml();

    view.showFragment(fragment("B_8"), false);
    QCOMPARE(view.fragmentName, std::string("B_8"));
    // A double click, which the view lets through, leaves the cursor inside a link.
    QTextCursor insideLink = view.textCursor();
    insideLink.setPosition(2);
    view.setTextCursor(insideLink);

    view.showFragment(fragment("B_7"), true);
    QCOMPARE(view.toHtml(), first);
    QCOMPARE(view.fragmentName, std::string("B_7"));
}

// An anchor switched on before any colour was chosen must still be painted dark red, not
// with an empty brush that paints in the palette's colour.
void TestWFragment::anchorWithoutColourIsDarkRed() {
    WFragment view(corpus.keyIndex, nullptr);
    const std::string target = "vortos";
    view.setAnchor(true, &target);
    view.insertPlainText(QStringLiteral("vorta"));
    view.setAnchor(false, nullptr);
    view.insertPlainText(QStringLiteral(" after"));
    QCOMPARE(drawRuns(*view.document()), QStringLiteral("{vorta}darkRed>vortos{ after}darkRed"));
}

void TestWFragment::fontSlotsApplyToWholeDocument() {
    WFragment view(corpus.keyIndex, nullptr);
    view.showFragment(fragment("B_7"), true);
    const QString runs = drawRuns(*view.document());
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(5);
    view.setTextCursor(cursor);

    view.textFamily(UnknownFamily);
    view.textSize(QStringLiteral("17.5"));
    view.textBold(true);
    forEachRun(*view.document(), [](const QTextCharFormat& format) {
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{UnknownFamily});
        QCOMPARE(format.fontPointSize(), 17.5);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
    });
    QCOMPARE(drawRuns(*view.document()), runs);
    QCOMPARE(view.textCursor().position(), 5);

    view.textBold(false);
    forEachRun(*view.document(), [](const QTextCharFormat& format) {
        QCOMPARE(format.fontWeight(), int(QFont::Normal));
        QCOMPARE(format.fontPointSize(), 17.5);
    });
    QCOMPARE(drawRuns(*view.document()), runs);
}

// Clearing the document for the next fragment must not drop the chosen fonts, whether they
// were chosen before the first fragment or after; text that the owner sets directly keeps
// them too and does not inherit a link from the first word of the fragment before it.
void TestWFragment::fontChoicesStayForLaterContent() {
    WFragment view(corpus.keyIndex, nullptr);
    view.textSize(QStringLiteral("20"));
    view.showFragment(fragment("B_8"), false);
    view.textFamily(UnknownFamily);
    view.textBold(true);

    for (const char* name : {"B_7", "B_9"}) {
        view.showFragment(fragment(name), true);
        forEachRun(*view.document(), [](const QTextCharFormat& format) {
            QCOMPARE(format.fontFamilies().toStringList(), QStringList{UnknownFamily});
            QCOMPARE(format.fontPointSize(), 20.0);
            QCOMPARE(format.fontWeight(), int(QFont::Bold));
        });
    }

    view.showFragment(fragment("B_8"), false); // begins with a link
    view.textSize(QStringLiteral("22"));
    view.setPlainText(QStringLiteral("configuration text"));
    QCOMPARE(drawRuns(*view.document()), QStringLiteral("{configuration text}none"));
    forEachRun(*view.document(), [](const QTextCharFormat& format) {
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{UnknownFamily});
        QCOMPARE(format.fontPointSize(), 22.0);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
    });
}

void TestWFragment::textSize_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("expected");

    QTest::newRow("12.5 sets 12.5") << "12.5" << 12.5;
    QTest::newRow("0 ignored") << "0" << 9.0;
    QTest::newRow("-3 ignored") << "-3" << 9.0;
    QTest::newRow("abc ignored") << "abc" << 9.0;
    QTest::newRow("empty ignored") << "" << 9.0;
    QTest::newRow("12pt is not a number, ignored") << "12pt" << 9.0;
}

void TestWFragment::textSize() {
    QFETCH(QString, size);
    QFETCH(double, expected);

    WFragment view(corpus.keyIndex, nullptr);
    view.showFragment(fragment("B_8"), false);
    view.textSize(QStringLiteral("9"));
    view.textSize(size);
    forEachRun(*view.document(),
               [&](const QTextCharFormat& format) { QCOMPARE(format.fontPointSize(), expected); });

    view.showFragment(fragment("B_9"), false);
    forEachRun(*view.document(),
               [&](const QTextCharFormat& format) { QCOMPARE(format.fontPointSize(), expected); });
}

void TestWFragment::leftPress_data() {
    QTest::addColumn<QString>("pressedText"); // empty: below the text
    QTest::addColumn<QString>("key");         // expected keySelected argument; null: none
    QTest::addColumn<QString>("name");        // expected fragmentSelected argument; null: none

    QTest::newRow("on the key link mon") << "mon"
                                         << "mona" << QString();
    QTest::newRow("on the reference link ver") << "ver"
                                               << "vera" << QString();
    QTest::newRow("on the footer name B_7") << "B_7" << QString() << "B_7";
    QTest::newRow("on plain text malo: empty key") << "malo"
                                                   << "" << QString();
    QTest::newRow("on the separator: empty key") << "---"
                                                 << "" << QString();
    QTest::newRow("below the text: empty key") << QString() << "" << QString();
}

void TestWFragment::leftPress() {
    QFETCH(QString, pressedText);
    QFETCH(QString, key);
    QFETCH(QString, name);

    const auto view = makeShownView();
    view->showFragment(fragment("B_7"), true);
    PressRecorder recorder(*view);
    QSignalSpy keys(view.get(), &WFragment::keySelected);
    QSignalSpy names(view.get(), &WFragment::fragmentSelected);

    const QPoint point =
        pressedText.isEmpty() ? QPoint(20, view->viewport()->height() - 10) : pointInside(*view, pressedText);
    QVERIFY(view->viewport()->rect().contains(point));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);

    QCOMPARE(keys.size(), key.isNull() ? 0 : 1);
    if (!key.isNull())
        QCOMPARE(keys.at(0).at(0).toString(), key);
    QCOMPARE(names.size(), name.isNull() ? 0 : 1);
    if (!name.isNull())
        QCOMPARE(names.at(0).at(0).toString(), name);
    QCOMPARE(recorder.presses, 0);
}

void TestWFragment::rightPressPassesThrough() {
    const auto view = makeShownView();
    view->showFragment(fragment("B_7"), false);
    PressRecorder recorder(*view);
    QSignalSpy keys(view.get(), &WFragment::keySelected);
    QSignalSpy names(view.get(), &WFragment::fragmentSelected);

    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier,
                      pointInside(*view, QStringLiteral("mon")));

    QCOMPARE(keys.size(), 0);
    QCOMPARE(names.size(), 0);
    QCOMPARE(recorder.presses, 1);
}

void TestWFragment::tokenCursor_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withRefs");
    QTest::addColumn<QString>("tokenText"); // the token as written in the fixture, without key
    QTest::addColumn<QString>("selected");  // null: no cursor
    QTest::newRow("a keyed word, without its trailing space") << "B_7" << false << "mon"
                                                              << "mon";
    QTest::newRow("a closing bracket split off a word") << "B_7" << false << "]"
                                                        << "]";
    QTest::newRow("a word after an opening bracket, which shares its number") << "B_7" << false << "pera"
                                                                                << "pera";
    QTest::newRow("a prelude word") << "B_7" << false << "apud"
                                    << "apud";
    QTest::newRow("a reference with references shown") << "B_7" << true << "ver"
                                                       << "ver";
    QTest::newRow("a reference not rendered: null") << "B_7" << false << "ver" << QString();
    QTest::newRow("joined words as shown") << "B_8" << false << "mora_tu"
                                           << "mora tu";
    QTest::newRow("a placeholder as shown") << "B_8" << false << "|"
                                            << "<morat>";
}

// Maps a token of the fragment to the text the reader sees for it.
void TestWFragment::tokenCursor() {
    QFETCH(QString, name);
    QFETCH(bool, withRefs);
    QFETCH(QString, tokenText);
    QFETCH(QString, selected);
    const Fragment& shown = fragment(qPrintable(name));
    int number = -1;
    for (const TokenList* section : {&shown.prelude, &shown.lines, &shown.refs})
        for (const Token& token : *section)
            if (ucs4ToQString(token.text()) == tokenText)
                number = token.number;
    QVERIFY(number >= 0);

    WFragment view(corpus.keyIndex, nullptr);
    // Rendered after another fragment: positions belong to the fragment shown last.
    view.showFragment(fragment("B_9"), true);
    view.showFragment(shown, withRefs);
    const QTextCursor cursor = view.tokenCursor(number);
    QCOMPARE(cursor.isNull(), selected.isNull());
    if (!selected.isNull())
        QCOMPARE(cursor.selectedText(), selected);
    QVERIFY(view.tokenCursor(100000).isNull());
    view.showPlainText(QStringLiteral("mon ver apud"), Qt::gray);
    QVERIFY(view.tokenCursor(number).isNull());
}

static QStringList highlighted(const WFragment& view) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : view.extraSelections()) {
        if (selection.format.background().style() == Qt::NoBrush)
            return {QStringLiteral("no background")};
        texts << selection.cursor.selectedText();
    }
    return texts;
}

void TestWFragment::highlightsLeaveDocumentAlone() {
    WFragment view(corpus.keyIndex, nullptr);
    view.showFragment(fragment("B_7"), true);
    const QString html = view.toHtml();
    const int mona = corpus.keyIndex.indexOf("mona");
    const int vera = corpus.keyIndex.indexOf("vera");
    const int morat = corpus.keyIndex.indexOf("morat");

    // References are highlighted as well; a key the fragment lacks adds nothing.
    view.highlightKeys({vera, mona, morat});
    QCOMPARE(highlighted(view), QStringList({QStringLiteral("mon"), QStringLiteral("ver")}));
    QCOMPARE(view.toHtml(), html);
    view.highlightKeys({});
    QVERIFY(view.extraSelections().isEmpty());

    // Both words of a joined phrase and the placeholder that stands for the same key.
    view.showFragment(fragment("B_8"), false);
    view.highlightKeys({morat});
    QCOMPARE(highlighted(view), QStringList({QStringLiteral("mora tu"), QStringLiteral("<morat>")}));
    // The font slots keep the highlights on their words.
    view.textSize(QStringLiteral("20"));
    QCOMPARE(highlighted(view), QStringList({QStringLiteral("mora tu"), QStringLiteral("<morat>")}));
    view.showFragment(fragment("B_8"), false);
    QVERIFY(view.extraSelections().isEmpty());

    // Arbitrary ranges replace the key highlights; clearHighlights removes them.
    view.highlightKeys({morat});
    QTextCursor plain(view.document());
    plain.setPosition(view.toPlainText().indexOf(QStringLiteral("plain")));
    plain.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    view.setHighlights({plain});
    QCOMPARE(highlighted(view), QStringList{QStringLiteral("plain")});
    view.clearHighlights();
    QVERIFY(view.extraSelections().isEmpty());
    view.highlightKeys({morat});
    view.showPlainText(QStringLiteral("other text"), Qt::gray);
    QVERIFY(view.extraSelections().isEmpty());
    QCOMPARE(view.fragmentName, std::string("B_8"));
}

// Opens the view's context menu at point as a right click does, and returns its entries;
// the entry named choose, if any, is chosen.
static QStringList useContextMenu(WFragment& view, const QPoint& point, const QString& choose) {
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
            if (action->text() == choose)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &event);
    return entries;
}

void TestWFragment::copyWithCitation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withRefs");
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<QString>("clipboard");
    const QString b7 = QStringLiteral("B_7 (Editor II)\napud nemo\nmalo vorta, selin\n\n[pera mon tuli].\n");
    QTest::newRow("B_7 as in a fragment window: prelude, empty line, no space inside brackets")
        << "B_7" << false << true << b7;
    QTest::newRow("B_7 as in the Czech pane: references after a blank line, from the menu")
        << "B_7" << true << false << b7 + QStringLiteral("\nAuthor, Book III, 4 ver\n");
    QTest::newRow("B_8: joined words, placeholders with and without a key, a marked word")
        << "B_8" << false << false
        << QStringLiteral("B_8 (doubly wrapped)\nmora tu <morat> marked a<>b plain\n");
    QTest::newRow("B_9: empty note, no parentheses; references asked for but none")
        << "B_9" << true << true << QStringLiteral("B_9\nsoli\n");
}

void TestWFragment::copyWithCitation() {
    QFETCH(QString, name);
    QFETCH(bool, withRefs);
    QFETCH(bool, byShortcut);
    QFETCH(QString, clipboard);
    const auto view = makeShownView();
    view->showFragment(fragment(qPrintable(name)), withRefs);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    if (byShortcut) {
        view->activateWindow();
        view->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        const QStringList entries = useContextMenu(*view, pointInside(*view, QStringLiteral("mo")),
                                                   QStringLiteral("Copy with Citation"));
        QCOMPARE(entries.last(), QStringLiteral("Copy with Citation"));
    }
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // Quoting changes nothing in the view.
    QCOMPARE(view->fragmentName, name.toStdString());
}

void TestWFragment::citationNeedsAFragment() {
    const auto view = makeShownView();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QCOMPARE(useContextMenu(*view, QPoint(10, 10), QString()).last(),
             QStringLiteral("Copy with Citation (disabled)"));
    view->showFragment(fragment("B_9"), false);
    view->showPlainText(QStringLiteral("configuration"), Qt::black);
    view->copyWithCitation();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestWFragment::selectionQuotedWhereSelectable() {
    const auto view = makeShownView();
    view->showFragment(fragment("B_7"), true);
    const QString whole = QStringLiteral("B_7 (Editor II)\napud nemo\nmalo vorta, selin\n\n[pera mon tuli].\n");
    // A pane's Select All (its context menu offers one) leaves the whole quotation as it was.
    view->selectAll();
    QCOMPARE(view->citation(), whole + QStringLiteral("\nAuthor, Book III, 4 ver\n"));
    // Where the reader may select, the selected lines: everything is the whole fragment
    // without labels, and the references are no lines of it.
    view->setSelectable(true);
    QCOMPARE(view->citation(), whole);
    QTextCursor word = view->document()->find(QStringLiteral("vorta"));
    view->setTextCursor(word);
    QCOMPARE(view->citation(), QStringLiteral("B_7, 1 (Editor II)\nmalo vorta, selin\n"));
    // A selection within the references alone touches no line: the whole fragment.
    view->setTextCursor(view->document()->find(QStringLiteral("Book")));
    QCOMPARE(view->citation(), whole + QStringLiteral("\nAuthor, Book III, 4 ver\n"));
}

void TestWFragment::selectableClickInsideSelection_data() {
    QTest::addColumn<int>("pointSize");
    QTest::newRow("everything in view") << 0;
    // The selection ends below the view: letting it go must not scroll the link away from
    // under the pointer.
    QTest::newRow("the selection's end out of view") << 40;
}

void TestWFragment::selectableClickInsideSelection() {
    QFETCH(int, pointSize);
    const auto view = makeShownView();
    view->showFragment(fragment("B_7"), true);
    if (pointSize)
        view->textSize(QString::number(pointSize));
    view->setSelectable(true);
    QSignalSpy keys(view.get(), &WFragment::keySelected);
    // Everything selected from the start, as after a quotation, the cursor at the end; a click
    // on a link inside it is a click, not the start of dragging the selection.
    QTextCursor all(view->document());
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    view->setTextCursor(all);
    view->verticalScrollBar()->setValue(0);
    const QPoint link = pointInside(*view, QStringLiteral("mon"));
    QVERIFY(view->viewport()->rect().contains(link));
    QCOMPARE(view->cursorRect().intersects(view->viewport()->rect()), pointSize == 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, link);
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.at(0).at(0).toString(), QStringLiteral("mona"));
}

QTEST_MAIN(TestWFragment)
#include "tst_gui_wfragment.moc"
