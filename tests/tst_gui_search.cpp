// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The search panel driven as a reader drives it: Ctrl+F, typing with and without Enter, the
// line that says how the query matched, the hit list, choosing a hit (the panes and their
// highlights) and opening every fragment with a hit as fragment windows; and the index, built
// on a worker once the window's first frame is up: a search asked for before it is ready says
// so and runs when it is. The corpus is the fixture of tst_search (data/search).

#include "corpus/Search.h"
#include "mainwindow/SearchPanel.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

#include <atomic>
#include <sstream>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the panel says while its index is being built.
const QString Indexing = u"Indexing…"_s;

// Types text into widget a character at a time, as a keyboard with Greek and Czech layouts
// would (QTest's keyClicks knows ASCII keys only).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The window and the panel's widgets, found by kind.
struct Screen {
    explicit Screen(Skarnavoli& window) : window(window) {
        canvas = qobject_cast<QScrollArea*>(window.centralWidget())->widget();
        const auto views = canvas->findChildren<WFragment*>(Qt::FindDirectChildrenOnly);
        greekPane = views.value(0);
        czechPane = views.value(1);
        for (QTextEdit* edit : canvas->findChildren<QTextEdit*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<WFragment*>(edit))
                log = edit;
    }

    // Opens the panel with Ctrl+F and finds its widgets.
    void openPanel() {
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        panel = window.findChild<SearchPanel*>();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        field = panel->findChild<QLineEdit*>();
        status = panel->findChild<QLabel*>();
        hitList = panel->findChild<QTreeView*>();
        openButton = panel->findChild<QPushButton*>();
        for (QPushButton* button : panel->findChildren<QPushButton*>()) {
            if (button->text() == u"&Export…"_s)
                exportButton = button;
            else if (button->isFlat())
                hintButtons << button;
        }
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label != status)
                hintText = label;
        QVERIFY(exportButton);
        QVERIFY(hintText);
    }

    // The hint as the reader reads it: its sentence and the links shown after it, or nothing
    // when it is hidden.
    QString hint() const {
        if (!hintText->isVisible())
            return QString();
        QStringList parts{hintText->text()};
        for (const QPushButton* button : hintButtons)
            if (button->isVisible())
                parts << u"["_s + button->text() + u"]"_s;
        return parts.join(u' ');
    }

    // Clicks the link of the hint that reads text.
    void clickHint(const QString& text) const {
        for (QPushButton* button : hintButtons)
            if (button->isVisible() && button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable(u"no link "_s + text));
    }

    // Types query and presses Enter; waits for the index when the panel says it is not ready.
    void search(const QString& query) const {
        field->clear();
        typeText(field, query);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(status->text() != Indexing);
    }

    // The hit on the n-th line of the list, counted over the groups, at column.
    QModelIndex hit(int n, int column = 0) const {
        const QAbstractItemModel* model = hitList->model();
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex parent = model->index(group, 0);
            if (n < model->rowCount(parent))
                return model->index(n, column, parent);
            n -= model->rowCount(parent);
        }
        return QModelIndex();
    }

    // The groups of the hit list as the reader reads them: "<fragment> — <n> lines".
    QStringList groups() const {
        QStringList groups;
        const QAbstractItemModel* model = hitList->model();
        for (int group = 0; group < model->rowCount(); ++group) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                if (const QString cell = model->index(group, column).data().toString(); !cell.isEmpty())
                    cells << cell;
            groups << cells.join(u" — "_s);
        }
        return groups;
    }

    // The hits as the reader reads them, each with the fragment of its group.
    QStringList rows() const {
        QStringList rows;
        const QAbstractItemModel* model = hitList->model();
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex parent = model->index(group, 0);
            const QString fragment = parent.data().toString();
            for (int row = 0; row < model->rowCount(parent); ++row) {
                QStringList cells{fragment};
                for (int column = 0; column < model->columnCount(parent); ++column)
                    cells << model->index(row, column, parent).data().toString();
                rows << cells.join(u" | "_s);
            }
        }
        return rows;
    }

    // The text column of a hit as it is painted, rich text with the matched parts in <b>.
    QString emphasised(int row) const {
        QString html = hit(row, 2).data(Qt::UserRole).toString();
        html.replace(QRegularExpression(u"<b[^>]*>"_s), u"<b>"_s);
        return html;
    }

    void clickRow(int row) const {
        const QRect rect = hitList->visualRect(hit(row));
        QTest::mouseClick(hitList->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QList<WFragment*> fragmentWindows() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return canvas->findChildren<WFragment*>(Qt::FindDirectChildrenOnly).mid(2);
    }
    QStringList fragmentWindowNames() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (const WFragment* view : canvas->findChildren<WFragment*>(Qt::FindDirectChildrenOnly).mid(2))
            names << QString::fromStdString(view->fragmentName);
        return names;
    }

    Skarnavoli& window;
    QWidget* canvas = nullptr;
    WFragment* greekPane = nullptr;
    WFragment* czechPane = nullptr;
    QTextEdit* log = nullptr;
    SearchPanel* panel = nullptr;
    QLineEdit* field = nullptr;
    QLabel* status = nullptr;
    QTreeView* hitList = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* exportButton = nullptr;
    QLabel* hintText = nullptr;
    QList<QPushButton*> hintButtons;
};

// While it lives, a search panel's index is built only once release() is called (or ten
// seconds have passed), and on which thread it was built is kept.
class HeldIndexBuilder final {
public:
    HeldIndexBuilder() : previous(SearchPanel::buildIndex) {
        SearchPanel::buildIndex = [this](const Corpus& corpus) {
            // Not for ever: a window that built its index on its own thread would hang here.
            gate.tryAcquire(1, 10000);
            builtOffTheWindowThread = QThread::currentThread() != qApp->thread();
            auto index = std::make_shared<const SearchIndex>(corpus);
            built = true;
            return index;
        };
    }
    ~HeldIndexBuilder() {
        release();
        SearchPanel::buildIndex = previous;
    }
    void release() {
        if (!released.exchange(true))
            gate.release();
    }

    std::atomic<bool> built{false};
    std::atomic<bool> builtOffTheWindowThread{false};

private:
    SearchPanel::IndexBuilder previous;
    QSemaphore gate;
    std::atomic<bool> released{false};
};

QStringList highlighted(const WFragment* pane) {
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : pane->extraSelections())
        texts << selection.cursor.selectedText();
    return texts;
}

} // namespace

class TestGuiSearch : public QObject {
    Q_OBJECT
private slots:
    void menuEntryAndPanel();
    void aSearchBeforeTheIndexWaitsForIt();
    void theIndexIsBuiltOnceTheWindowIsUp();
    void searches_data();
    void searches();
    void searchesAfterAPauseInTyping();
    void choosingAHitShowsAndHighlightsIt_data();
    void choosingAHitShowsAndHighlightsIt();
    void aHitFarDownIsScrolledIntoView();
    void arrowKeysWalkThroughTheHits();
    void opensEveryFragmentWithAHit();
    void hitsAreGroupedByFragment_data();
    void hitsAreGroupedByFragment();
    void groupsFoldWithTheKeyboardAndTheMouse();
    void theFoundTextIsNeverCutOff();
    void theHintNamesTheKeysOfTheMatchedWords_data();
    void theHintNamesTheKeysOfTheMatchedWords();
    void theAllFormsHintSearchesEveryForm();
    void nearMissesWhenNothingMatches_data();
    void nearMissesWhenNothingMatches();
    void exportWritesTheHitsAsTheCommandLineDoes();
    void exportThatFailsOrIsCancelled();

private:
    OpenWindow openWindow();
};

OpenWindow TestGuiSearch::openWindow() {
    return openMainWindow(testDataPath(u"search"_s));
}

void TestGuiSearch::menuEntryAndPanel() {
    auto window = openWindow();
    QMenu* view = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text() == u"&View"_s)
            view = menu->menu();
    QVERIFY(view);
    QAction* entry = nullptr;
    for (QAction* action : view->actions())
        if (action->text() == u"&Search…"_s)
            entry = action;
    QVERIFY(entry);
    QCOMPARE(entry->shortcut(), QKeySequence(u"Ctrl+F"_s));

    Screen screen(*window);
    screen.openPanel();
    QVERIFY(screen.panel->isWindow());
    QVERIFY(screen.panel->windowFlags().testFlag(Qt::Tool));
    // Non-modal: the main window still takes clicks and keys.
    QVERIFY(!screen.panel->isModal());
    QVERIFY(screen.hitList->model()->rowCount() == 0);
    QVERIFY(!screen.openButton->isEnabled());

    // A second Ctrl+F finds the same panel, not a new one.
    screen.panel->hide();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(window->findChildren<SearchPanel*>().size(), 1);
    QVERIFY(screen.panel->isVisible());
}

void TestGuiSearch::aSearchBeforeTheIndexWaitsForIt() {
    HeldIndexBuilder builder;
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    typeText(screen.field, u"slovo"_s);
    QTest::keyClick(screen.field, Qt::Key_Return);
    QCOMPARE(screen.status->text(), Indexing);
    QCOMPARE(screen.rows(), QStringList{});
    QVERIFY(!screen.openButton->isEnabled());
    // Another query before the index is ready, this time by a pause in typing: the last
    // one asked for is the one that runs.
    screen.field->clear();
    typeText(screen.field, u"pyr"_s);
    QTest::qWait(500);
    QCOMPARE(screen.status->text(), Indexing);
    QVERIFY(!builder.built);

    builder.release();
    QTRY_COMPARE(screen.status->text(),
                 u"Loose match in the Czech text, the transliterated Greek and the keys: 2 lines."_s);
    QCOMPARE(screen.rows(), (QStringList{u"B_1 | gr | 2 | ἀϋτὴ καὶ αὐτὸς εὑρίσκω τὸ πῦρ"_s,
                                         u"B_1 | cz | 2 | Duše a oheň"_s}));
    QVERIFY(screen.openButton->isEnabled());
    QVERIFY(builder.builtOffTheWindowThread);
}

void TestGuiSearch::theIndexIsBuiltOnceTheWindowIsUp() {
    HeldIndexBuilder builder;
    builder.release();
    auto window = openWindow();
    // Nobody asked for the search: the index is built all the same, off the window's thread.
    QTRY_VERIFY(builder.built);
    QVERIFY(builder.builtOffTheWindowThread);
    Screen screen(*window);
    screen.openPanel();
    typeText(screen.field, u"pyr"_s);
    QTest::keyClick(screen.field, Qt::Key_Return);
    QCOMPARE(screen.status->text(),
             u"Loose match in the Czech text, the transliterated Greek and the keys: 2 lines."_s);
    QCOMPARE(screen.rows().size(), 2);
}

void TestGuiSearch::searches_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("loose Greek") << "λογος"
                                 << "Loose match, accents and breathings ignored: 2 lines."
                                 << QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s,
                                                u"B_2 | gr | 3 | ΛΟΓΟΣ"_s};
    QTest::newRow("strict Greek") << "λόγος"
                                  << "Strict match, accents and breathings as typed: 1 line."
                                  << QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s};
    QTest::newRow("Latin: key and transliteration")
        << "pyr"
        << "Loose match in the Czech text, the transliterated Greek and the keys: 2 lines."
        << QStringList{u"B_1 | gr | 2 | ἀϋτὴ καὶ αὐτὸς εὑρίσκω τὸ πῦρ"_s, u"B_1 | cz | 2 | Duše a oheň"_s};
    QTest::newRow("strict Czech") << "duš"
                                  << "Strict match in the Czech text, diacritics as typed; keys: 2 lines."
                                  << QStringList{u"B_1 | cz | 1 | Slovo duši posel"_s,
                                                 u"B_1 | cz | 2 | Duše a oheň"_s};
    QTest::newRow("nothing found")
        << "xyz"
        << "Loose match in the Czech text, the transliterated Greek and the keys: no lines." << QStringList{};
    // Several terms: how each found lines alone, then the lines of the fragments with all.
    QTest::newRow("two terms, each in its way")
        << "pyr psyche"
        << "pyr matched transliterated, key (2 lines); psyche matched transliterated, key (2 lines): 4 lines."
        << QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s, u"B_1 | gr | 2 | ἀϋτὴ καὶ αὐτὸς εὑρίσκω τὸ πῦρ"_s,
                       u"B_1 | cz | 1 | Slovo duši posel"_s, u"B_1 | cz | 2 | Duše a oheň"_s};
    QTest::newRow("a term that finds nothing")
        << "xyz logos" << "xyz matched nothing; logos matched transliterated, key (4 lines): no lines." << QStringList{};
    QTest::newRow("an exclusion is not reported")
        << "λογ -duš" << "λογ matched loose (3 lines): 2 lines."
        << QStringList{u"B_2 | gr | 1 | ῥέω λόγου πέρι [αἱ ὁδοί]."_s, u"B_2 | gr | 3 | ΛΟΓΟΣ"_s};
    QTest::newRow("malformed: the line the command line prints")
        << "pyr |" << "Malformed query: a bar at the end, column 5" << QStringList{};
    QTest::newRow("spaces only") << "   "
                                 << "Nothing to search for: a query of spaces or nothing matches nothing."
                                 << QStringList{};
}

void TestGuiSearch::searches() {
    QFETCH(QString, query);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    // A query that found something first, so that an empty answer has to clear the list.
    screen.search(u"slovo"_s);
    QVERIFY(!screen.rows().isEmpty());

    screen.search(query);
    QCOMPARE(screen.status->text(), status);
    QCOMPARE(screen.rows(), rows);
    QCOMPARE(screen.openButton->isEnabled(), !rows.isEmpty());
}

void TestGuiSearch::searchesAfterAPauseInTyping() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    typeText(screen.field, u"hai"_s);
    // Nothing yet while typing goes on; the list fills once it pauses.
    QCOMPARE(screen.rows(), QStringList{});
    QTRY_COMPARE(screen.rows(), QStringList{u"B_2 | gr | 1 | ῥέω λόγου πέρι [αἱ ὁδοί]."_s});
    QCOMPARE(screen.emphasised(0), u"ῥέω λόγου πέρι [<b>αἱ</b> ὁδοί]."_s);
}

void TestGuiSearch::choosingAHitShowsAndHighlightsIt_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("emphasised");
    QTest::addColumn<QStringList>("greekHighlights");
    QTest::addColumn<QStringList>("czechHighlights");
    // The list shows the line in NFC; the pane shows the text as written, here with oxia.
    QTest::newRow("part of a Greek word")
        << "λογ" << 0 << "ὁ <b>λόγ</b>ος τῇ ψυχῇ ἄγγελος" << QStringList{u"λ\u1f79γ"_s} << QStringList{};
    QTest::newRow("Czech word by its key")
        << "pyr" << 1 << "Duše a <b>oheň</b>" << QStringList{} << QStringList{u"oheň"_s};
    // A phrase: its words in consecutive words of a line.
    QTest::newRow("across two words")
        << "\"o slov\"" << 0 << "Teku <b>o slov</b>ech [cesty]." << QStringList{} << QStringList{u"o slov"_s};
    QTest::newRow("prelude line, transliterated")
        << "odou" << 0 << "ὁ σχολιαστὴς περὶ τῆς <b>ὁδοῦ</b>" << QStringList{u"ὁδοῦ"_s} << QStringList{};
}

void TestGuiSearch::choosingAHitShowsAndHighlightsIt() {
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QString, emphasised);
    QFETCH(QStringList, greekHighlights);
    QFETCH(QStringList, czechHighlights);
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(query);
    QCOMPARE(screen.emphasised(row), emphasised);

    screen.clickRow(row);
    const QString fragment = screen.hit(row).parent().data().toString();
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), fragment);
    QCOMPARE(QString::fromStdString(screen.czechPane->fragmentName), fragment);
    QCOMPARE(screen.log->toPlainText().count(u"Fragment: "_s + fragment), 1);
    QCOMPARE(highlighted(screen.greekPane), greekHighlights);
    QCOMPARE(highlighted(screen.czechPane), czechHighlights);
}

void TestGuiSearch::aHitFarDownIsScrolledIntoView() {
    // B_3 has its word on the last of thirty lines, well below the pane's height.
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(u"teleut"_s);
    QCOMPARE(screen.rows(), QStringList{u"B_3 | gr | 30 | ἡ τελευτή"_s});
    screen.clickRow(0);
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"τελευτ"_s});
    const QTextCursor found = screen.greekPane->extraSelections().value(0).cursor;
    QVERIFY(screen.greekPane->viewport()->rect().contains(screen.greekPane->cursorRect(found)));
}

void TestGuiSearch::arrowKeysWalkThroughTheHits() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(u"hodos"_s);
    screen.clickRow(0);
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"ὁδοῦ"_s});
    QTest::keyClick(screen.hitList, Qt::Key_Down);
    QCOMPARE(highlighted(screen.greekPane), QStringList{});
    QCOMPARE(highlighted(screen.czechPane), QStringList{u"cestě"_s});
    // B_2's group row comes between: it chooses nothing, the panes stay as they were.
    QTest::keyClick(screen.hitList, Qt::Key_Down);
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), u"B_1"_s);
    QCOMPARE(highlighted(screen.czechPane), QStringList{u"cestě"_s});
    QTest::keyClick(screen.hitList, Qt::Key_Down);
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), u"B_2"_s);
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"ὁδοί"_s});
    QCOMPARE(screen.log->toPlainText(), u"Fragment: B_1\nFragment: B_1\nFragment: B_2\n"_s);
}

void TestGuiSearch::opensEveryFragmentWithAHit() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(u"hodos"_s);
    QCOMPARE(screen.rows().size(), 4);
    QTest::mouseClick(screen.openButton, Qt::LeftButton);
    QCOMPARE(screen.fragmentWindowNames(), (QStringList{u"B_1"_s, u"B_2"_s}));
    QVERIFY(screen.log->toPlainText().endsWith(u"Search: hodos. Fragments: B_1 B_2 \n"_s));
    // Each window shows where the query matched in it; the panes, whose fragment has no hit,
    // show nothing.
    QCOMPARE(highlighted(screen.fragmentWindows().value(0)), QStringList{u"ὁδοῦ"_s});
    QCOMPARE(highlighted(screen.fragmentWindows().value(1)), QStringList{u"ὁδοί"_s});
    QCOMPARE(highlighted(screen.greekPane), QStringList{});
    QCOMPARE(highlighted(screen.czechPane), QStringList{});

    // With B_2 in the panes, its window is left out, as in a key listing.
    screen.clickRow(2);
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), u"B_2"_s);
    QTest::mouseClick(screen.openButton, Qt::LeftButton);
    QCOMPARE(screen.fragmentWindowNames(), QStringList{u"B_1"_s});
    // The panes show the matches of their fragment in both variants (the Czech word after an
    // opening bracket, not the bracket).
    QCOMPARE(highlighted(screen.fragmentWindows().value(0)), QStringList{u"ὁδοῦ"_s});
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"ὁδοί"_s});
    QCOMPARE(highlighted(screen.czechPane), QStringList{u"cesty"_s});

    // Cz runs the search listing again in the other variant, as it does a key listing.
    QToolButton* cz = nullptr;
    for (QToolButton* button : window->findChildren<QToolButton*>())
        if (button->text() == u"Cz"_s)
            cz = button;
    QVERIFY(cz);
    const QString before = screen.log->toPlainText();
    QTest::mouseClick(cz, Qt::LeftButton);
    QCOMPARE(screen.fragmentWindowNames(), QStringList{u"B_1"_s});
    QCOMPARE(screen.log->toPlainText(), before + u"Search: hodos. Fragments: B_1 B_2 \n"_s);
    QCOMPARE(highlighted(screen.fragmentWindows().value(0)), QStringList{u"cestě"_s});
    QCOMPARE(highlighted(screen.greekPane), QStringList{u"ὁδοί"_s});
    QCOMPARE(highlighted(screen.czechPane), QStringList{u"cesty"_s});
}

void TestGuiSearch::hitsAreGroupedByFragment_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("groups");
    // Both variants of a fragment in one group, Greek first.
    QTest::newRow("two lines in each of two fragments")
        << "hodos" << QStringList{u"B_1 — 2 lines"_s, u"B_2 — 2 lines"_s};
    QTest::newRow("one line each, in fragment order")
        << "λογος" << QStringList{u"B_1 — 1 line"_s, u"B_2 — 1 line"_s};
    QTest::newRow("the last fragment alone") << "teleut" << QStringList{u"B_3 — 1 line"_s};
    QTest::newRow("nothing") << "xyz" << QStringList{};
}

void TestGuiSearch::hitsAreGroupedByFragment() {
    QFETCH(QString, query);
    QFETCH(QStringList, groups);
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(query);
    QCOMPARE(screen.groups(), groups);
    // Every group is open, its lines under it.
    for (int group = 0; group < groups.size(); ++group) {
        const QModelIndex row = screen.hitList->model()->index(group, 0);
        QVERIFY(screen.hitList->isExpanded(row));
    }
}

void TestGuiSearch::groupsFoldWithTheKeyboardAndTheMouse() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(u"hodos"_s);
    const QAbstractItemModel* model = screen.hitList->model();
    const QModelIndex first = model->index(0, 0);
    const QModelIndex second = model->index(1, 0);
    const auto shown = [&screen](int hit) { return screen.hitList->visualRect(screen.hit(hit)).isValid(); };
    QVERIFY(shown(0) && shown(1));

    // Left on a group row folds it: its lines vanish, the next group's row moves up.
    const int secondTop = screen.hitList->visualRect(second).top();
    QTest::mouseClick(screen.hitList->viewport(), Qt::LeftButton, {},
                      screen.hitList->visualRect(first).center());
    QTest::keyClick(screen.hitList, Qt::Key_Left);
    QVERIFY(!shown(0) && !shown(1));
    QVERIFY(shown(2));
    QVERIFY(screen.hitList->visualRect(second).top() < secondTop);
    // Down goes past the folded lines to the next group, then into its lines.
    QTest::keyClick(screen.hitList, Qt::Key_Down);
    QCOMPARE(screen.hitList->currentIndex(), second);
    QTest::keyClick(screen.hitList, Qt::Key_Down);
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), u"B_2"_s);
    // Right unfolds: on the folded group's row.
    QTest::keyClick(screen.hitList, Qt::Key_Up);
    QTest::keyClick(screen.hitList, Qt::Key_Up);
    QCOMPARE(screen.hitList->currentIndex(), first);
    QTest::keyClick(screen.hitList, Qt::Key_Right);
    QVERIFY(shown(0) && shown(1));

    // The mouse folds and unfolds on the arrow before the group's name.
    const QRect row = screen.hitList->visualRect(second);
    const QPoint arrow(row.left() - screen.hitList->indentation() / 2, row.center().y());
    QTest::mouseClick(screen.hitList->viewport(), Qt::LeftButton, {}, arrow);
    QVERIFY(!shown(2) && !shown(3));
    QVERIFY(shown(0));
    QTest::mouseClick(screen.hitList->viewport(), Qt::LeftButton, {}, arrow);
    QVERIFY(shown(2) && shown(3));
    // So does a double click on the group's row (a widget gets a press, a release, the
    // double click and a release).
    const QPoint name = screen.hitList->visualRect(first).center();
    QTest::mouseClick(screen.hitList->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseDClick(screen.hitList->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseRelease(screen.hitList->viewport(), Qt::LeftButton, {}, name);
    QVERIFY(!shown(0) && !shown(1));
    // Folding chose no hit: the panes show the one chosen with the keyboard.
    QCOMPARE(QString::fromStdString(screen.greekPane->fragmentName), u"B_2"_s);
}

void TestGuiSearch::theFoundTextIsNeverCutOff() {
    // The built-in texts, whose lines run longer than the panel is wide.
    auto window = openMainWindow(QString());
    Screen screen(*window);
    screen.openPanel();
    QCOMPARE(screen.panel->size(), QSize(560, 420));
    // Many lines, some long, and the longest hint: three keys named.
    screen.search(u"psyche"_s);
    QVERIFY(screen.rows().size() >= 3);
    QVERIFY(screen.hint().contains(u"and 1 more"_s) || screen.hint().count(u"fragment"_s) >= 3);
    // Neither the lines nor the hint widen the panel.
    QCOMPARE(screen.panel->size(), QSize(560, 420));
    const QWidget* viewport = screen.hitList->viewport();
    bool wrapped = false;
    for (int hit = 0; hit < screen.rows().size(); ++hit) {
        const QModelIndex cell = screen.hit(hit, 2);
        screen.hitList->scrollTo(cell);
        // As the reader sees it: once the list has laid out its rows for the column's width.
        QCoreApplication::processEvents();
        const QRect place = screen.hitList->visualRect(cell);
        // The whole cell within the list's width, and the text, wrapped at its width, within it.
        QVERIFY(place.left() >= 0 && place.right() < viewport->width());
        const QRect needed = screen.hitList->fontMetrics().boundingRect(
            QRect(0, 0, place.width() - 4, 10000), Qt::TextWordWrap, cell.data().toString());
        QVERIFY2(needed.height() <= place.height(), qPrintable(cell.data().toString()));
        wrapped = wrapped || needed.height() > screen.hitList->fontMetrics().height();
    }
    // Some line needed more than one line of the list.
    QVERIFY(wrapped);
}

void TestGuiSearch::theHintNamesTheKeysOfTheMatchedWords_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("hint");
    // The fragments counted are those the key lists.
    QTest::newRow("a Greek word and its key")
        << "ψυχ" << "ψυχ is tagged psyche (1 fragment): [search all its forms]";
    QTest::newRow("a Czech word through its key") << "oheň" << "oheň is tagged pyr (1 fragment): [search all its forms]";
    QTest::newRow("a transliteration and a key, one named once")
        << "pyr" << "pyr is tagged pyr (1 fragment): [search all its forms]";
    // The most widespread first; a fragment counts when either of its texts has the key.
    QTest::newRow("keys of several words, the most widespread first")
        << "o" << "o is tagged hodos (2 fragments), logos (2 fragments), pyr (1 fragment) and 1 more: [search all its forms]";
    QTest::newRow("a key with an accent") << "konec" << "konec is tagged télos (1 fragment): [search all its forms]";
    QTest::newRow("words without a key") << "teku" << "";
    QTest::newRow("nothing found, nothing near") << "xyzzy" << "";
}

void TestGuiSearch::theHintNamesTheKeysOfTheMatchedWords() {
    QFETCH(QString, query);
    QFETCH(QString, hint);
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(query);
    QCOMPARE(screen.hint(), hint);
}

void TestGuiSearch::theAllFormsHintSearchesEveryForm() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(u"ψυχ"_s);
    QCOMPARE(screen.rows(), QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s});
    screen.clickHint(u"search all its forms"_s);
    QCOMPARE(screen.field->text(), u"=ψυχ"_s);
    // Every word tagged psyche, in both languages, at once.
    QCOMPARE(screen.rows(), (QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s, u"B_1 | cz | 1 | Slovo duši posel"_s}));
    QCOMPARE(screen.emphasised(1), u"Slovo <b>duši</b> posel"_s);
    QCOMPARE(screen.status->text(), u"=ψυχ matched key (2 lines): 2 lines."_s);
    QCOMPARE(screen.hint(), QString());

    // Two terms with keys: one sentence each, one click for both, each term in its place.
    screen.search(u"pyr  slovo"_s);
    QCOMPARE(screen.hint(), u"pyr is tagged pyr (1 fragment); slovo is tagged logos (2 fragments): "
                            u"[search all their forms]"_s);
    screen.clickHint(u"search all their forms"_s);
    QCOMPARE(screen.field->text(), u"=pyr  =slovo"_s);
    QCOMPARE(screen.rows(), (QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s,
                                         u"B_1 | gr | 2 | ἀϋτὴ καὶ αὐτὸς εὑρίσκω τὸ πῦρ"_s,
                                         u"B_1 | cz | 1 | Slovo duši posel"_s, u"B_1 | cz | 2 | Duše a oheň"_s}));
}

void TestGuiSearch::nearMissesWhenNothingMatches_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("a key one letter off")
        << "psyhe" << "Near psyhe in the texts: [psyche]" << "psyche" << "psyche"
        << QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s, u"B_1 | cz | 1 | Slovo duši posel"_s};
    QTest::newRow("Greek, the second offered")
        << "λογον" << "Near λογον in the texts: [λογος] [λογου]" << "λογου" << "λογου"
        << QStringList{u"B_2 | gr | 1 | ῥέω λόγου πέρι [αἱ ὁδοί]."_s};
    // The first term that finds nothing alone is mended in its place.
    QTest::newRow("one of two terms")
        << "-teku psyhe" << "Near psyhe in the texts: [psyche]" << "psyche" << "-teku psyche"
        << QStringList{u"B_1 | gr | 1 | ὁ λόγος τῇ ψυχῇ ἄγγελος"_s, u"B_1 | cz | 1 | Slovo duši posel"_s};
    QTest::newRow("Czech, three at most")
        << "dusx" << "Near dusx in the texts: [duse] [dusi] [dusot]" << "dusot" << "dusot"
        << QStringList{u"B_2 | cz | 3 | SLOVO dusot"_s};
}

void TestGuiSearch::nearMissesWhenNothingMatches() {
    QFETCH(QString, query);
    QFETCH(QString, hint);
    QFETCH(QString, clicked);
    QFETCH(QString, searched);
    QFETCH(QStringList, rows);
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(query);
    QCOMPARE(screen.rows(), QStringList{});
    QCOMPARE(screen.hint(), hint);
    screen.clickHint(clicked);
    QCOMPARE(screen.field->text(), searched);
    QCOMPARE(screen.rows(), rows);
    // What it found has its own hint, or none.
    QVERIFY(!screen.hint().startsWith(u"Near "_s));
}

void TestGuiSearch::exportWritesTheHitsAsTheCommandLineDoes() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    QVERIFY(!screen.exportButton->isEnabled());
    screen.search(u"hodos"_s);
    QTemporaryDir directory;
    const QString path = directory.filePath(u"hits.tsv"_s);
    // An older file of that name is replaced whole.
    writeFileBytes(path, QByteArray(5000, 'x'));
    window.dialogs->savedFileName = path;
    QTest::mouseClick(screen.exportButton, Qt::LeftButton);

    QCOMPARE(window.dialogs->saveQuestions.size(), 1);
    QCOMPARE(window.dialogs->saveQuestions.front().parent, screen.panel);
    QCOMPARE(window.dialogs->saveQuestions.front().caption, u"Export Hits"_s);
    QCOMPARE(window.dialogs->saveQuestions.front().suggestedName, u"search.tsv"_s);
    QCOMPARE(window.dialogs->saveQuestions.front().filter, u"Tab-separated values (*.tsv)"_s);
    const QByteArray expected = u"B_1\tgr\tp1\tὁ σχολιαστὴς περὶ τῆς ὁδοῦ\n"
                                u"B_1\tcz\tp1\tScholiasta o cestě\n"
                                u"B_2\tgr\t1\tῥέω λόγου πέρι [αἱ ὁδοί].\n"
                                u"B_2\tcz\t1\tTeku o slovech [cesty].\n"_s.toUtf8();
    QCOMPARE(readFileBytes(path), expected);
    QCOMPARE(screen.status->text(), u"4 lines exported to %1."_s.arg(path));
    // The command line's search of the same texts writes the same bytes.
    Corpus corpus;
    QVERIFY(CorpusBuilder(readFileBytes(testDataPath(u"search/Bgr"_s)), readFileBytes(testDataPath(u"search/Bcz"_s)))
                .load(corpus));
    std::ostringstream searched;
    QCOMPARE(searchCorpus(corpus, "hodos", searched), 0);
    QCOMPARE(QByteArray::fromStdString(searched.str()), expected);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{u"hits.tsv"_s});
}

void TestGuiSearch::exportThatFailsOrIsCancelled() {
    auto window = openWindow();
    Screen screen(*window);
    screen.openPanel();
    screen.search(u"pyr"_s);
    const QString status = screen.status->text();
    // Cancelled: nothing written, nothing said.
    QTemporaryDir directory;
    window.dialogs->savedFileName.clear();
    QTest::mouseClick(screen.exportButton, Qt::LeftButton);
    QCOMPARE(window.dialogs->saveQuestions.size(), 1);
    QCOMPARE(screen.status->text(), status);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{});
    // Into a folder that does not exist: the line says why.
    const QString path = directory.filePath(u"missing/hits.tsv"_s);
    window.dialogs->savedFileName = path;
    QTest::mouseClick(screen.exportButton, Qt::LeftButton);
    QVERIFY2(screen.status->text().startsWith(u"Could not export the hits to %1: "_s.arg(path)),
             qPrintable(screen.status->text()));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestGuiSearch)
#include "tst_gui_search.moc"
