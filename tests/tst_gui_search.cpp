// The search panel driven as a reader drives it: Ctrl+F, typing with and without Enter, the
// line that says how the query matched, the hit list, choosing a hit (the panes and their
// highlights) and opening every fragment with a hit as fragment windows; and the index, built
// on a worker once the window's first frame is up: a search asked for before it is ready says
// so and runs when it is. The corpus is the fixture of tst_search (data/search).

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
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

#include <atomic>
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
        for (int group = 0; group < model->rowCount(); ++group)
            groups << model->index(group, 0).data().toString();
        return groups;
    }

    // The hits as the reader reads them, each with the fragment of its group.
    QStringList rows() const {
        QStringList rows;
        const QAbstractItemModel* model = hitList->model();
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex parent = model->index(group, 0);
            const QString fragment = parent.data().toString().section(u" — "_s, 0, 0);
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
    QTest::newRow("across two words")
        << "o slov" << 0 << "Teku <b>o slov</b>ech [cesty]." << QStringList{} << QStringList{u"o slov"_s};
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
    const QString fragment = screen.hit(row).parent().data().toString().section(u" \u2014 "_s, 0, 0);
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

QTEST_MAIN(TestGuiSearch)
#include "tst_gui_search.moc"
