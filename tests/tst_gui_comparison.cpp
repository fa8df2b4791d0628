// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window: columns side by side (title, order, closing, the limit of four), the
// keys in common coloured alike everywhere with their legend, quoting a selection, and the
// window reached from the main window (its fonts, its context menus, Ctrl+D, key links).

#include "corpus/Fragment.h"
#include "mainwindow/ComparisonColumn.h"
#include "mainwindow/ComparisonWindow.h"
#include "mainwindow/SearchPanel.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/NeighbourhoodView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// Keys in common among B_1, B_2 and B_3: a (uses 2, 1, 1), d (1, 0, 2), b (1, 1, 0), which is
// their legend's order (fragments using, then total uses); c, e and the prelude's pre are
// used by one fragment only, and a bracketed word of B_2 (f) counts for nothing. B_3 has no
// note; B_4 to B_6 fill the columns.
const QByteArray Greek = "---Frag: B_1\n"
                         "Note: (Ed I)\n"
                         "---prelude:\n"
                         "(1)\tintro pre{pre}\n"
                         "---lines:\n"
                         "1\talpha{a} beta{b} gamma{c}\n"
                         "2\t[nota bene] delta.{a}\n"
                         "3\tepsilon{d} phi{f}\n"
                         "---refs:\n"
                         "1\tTestis\n"
                         "---\n"
                         "---Frag: B_2\n"
                         "Note: (Ed II)\n"
                         "---lines:\n"
                         "1\talpha{a} beta{b}\n"
                         "2\tzeta{e} [phi{f} psi]\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_3\n"
                         "Note: \n"
                         "---lines:\n"
                         "1\talpha{a} epsilon{d} epsilon{d}\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_4\nNote: \n---lines:\n1\tomega{w}\n---refs:\n---\n"
                         "---Frag: B_5\nNote: \n---lines:\n1\tomega{w}\n---refs:\n---\n"
                         "---Frag: B_6\nNote: \n---lines:\n1\tomega{w}\n---refs:\n---\n";
const QByteArray Czech = "---Frag: B_1\n"
                         "Note: (Ed I)\n"
                         "---prelude:\n"
                         "(1)\túvod\n"
                         "---lines:\n"
                         "1\tjedna{a} dva{b}\n"
                         "2\tčtyři{a}\n"
                         "3\tpět{d}\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_2\n"
                         "Note: (Ed II)\n"
                         "---lines:\n"
                         "1\tjedna{a}\n"
                         "2\tzet{e}\n"
                         "---refs:\n"
                         "---\n";

const char Author[] = "Dorvanteus";

QString colourOf(int n) {
    return ComparisonWindow::palette().at(static_cast<std::size_t>(n)).name();
}

// The coloured words of a view as "word=colour", "_" after the colour of an underlined one.
QStringList colouredWords(const WFragment* view) {
    QStringList words;
    for (const QTextEdit::ExtraSelection& selection : view->extraSelections()) {
        const QBrush background = selection.format.background();
        QString word = selection.cursor.selectedText() + u'=' +
                       (background.style() == Qt::NoBrush ? u"none"_s : background.color().name());
        if (selection.format.underlineStyle() != QTextCharFormat::NoUnderline)
            word += u'_';
        words.append(word);
    }
    return words;
}

// The legend's rows as the reader sees them: the key, its uses in each column, then its colour
// (the swatch's colour, or the text "none").
QStringList legendRows(const ComparisonWindow& window) {
    const auto* legend = window.findChild<QTreeWidget*>(u"comparisonLegend"_s);
    QStringList rows;
    for (int n = 0; n < legend->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* item = legend->topLevelItem(n);
        QStringList cells;
        const int last = legend->columnCount() - 1;
        for (int column = 0; column < last; ++column)
            cells.append(item->text(column));
        cells.append(item->text(last).isEmpty() ? item->background(last).color().name() : item->text(last));
        if (item->checkState(0) != Qt::Checked)
            cells.append(u"(unchecked)"_s);
        rows.append(cells.join(u' '));
    }
    return rows;
}

QStringList legendHeadings(const ComparisonWindow& window) {
    const auto* legend = window.findChild<QTreeWidget*>(u"comparisonLegend"_s);
    QStringList headings;
    for (int column = 0; column < legend->columnCount(); ++column)
        headings.append(legend->headerItem()->text(column));
    return headings;
}

// The point in a view just inside the left edge of the character at position.
QPoint pointAt(const QTextEdit* view, int position) {
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    return view->cursorRect(cursor).center() + QPoint(1, 0);
}

// Drags the mouse over a view from the start of the first occurrence of from to the end of the
// first occurrence of to.
void dragOver(QTextEdit* view, const QString& from, const QString& to) {
    const QTextCursor start = view->document()->find(from);
    const QTextCursor end = view->document()->find(to);
    QVERIFY2(!start.isNull() && !end.isNull(), qPrintable(from + u" / "_s + to));
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, pointAt(view, start.selectionStart()));
    QTest::mouseMove(viewport, pointAt(view, end.selectionEnd()) - QPoint(1, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointAt(view, end.selectionEnd()) - QPoint(1, 0));
}

// Opens the context menu of widget's viewport at point, triggers the entry labelled entry (if
// any) and returns the menu's entries.
QStringList useContextMenu(QWidget* viewport, const QPoint& point, const QString& entry) {
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries.append(action->text());
            if (action->text() == entry)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    QCoreApplication::processEvents();
    return entries;
}

qreal pointSizeAtStart(const QTextEdit* view) {
    QTextCursor cursor(view->document());
    cursor.setPosition(1);
    return cursor.charFormat().fontPointSize();
}

int weightAtStart(const QTextEdit* view) {
    QTextCursor cursor(view->document());
    cursor.setPosition(1);
    return cursor.charFormat().fontWeight();
}

} // namespace

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameKeySameColourEverywhere();
    void legendOrderHoverAndUnchecking();
    void keysBeyondThePaletteGoWithoutColour();
    void columnsMoveAndCloseAndRecolour();
    void fifthAndRepeatedColumnsRefused();
    void selectionCitation_data();
    void selectionCitation();
    void fromTheMainWindow();
    void addToComparisonFromContextMenus_data();
    void addToComparisonFromContextMenus();

private:
    // A comparison window on the fixture, shown, with the columns named.
    std::unique_ptr<ComparisonWindow> compare(const QStringList& names);
    ComparisonColumn* column(const ComparisonWindow& window, int position);

    CorpusBuilder fixture{Greek, Czech};
    Corpus corpus;
};

void TestComparison::initTestCase() {
    QVERIFY(fixture.load(corpus));
}

std::unique_ptr<ComparisonWindow> TestComparison::compare(const QStringList& names) {
    auto window = std::make_unique<ComparisonWindow>(corpus, Author, nullptr);
    window->show();
    for (const QString& name : names)
        window->addFragment(name.toStdString());
    return window;
}

ComparisonColumn* TestComparison::column(const ComparisonWindow& window, int position) {
    return window.shownColumns().at(static_cast<std::size_t>(position));
}

void TestComparison::sameKeySameColourEverywhere() {
    const auto window = compare({u"B_1"_s, u"B_2"_s, u"B_3"_s});
    const QString a = colourOf(0);
    const QString d = colourOf(1);
    const QString b = colourOf(2);
    // Greek and Czech, every column: a word of a key keeps its key's colour; words of keys one
    // fragment uses (c, e, pre), and f, used only in brackets in B_2, stay uncoloured.
    QCOMPARE(colouredWords(column(*window, 0)->greekView()),
             QStringList({u"alpha="_s + a, u"beta="_s + b, u"delta.="_s + a, u"epsilon="_s + d}));
    QCOMPARE(colouredWords(column(*window, 0)->czechView()),
             QStringList({u"jedna="_s + a, u"dva="_s + b, u"čtyři="_s + a, u"pět="_s + d}));
    QCOMPARE(colouredWords(column(*window, 1)->greekView()), QStringList({u"alpha="_s + a, u"beta="_s + b}));
    QCOMPARE(colouredWords(column(*window, 1)->czechView()), QStringList({u"jedna="_s + a}));
    QCOMPARE(colouredWords(column(*window, 2)->greekView()),
             QStringList({u"alpha="_s + a, u"epsilon="_s + d, u"epsilon="_s + d}));
    // B_3 has no translation: the Czech text says so, uncoloured.
    QCOMPARE(column(*window, 2)->czechView()->toPlainText(), u"No translation of B_3."_s);
    QVERIFY(colouredWords(column(*window, 2)->czechView()).isEmpty());
    // The palette: at most ten colours, all different.
    const std::vector<QColor> palette = ComparisonWindow::palette();
    QVERIFY(palette.size() <= 10);
    std::set<QRgb> distinct;
    for (const QColor& colour : palette)
        distinct.insert(colour.rgb());
    QCOMPARE(distinct.size(), palette.size());
}

void TestComparison::legendOrderHoverAndUnchecking() {
    const auto window = compare({u"B_1"_s, u"B_2"_s, u"B_3"_s});
    QCOMPARE(legendHeadings(*window), QStringList({u"Key"_s, u"B_1"_s, u"B_2"_s, u"B_3"_s, u"Colour"_s}));
    // Three fragments before two; among two, more uses first.
    QCOMPARE(legendRows(*window), QStringList({u"a 2 1 1 "_s + colourOf(0), u"d 1 0 2 "_s + colourOf(1),
                                               u"b 1 1 0 "_s + colourOf(2)}));

    // Hovering d underlines its words and pales the others.
    auto* legend = window->findChild<QTreeWidget*>(u"comparisonLegend"_s);
    const QRect rowD = legend->visualItemRect(legend->topLevelItem(1));
    QTest::mouseMove(legend->viewport(), rowD.center());
    QTRY_VERIFY(colouredWords(column(*window, 2)->greekView()).contains(u"epsilon="_s + colourOf(1) + u'_'));
    const QString paleA = ComparisonWindow::palette()[0].lighter(125).name();
    QCOMPARE(colouredWords(column(*window, 2)->greekView()),
             QStringList({u"alpha="_s + paleA, u"epsilon="_s + colourOf(1) + u'_',
                          u"epsilon="_s + colourOf(1) + u'_'}));
    // Leaving the legend ends the emphasis.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(legend->viewport(), &leave);
    QCOMPARE(
        colouredWords(column(*window, 2)->greekView()),
        QStringList({u"alpha="_s + colourOf(0), u"epsilon="_s + colourOf(1), u"epsilon="_s + colourOf(1)}));

    // Unchecking a takes its colour away everywhere; the others keep theirs.
    const QRect rowA = legend->visualItemRect(legend->topLevelItem(0));
    // The check box begins the row.
    QTest::mouseClick(legend->viewport(), Qt::LeftButton, {},
                      rowA.topLeft() + QPoint(rowA.height() / 2 + 2, rowA.height() / 2));
    QCOMPARE(legendRows(*window).first(), u"a 2 1 1 "_s + colourOf(0) + u" (unchecked)"_s);
    QCOMPARE(colouredWords(column(*window, 1)->greekView()), QStringList({u"beta="_s + colourOf(2)}));
    QCOMPARE(colouredWords(column(*window, 0)->czechView()),
             QStringList({u"dva="_s + colourOf(2), u"pět="_s + colourOf(1)}));
}

void TestComparison::keysBeyondThePaletteGoWithoutColour() {
    // Ten keys in common, each used once on both sides: they go by key, and the tenth, k9,
    // finds the palette used up.
    QByteArray words;
    for (int n = 0; n < 10; ++n)
        words += QByteArray(" w") + QByteArray::number(n) + "{k" + QByteArray::number(n) + "}";
    Corpus many;
    QVERIFY(
        CorpusBuilder(CorpusBuilder::block("B_1", words) + CorpusBuilder::block("B_2", words)).load(many));
    ComparisonWindow window(many, Author, nullptr);
    window.addFragment("B_1");
    window.addFragment("B_2");
    const QStringList rows = legendRows(window);
    QCOMPARE(rows.size(), 10);
    const std::size_t colours = ComparisonWindow::palette().size();
    QCOMPARE(colours, std::size_t(9));
    for (int n = 0; n < 9; ++n)
        QCOMPARE(rows[n], u"k%1 1 1 "_s.arg(n) + colourOf(n));
    QCOMPARE(rows[9], u"k9 1 1 none"_s);
    const QStringList coloured = colouredWords(window.shownColumns()[1]->greekView());
    QCOMPARE(coloured.size(), 9);
    QCOMPARE(coloured.last(), u"w8="_s + colourOf(8));
    // Hovering its row still underlines its words, without a colour.
    window.show();
    auto* legend = window.findChild<QTreeWidget*>(u"comparisonLegend"_s);
    legend->scrollToItem(legend->topLevelItem(9));
    QTest::mouseMove(legend->viewport(), legend->visualItemRect(legend->topLevelItem(9)).center());
    QTRY_COMPARE(colouredWords(window.shownColumns()[0]->greekView()).last(), u"w9=none_"_s);
}

void TestComparison::columnsMoveAndCloseAndRecolour() {
    const auto window = compare({u"B_1"_s, u"B_2"_s, u"B_3"_s});
    QCOMPARE(window->windowTitle(), u"Compare: B_1, B_2, B_3"_s);
    const auto button = [&](int position, const char* name) {
        return column(*window, position)->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    // The ends cannot move outwards.
    QVERIFY(!button(0, "buttonLeft")->isEnabled());
    QVERIFY(!button(2, "buttonRight")->isEnabled());

    QTest::mouseClick(button(0, "buttonRight"), Qt::LeftButton);
    QCOMPARE(window->shownNames(), QStringList({u"B_2"_s, u"B_1"_s, u"B_3"_s}));
    QCOMPARE(window->windowTitle(), u"Compare: B_2, B_1, B_3"_s);
    QCOMPARE(legendHeadings(*window), QStringList({u"Key"_s, u"B_2"_s, u"B_1"_s, u"B_3"_s, u"Colour"_s}));
    QCOMPARE(legendRows(*window).first(), u"a 1 2 1 "_s + colourOf(0));
    // The columns stand in that order on the screen, sharing the width.
    QTRY_VERIFY(column(*window, 0)->x() < column(*window, 1)->x());
    QVERIFY(qAbs(column(*window, 0)->width() - column(*window, 2)->width()) <= 2);

    // Closing B_3: d is used by B_1 alone now and loses its colour, which goes to b.
    QTest::mouseClick(button(2, "buttonClose"), Qt::LeftButton);
    QCOMPARE(window->shownNames(), QStringList({u"B_2"_s, u"B_1"_s}));
    QCOMPARE(window->windowTitle(), u"Compare: B_2, B_1"_s);
    QCOMPARE(legendRows(*window), QStringList({u"a 1 2 "_s + colourOf(0), u"b 1 1 "_s + colourOf(1)}));
    QCOMPARE(colouredWords(column(*window, 1)->greekView()),
             QStringList({u"alpha="_s + colourOf(0), u"beta="_s + colourOf(1), u"delta.="_s + colourOf(0)}));

    // The text grows with the window.
    const int before = column(*window, 0)->greekView()->width();
    window->resize(window->width() + 400, window->height());
    QTRY_VERIFY(column(*window, 0)->greekView()->width() > before + 100);
}

void TestComparison::fifthAndRepeatedColumnsRefused() {
    const auto window = compare({u"B_1"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s});
    QVERIFY(!window->addFragment("B_5"));
    QVERIFY2(window->statusBar()->currentMessage().contains(u"Four"_s),
             qPrintable(window->statusBar()->currentMessage()));
    QVERIFY(!window->addFragment("B_2"));
    QCOMPARE(window->statusBar()->currentMessage(), u"B_2 is shown already."_s);
    QCOMPARE(window->shownNames(), QStringList({u"B_1"_s, u"B_2"_s, u"B_3"_s, u"B_4"_s}));
    QCOMPARE(window->windowTitle(), u"Compare: B_1, B_2, B_3, B_4"_s);
    QCOMPARE(window->findChildren<ComparisonColumn*>().size(), 4);

    // With a column closed, the fifth fits.
    window->removeColumn(0);
    QVERIFY(window->addFragment("B_5"));
    QCOMPARE(window->shownNames(), QStringList({u"B_2"_s, u"B_3"_s, u"B_4"_s, u"B_5"_s}));
}

void TestComparison::selectionCitation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("czech");
    // How the text is selected: "from|to" for a drag over the text, or a key ("all", "end").
    QTest::addColumn<QString>("selection");
    // "shortcut", or the context menu's entry.
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("clipboard");

    const QString cite = u"Copy with Citation"_s;
    const QString both = u"Copy Both Languages"_s;
    QTest::newRow("one line: a word dragged over in line 1")
        << u"B_1"_s << false << u"beta|beta"_s << u"shortcut"_s
        << u"Dorvanteus, B_1, 1 (Ed I)\nalpha beta gamma\n"_s;
    QTest::newRow("a range: from line 1 into line 2, brackets and a full stop spaced as printed")
        << u"B_1"_s << false << u"gamma|nota"_s << cite
        << u"Dorvanteus, B_1, 1\u20132 (Ed I)\nalpha beta gamma\n[nota bene] delta.\n"_s;
    QTest::newRow("the prelude: p1") << u"B_1"_s << false << u"intro|intro"_s << u"shortcut"_s
                                     << u"Dorvanteus, B_1, p1 (Ed I)\nintro pre\n"_s;
    QTest::newRow("from the prelude into the text")
        << u"B_1"_s << false << u"pre|alpha"_s << cite
        << u"Dorvanteus, B_1, p1\u20131 (Ed I)\nintro pre\nalpha beta gamma\n"_s;
    QTest::newRow("the whole fragment by the keyboard: no labels")
        << u"B_1"_s << false << u"all"_s << u"shortcut"_s
        << u"Dorvanteus, B_1 (Ed I)\nintro pre\nalpha beta gamma\n[nota bene] delta.\nepsilon phi\n"_s;
    QTest::newRow("Shift+End from a click in line 3, no note: no parentheses")
        << u"B_3"_s << false << u"end"_s << u"shortcut"_s << u"Dorvanteus, B_3\nalpha epsilon epsilon\n"_s;
    QTest::newRow("both languages: the Czech lines with the same labels after a blank line")
        << u"B_1"_s << false << u"beta|delta"_s << both
        << u"Dorvanteus, B_1, 1\u20132 (Ed I)\nalpha beta gamma\n[nota bene] delta.\n\njedna dva\nčtyři\n"_s;
    QTest::newRow("both languages from a Czech selection")
        << u"B_1"_s << true << u"pět|pět"_s << both << u"Dorvanteus, B_1, 3 (Ed I)\nepsilon phi\n\npět\n"_s;
    QTest::newRow("Czech selection quoted alone")
        << u"B_2"_s << true << u"jedna|zet"_s << cite << u"Dorvanteus, B_2 (Ed II)\njedna\nzet\n"_s;
    QTest::newRow("no selection: the whole fragment in both languages")
        << u"B_2"_s << false << QString() << both
        << u"Dorvanteus, B_2 (Ed II)\nalpha beta\nzeta [phi psi]\n\njedna\nzet\n"_s;
}

void TestComparison::selectionCitation() {
    QFETCH(QString, name);
    QFETCH(bool, czech);
    QFETCH(QString, selection);
    QFETCH(QString, copy);
    QFETCH(QString, clipboard);
    const auto window = compare({u"B_3"_s, name});
    ComparisonColumn* shown = column(*window, window->shownNames().indexOf(name));
    WFragment* view = czech ? shown->czechView() : shown->greekView();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    view->setFocus();

    if (selection == u"all"_s) {
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    } else if (selection == u"end"_s) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointAt(view, 0));
        QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
    } else if (!selection.isEmpty()) {
        const QStringList ends = selection.split(u'|');
        dragOver(view, ends[0], ends[1]);
    }
    QCOMPARE(view->textCursor().hasSelection(), !selection.isEmpty());
    QApplication::clipboard()->setText(u"before"_s);
    if (copy == u"shortcut"_s) {
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        const QStringList entries = useContextMenu(view->viewport(), QPoint(5, 5), copy);
        QVERIFY2(entries.contains(copy), qPrintable(entries.join(u", "_s)));
    }
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TestComparison::fromTheMainWindow() {
    CorpusBuilder files(Greek, Czech);
    const OpenWindow opened = openMainWindow(files.path());
    QVERIFY(opened.window);
    Skarnavoli& main = *opened;
    WindowScreen screen(main);
    screen.selectFragment(u"B_1"_s);
    QVERIFY(!main.comparison());

    // View › Compare Fragments opens the window with the fragment in the panes.
    QAction* compareEntry = screen.menuEntry(u"Compare &Fragments"_s);
    QVERIFY(compareEntry);
    QCOMPARE(compareEntry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    compareEntry->trigger();
    ComparisonWindow* window = main.comparison();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->shownNames(), QStringList({u"B_1"_s}));

    // The main window's size and weight reach the column shown and the ones added later.
    auto* sizes = main.findChild<QComboBox*>(u"comboSize"_s);
    sizes->lineEdit()->selectAll();
    QTest::keyClicks(sizes, u"17.5"_s);
    QTest::keyClick(sizes, Qt::Key_Return);
    QTest::mouseClick(screen.button(u"B"_s), Qt::LeftButton);
    // Ctrl+D in the comparison window adds the fragment the panes show.
    screen.selectFragment(u"B_2"_s);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window->shownNames(), QStringList({u"B_1"_s, u"B_2"_s}));
    for (const ComparisonColumn* column : window->shownColumns())
        for (const WFragment* view : {column->greekView(), column->czechView()}) {
            QCOMPARE(pointSizeAtStart(view), 17.5);
            QCOMPARE(weightAtStart(view), int(QFont::Bold));
        }
    // The family too.
    const QString family = main.findChild<QComboBox*>(u"comboFont"_s)->itemText(1);
    emit main.findChild<QComboBox*>(u"comboFont"_s)->textActivated(family);
    QTextCursor start(column(*window, 1)->czechView()->document());
    start.setPosition(1);
    QCOMPARE(start.charFormat().fontFamilies().toStringList().value(0), family);

    // A key is a dark-red link; a click on it lists the key in the main window.
    WFragment* greek = column(*window, 0)->greekView();
    const QTextCursor alpha = greek->document()->find(u"alpha"_s);
    QTextCursor inside(greek->document());
    inside.setPosition(alpha.selectionStart() + 1);
    QCOMPARE(inside.charFormat().foreground().color(), QColor(Qt::darkRed));
    QTest::mouseClick(greek->viewport(), Qt::LeftButton, {}, pointAt(greek, alpha.selectionStart() + 1));
    QVERIFY2(screen.log->toPlainText().endsWith(u"Key: a. Fragments: B_1 B_2 B_3 \n"_s),
             qPrintable(screen.log->toPlainText().right(80)));
    // Closing the main window takes the comparison with it.
    QCOMPARE(window->parentWidget(), &main);
}

void TestComparison::addToComparisonFromContextMenus_data() {
    QTest::addColumn<QString>("place");
    QTest::newRow("the fragment list") << u"list"_s;
    QTest::newRow("a fragment window") << u"window"_s;
    QTest::newRow("a fragment link in the log") << u"log"_s;
    QTest::newRow("a search hit") << u"search"_s;
    QTest::newRow("a neighbour in the neighbourhood picture") << u"neighbourhood"_s;
}

void TestComparison::addToComparisonFromContextMenus() {
    QFETCH(QString, place);
    CorpusBuilder files(Greek, Czech);
    const OpenWindow opened = openMainWindow(files.path());
    Skarnavoli& main = *opened;
    WindowScreen screen(main);
    screen.selectFragment(u"B_1"_s);
    // Lists B_2 and B_3 in fragment windows and links them in the log.
    screen.listKey(u"a"_s);
    QStringList entries;
    if (place == u"list"_s) {
        const QListWidgetItem* item = screen.fragmentList->findItems(u"B_2"_s, Qt::MatchExactly).value(0);
        entries = useContextMenu(screen.fragmentList->viewport(),
                                 screen.fragmentList->visualItemRect(item).center(), u"Add to Comparison"_s);
    } else if (place == u"window"_s) {
        WFragment* window = screen.fragmentWindows().value(0);
        QCOMPARE(window->fragmentName, std::string("B_2"));
        entries = useContextMenu(window->viewport(), QPoint(5, 5), u"Add to Comparison"_s);
    } else if (place == u"search"_s) {
        screen.menuEntry(u"&Search\u2026"_s)->trigger();
        auto* panel = main.findChild<SearchPanel*>();
        QVERIFY(panel);
        auto* query = panel->findChild<QLineEdit*>();
        query->setText(u"beta"_s);
        QTest::keyClick(query, Qt::Key_Return);
        auto* hits = panel->findChild<QTreeView*>();
        QModelIndex hitOfB2;
        QTRY_VERIFY(hits->model() && hits->model()->rowCount() > 0);
        // The first line of B_2's group of hits.
        for (int row = 0; row < hits->model()->rowCount(); ++row)
            if (hits->model()->index(row, 0).data().toString() == u"B_2"_s && !hitOfB2.isValid())
                hitOfB2 = hits->model()->index(0, 0, hits->model()->index(row, 0));
        QVERIFY(hitOfB2.isValid());
        entries =
            useContextMenu(hits->viewport(), hits->visualRect(hitOfB2).center(), u"Add to Comparison"_s);
    } else if (place == u"neighbourhood"_s) {
        screen.menuEntry(u"&Neighbourhood"_s)->trigger();
        auto* picture = main.findChild<NeighbourhoodView*>();
        QVERIFY(picture);
        const QPoint node = picture->mapFromScene(picture->nodeBox("B_2").center());
        entries = useContextMenu(picture->viewport(), node, u"Add to Comparison"_s);
    } else {
        const QTextCursor link = screen.log->document()->find(u"B_2"_s);
        entries = useContextMenu(screen.log->viewport(), pointAt(screen.log, link.selectionStart() + 1),
                                 u"Add to Comparison"_s);
        // Beside the links, the log's own menu has no such entry.
        const QStringList plain = useContextMenu(screen.log->viewport(), pointAt(screen.log, 1), QString());
        QVERIFY(!plain.isEmpty());
        QVERIFY(!plain.contains(u"Add to Comparison"_s));
    }
    QVERIFY2(entries.contains(u"Add to Comparison"_s), qPrintable(entries.join(u", "_s)));
    QVERIFY(main.comparison());
    QCOMPARE(main.comparison()->shownNames(), QStringList({u"B_2"_s}));
    QCOMPARE(main.comparison()->windowTitle(), u"Compare: B_2"_s);
}

QTEST_MAIN(TestComparison)
#include "tst_gui_comparison.moc"
