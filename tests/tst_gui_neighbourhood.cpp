// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The neighbourhood window driven as a reader drives it: opened from the View menu on the
// fragment in the first pane, thinned by a minimum weight and by keys left out, zoomed and
// fitted, hovered, clicked, chosen from the ranking, taken back, made to follow the panes and
// saved as a picture; and the ring layout that keeps labels apart.

#include "corpus/Fragment.h"
#include "corpus/Links.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/Skarnavoli.h"
#include "testsupport.h"
#include "view/NeighbourhoodLayout.h"
#include "view/NeighbourhoodView.h"
#include "view/WFragment.h"
#include "windowsupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsItem>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// True when two boxes of size box centred at a and b overlap.
bool overlap(const QPointF& a, const QPointF& b, const QSizeF& box) {
    return std::abs(a.x() - b.x()) < box.width() && std::abs(a.y() - b.y()) < box.height();
}

double distanceFromOrigin(const QPointF& p) {
    return std::hypot(p.x(), p.y());
}

// The weights map neighbour names to weights, and the minimum itself counts: weights 5, 3 and 2
// with a minimum of 3 give 2.
int countAtLeast(const NeighbourWeights& weights, int minimum) {
    return int(std::count_if(weights.begin(), weights.end(),
                             [minimum](const auto& w) { return w.second >= minimum; }));
}

// The window's parts, found as the reader finds them.
struct NeighbourhoodScreen {
    // The parts are looked up by type alone, and findChild returns one matching descendant or
    // null. A second spin box, check box or table of the same type in the window could therefore
    // make a lookup here ambiguous. The parameter hides the member of the same name, but both hold
    // the same pointer, which must not be null.
    explicit NeighbourhoodScreen(NeighbourhoodWindow* window) : window(window) {
        view = window->findChild<NeighbourhoodView*>();
        back = window->findChild<QToolButton*>();
        minimumWeight = window->findChild<QSpinBox*>();
        amongNeighbours = window->findChild<QCheckBox*>();
        save = window->findChild<QPushButton*>();
        explanation = window->findChild<QPlainTextEdit*>();
        pngScale = window->findChild<QComboBox*>();
        ranking = window->findChild<QTableView*>();
        keys = window->findChild<QTreeWidget*>();
        // The heading has no type of its own, so it is told from the other labels by its text at
        // the moment of construction. The last label that matches wins, and heading stays null
        // when none does, so a test that needs it builds the screen after a fragment is on show.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(QLatin1String(" shown")) ||
                label->text().startsWith(QLatin1String("B_")))
                heading = label;
    }
    // Checks or unchecks the key in the key list as a reader does, with the space bar.
    void toggleKey(const QString& key) const {
        // The comparison ends only this helper when it fails: the failure is recorded and the
        // calling test runs on. The front of the list is read only once exactly one item has been
        // found.
        const QList<QTreeWidgetItem*> found = keys->findItems(key, Qt::MatchExactly, 0);
        QCOMPARE(found.size(), qsizetype(1));
        // The space bar acts on the current item, so the key's row is made current before the key
        // press. One press turns the check mark over, whichever state it was in, so calling this
        // twice restores the key.
        keys->setFocus();
        keys->setCurrentItem(found.front());
        QTest::keyClick(keys, Qt::Key_Space);
    }
    // The ranking as shown: "neighbour weight: keys" per row.
    QStringList rankingRows() const {
        // The rows are read from the model, not from the painted table, so rows scrolled out of
        // sight are included. The text has the same form as that built by expectedRanking, and a
        // comparison of the two checks order as well as content.
        QStringList rows;
        const QAbstractItemModel* model = ranking->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString() + QLatin1Char(' ') +
                        model->index(row, 1).data().toString() + QStringLiteral(": ") +
                        model->index(row, 2).data().toString());
        return rows;
    }
    // The whole picture lies in the view.
    bool pictureFits() const {
        // Mapping from the scene rounds to whole pixels, so the viewport is widened by one pixel
        // on each side before the test.
        return view->viewport()
            ->rect()
            .adjusted(-1, -1, 1, 1)
            .contains(view->mapFromScene(view->pictureRect()).boundingRect());
    }
    // The result is in viewport coordinates, which hover and the simulated clicks expect. It holds
    // only for the current zoom and layout, so it has to be asked for again after either changes.
    QPoint pointOf(const std::string& name) const { return view->mapFromScene(view->nodeBox(name).center()); }
    // The offscreen platform moves no pointer for QTest::mouseMove: the move is sent as the
    // window system would deliver it.
    void hover(const QPoint& point) const {
        // A move carries no button, hence the two NoButton arguments. The event is sent and not
        // posted, so it has been handled when hover returns and the explanation can be read on the
        // next line.
        QMouseEvent move(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    void setMinimumWeight(int weight) const {
        // Selecting the old number first makes the typed digits replace it instead of joining it.
        // Return ends the edit. The weight has to lie within the spin box's range, or the typed
        // text is not accepted as it stands.
        minimumWeight->selectAll();
        QTest::keyClicks(minimumWeight, QString::number(weight));
        QTest::keyClick(minimumWeight, Qt::Key_Return);
    }
    NeighbourhoodWindow* window;
    NeighbourhoodView* view = nullptr;
    QToolButton* back = nullptr;
    QSpinBox* minimumWeight = nullptr;
    QCheckBox* amongNeighbours = nullptr;
    QPushButton* save = nullptr;
    QPlainTextEdit* explanation = nullptr;
    QComboBox* pngScale = nullptr;
    QTableView* ranking = nullptr;
    QTreeWidget* keys = nullptr;
    QLabel* heading = nullptr;
};

// The ranking the window should show: the links of name without the keys left out, at least
// minimum weight, by weight then name.
QStringList expectedRanking(const Corpus& corpus, const std::string& name, const KeysLeftOut& leftOut,
                            int minimum) {
    // The name must exist in the corpus, as the result of the lookup is dereferenced unchecked.
    // Equal weights are ordered by comparing the names as plain strings, so B_10 comes before B_2.
    // The minimum is applied after sorting and does not disturb the order.
    std::vector<Link> links = linksOf(corpus, *corpus.fragment(false, name), leftOut);
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.neighbour < b.neighbour;
    });
    QStringList rows;
    for (const Link& link : links)
        if (link.weight >= minimum)
            rows.append(QString::fromStdString(link.neighbour) + QLatin1Char(' ') +
                        QString::number(link.weight) + QStringLiteral(": ") +
                        QString::fromStdString(joinKeys(link.keys)));
    return rows;
}

// A directory without a configuration file, for windows on the built-in texts alone.
QString noConfigurationDirectory() {
    // The directory is created on the first call and shared by every later one. Being static, it
    // lasts until the program ends, when its destructor removes it.
    static const QTemporaryDir directory;
    return directory.path();
}

// A main window on the built-in corpus with fragment selected and the neighbourhood opened
// by its shortcut.
OpenWindow openNeighbourhood(const QString& fragment) {
    // The order matters: the window is made active so that the shortcut can reach it, and the
    // fragment is selected before the shortcut opens the picture on it. A window that does not
    // become active only gives a warning here. Tests keep the returned value for their whole body,
    // because NeighbourhoodScreen holds plain pointers to the widgets.
    OpenWindow window = openMainWindow(QString(), noConfigurationDirectory());
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("window not active");
    WindowScreen(*window).selectFragment(fragment);
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    return window;
}

} // namespace

// Qt Test runs initTestCase first and then each slot, once per row where a slot with the same name
// ending in _data supplies rows. The window tests read the expected weights, links and keys from a
// corpus of their own and compare them with what the widgets show, so the two sides meet only in
// the result.
class TestNeighbourhood : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ringLayoutKeepsBoxesApart_data();
    void ringLayoutKeepsBoxesApart();
    void opensOnFirstPaneWithStrongestNearest_data();
    void opensOnFirstPaneWithStrongestNearest();
    void minimumWeightAndLinksAmongNeighbours();
    void hoverExplainsAndHighlightsFirstPane();
    void hoverALinkAmongNeighbours();
    void clickBackAndFollowingThePanes();
    void keyListLeavesKeysOut();
    void fitsAndZooms();
    void rankingChoosesANeighbour();
    void savesPicture_data();
    void savesPicture();
    void pngScales_data();
    void pngScales();
    void saysInsteadOfPicture_data();
    void saysInsteadOfPicture();

private:
    // Loaded once by initTestCase and not loaded again by any test. It is already filled when the
    // data slots run, which lets one of them choose a fragment from it. If loading fails, Qt Test
    // skips the tests that depend on it.
    Corpus builtIn;
};

void TestNeighbourhood::initTestCase() {
    // The built-in texts, no configuration file.
    QVERIFY(CorpusBuilder::builtIn(true).load(builtIn));
}

// The rows vary both the number of boxes and their shape. Wide boxes collide mostly side by side
// and tall ones mostly above each other, so a layout that spaced only one axis would fail on one
// of them.
void TestNeighbourhood::ringLayoutKeepsBoxesApart_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QSizeF>("box");
    QTest::newRow("one neighbour") << 1 << QSizeF(50, 20);
    QTest::newRow("a first ring just full, one more on the next") << 13 << QSizeF(50, 20);
    QTest::newRow("150 short names") << 150 << QSizeF(56, 22);
    QTest::newRow("150 long names") << 150 << QSizeF(220, 22);
    QTest::newRow("300 tall boxes") << 300 << QSizeF(30, 60);
}

void TestNeighbourhood::ringLayoutKeepsBoxesApart() {
    QFETCH(int, count);
    QFETCH(QSizeF, box);
    const std::vector<QPointF> points = ringLayout(std::size_t(count), box);
    QCOMPARE(int(points.size()), count);
    // The layout has to be repeatable: a second call with the same arguments gives the same points
    // in the same order.
    QVERIFY(points == ringLayout(std::size_t(count), box));
    // Each box is checked against the origin, where the centre's own box lies, against the
    // distance of the one before, and against all later boxes. Starting b at a + 1 visits each
    // pair once: 150 boxes make 150 × 149 / 2 = 11175 pairs. The small allowance on the distance
    // absorbs rounding between points on the same ring.
    for (std::size_t a = 0; a < points.size(); ++a) {
        QVERIFY(!overlap(points[a], QPointF(0, 0), box));
        if (a > 0)
            QVERIFY(distanceFromOrigin(points[a]) >= distanceFromOrigin(points[a - 1]) - 1e-9);
        for (std::size_t b = a + 1; b < points.size(); ++b)
            QVERIFY2(!overlap(points[a], points[b], box),
                     qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
    }
}

void TestNeighbourhood::opensOnFirstPaneWithStrongestNearest_data() {
    QTest::addColumn<QString>("fragment");
    QTest::newRow("B_1") << "B_1";
    std::string most;
    std::size_t mostCount = 0;
    // Finds the fragment with the most neighbours, which is the hardest case for labels that must
    // neither overlap nor shrink. The comparison is strict, so the first of several with the same
    // count is kept.
    for (const Fragment& f : builtIn.greek) {
        NeighbourWeights weights;
        f.collectNeighbours(builtIn, weights);
        if (weights.size() > mostCount) {
            mostCount = weights.size();
            most = f.name;
        }
    }
    QTest::newRow("the most linked fragment") << QString::fromStdString(most);
}

void TestNeighbourhood::opensOnFirstPaneWithStrongestNearest() {
    QFETCH(QString, fragment);
    const auto window = openNeighbourhood(fragment);
    auto* neighbourhood = window->findChild<NeighbourhoodWindow*>();
    // The window is a child of the main window as an object, which is how it is found, and still a
    // window of its own on the screen. The null test comes first so that the other two calls are
    // not made on a null pointer.
    QVERIFY(neighbourhood && neighbourhood->isVisible() && neighbourhood->isWindow());
    NeighbourhoodScreen screen(neighbourhood);
    QCOMPARE(screen.view->centre(), fragment.toStdString());
    QVERIFY(neighbourhood->windowTitle().contains(fragment));

    NeighbourWeights weights;
    // The expected neighbours come from the test's corpus. The sizes agree only if the window
    // opens without hiding weak links, as no minimum has been set yet.
    builtIn.fragment(false, fragment.toStdString())->collectNeighbours(builtIn, weights);
    const std::vector<std::string> shown = screen.view->shownNeighbours();
    QCOMPARE(shown.size(), weights.size());
    QVERIFY(screen.view->message().isEmpty());

    // Weights never grow and distances never shrink from the first neighbour to the last.
    const QPointF centre = screen.view->nodeBox(fragment.toStdString()).center();
    // The loop starts at 1 because each neighbour is compared with the one before it. The lookup
    // with at throws for a name that is not a neighbour, so a wrongly drawn node fails here too.
    for (std::size_t n = 1; n < shown.size(); ++n) {
        QVERIFY(weights.at(shown[n]) <= weights.at(shown[n - 1]));
        QVERIFY(QLineF(centre, screen.view->nodeBox(shown[n]).center()).length() >=
                QLineF(centre, screen.view->nodeBox(shown[n - 1]).center()).length() - 1e-6);
    }
    // No two labels overlap, the centre's included.
    std::vector<QRectF> boxes{screen.view->nodeBox(fragment.toStdString())};
    // The centre's box already stands first in the list, so the pairwise check below covers it
    // without a case of its own. Boxes that share only an edge do not intersect.
    for (const std::string& name : shown)
        boxes.push_back(screen.view->nodeBox(name));
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            QVERIFY(!boxes[a].intersects(boxes[b]));
    // Readable: the picture is not shrunk below four fifths of its size.
    QVERIFY(screen.view->transform().m11() >= 0.8);
}

void TestNeighbourhood::minimumWeightAndLinksAmongNeighbours() {
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    NeighbourWeights weights;
    builtIn.fragment(false, "B_1")->collectNeighbours(builtIn, weights);
    // A condition on the texts: some neighbours must weigh less than 3, or raising the minimum to
    // 3 would hide nothing and the next check would prove nothing.
    QVERIFY(countAtLeast(weights, 3) < int(weights.size()));

    screen.setMinimumWeight(3);
    QCOMPARE(int(screen.view->shownNeighbours().size()), countAtLeast(weights, 3));
    // Counted after thinning and before the check box is used, so that any growth in the number of
    // items comes from the check box alone.
    const int lines = int(screen.view->scene()->items().size());

    // Links among neighbours add lines, and only between drawn neighbours.
    QTest::mouseClick(screen.amongNeighbours, Qt::LeftButton, {},
                      QPoint(8, screen.amongNeighbours->height() / 2));
    // The click is aimed 8 pixels from the left edge, at the mark itself, because the middle of a
    // wide check box may lie outside the part that reacts. This confirms that it was hit before
    // the effect is examined.
    QVERIFY(screen.amongNeighbours->isChecked());
    QVERIFY(int(screen.view->scene()->items().size()) > lines);
    QCOMPARE(int(screen.view->shownNeighbours().size()), countAtLeast(weights, 3));

    // The minimum goes up to the strongest weight, which leaves the strongest neighbours.
    const int strongest = std::max_element(weights.begin(), weights.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->second;
    // With weights 5, 5 and 3 the maximum is 5, and choosing it leaves two neighbours. As the
    // minimum is inclusive, the picture cannot be emptied by turning the spin box up.
    QCOMPARE(screen.minimumWeight->maximum(), strongest);
    screen.setMinimumWeight(strongest);
    QCOMPARE(int(screen.view->shownNeighbours().size()), countAtLeast(weights, strongest));
}

void TestNeighbourhood::hoverExplainsAndHighlightsFirstPane() {
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    WFragment* greekPane = WindowScreen(*window).greekPane;
    // Taken before the first hover, to be compared with the text once the pointer has left
    // everything.
    const QString idle = screen.explanation->toPlainText();

    // The shown neighbours run from strongest to weakest, so front is the strongest and back, used
    // further down, the weakest.
    const std::string strongest = screen.view->shownNeighbours().front();
    const Fragment& b1 = *builtIn.fragment(false, "B_1");
    const SharedKeys shared = sharedKeys(builtIn, b1, *builtIn.fragment(false, strongest));
    QVERIFY(!shared.empty());

    screen.hover(screen.pointOf(strongest));
    const QStringList lines = screen.explanation->toPlainText().split(QLatin1Char('\n'));
    long long weight = 0;
    // The weight of a link is the sum of its keys' shares: one key used 2 × 3 times and another 1
    // × 1 time give 6 + 1 = 7.
    for (const SharedKey& key : shared)
        weight += key.share;
    QVERIFY2(lines.value(0).startsWith(
                 QStringLiteral("B_1 and %1: weight %2").arg(QString::fromStdString(strongest)).arg(weight)),
             qPrintable(lines.value(0)));
    QCOMPARE(lines.value(1), QString::fromUtf8("key: uses in B_1 \u00d7 uses in %1 = share")
                                 .arg(QString::fromStdString(strongest)));
    // The first line names the pair and its weight, the second explains the columns, and one line
    // per shared key follows: two keys make four lines. This also guards the indexing by n + 2
    // below.
    QCOMPARE(lines.size(), int(shared.size()) + 2);
    for (std::size_t n = 0; n < shared.size(); ++n)
        QCOMPARE(lines[int(n) + 2], QString::fromUtf8("%1: %2 \u00d7 %3 = %4")
                                        .arg(QString::fromStdString(shared[n].key))
                                        .arg(shared[n].usesInFragment)
                                        .arg(shared[n].usesInNeighbour)
                                        .arg(shared[n].share));
    // The same text as the neighbour's tool tip.
    bool tooltip = false;
    // Several items can lie under one point, such as a label and the box behind it, so it is
    // enough that one of them carries the text.
    for (QGraphicsItem* item : screen.view->items(screen.pointOf(strongest)))
        tooltip = tooltip || item->toolTip() == screen.explanation->toPlainText();
    QVERIFY(tooltip);

    // The shared keys' words are highlighted in the first pane, and the text stays as it was.
    const QString paneText = greekPane->toPlainText();
    const QList<QTextEdit::ExtraSelection> highlights = greekPane->extraSelections();
    // The number of uses is a lower bound for the highlights: each use of a shared key in B_1
    // needs one, and more are allowed.
    int uses = 0;
    for (const SharedKey& key : shared)
        uses += key.usesInFragment;
    QVERIFY(highlights.size() >= uses);
    QCOMPARE(greekPane->toPlainText(), paneText);

    // The link to the weakest neighbour, just short of its label, explains the same way.
    const std::string weakest = screen.view->shownNeighbours().back();
    const QRectF box = screen.view->nodeBox(weakest);
    const QLineF link(screen.view->nodeBox("B_1").center(), box.center());
    // Half the label's diagonal plus 6 is far enough from its centre to be outside the label,
    // whichever side the link comes from. A box of 56 by 22 gives about 30 + 6 = 36, and on a link
    // 200 long the pointer then goes to about 0.82 of the way from the centre.
    const double reach = QLineF(box.center(), box.topLeft()).length() + 6;
    screen.hover(screen.view->mapFromScene(link.pointAt(1 - reach / link.length())));
    QVERIFY2(screen.explanation->toPlainText().startsWith(
                 QStringLiteral("B_1 and %1: weight").arg(QString::fromStdString(weakest))),
             qPrintable(screen.explanation->toPlainText()));
    QVERIFY(!greekPane->extraSelections().isEmpty());
    // Its weight is drawn beside it.
    NeighbourWeights b1Weights;
    b1.collectNeighbours(builtIn, b1Weights);
    QCOMPARE(screen.view->hoveredWeightText(), QString::number(b1Weights.at(weakest)));

    // Away from every node and link, the explanation, the weight and the highlights go.
    screen.hover(QPoint(2, 2));
    QCOMPARE(screen.explanation->toPlainText(), idle);
    QCOMPARE(screen.view->hoveredWeightText(), QString());
    QVERIFY(greekPane->extraSelections().isEmpty());
}

void TestNeighbourhood::hoverALinkAmongNeighbours() {
    const auto window = openNeighbourhood(QStringLiteral("B_3"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    QTest::mouseClick(screen.amongNeighbours, Qt::LeftButton, {},
                      QPoint(8, screen.amongNeighbours->height() / 2));
    QVERIFY(screen.amongNeighbours->isChecked());

    // Drawn in the hover colour near point (the line is antialiased: its middle may fall
    // between pixels).
    const auto drawnHovered = [&screen](const QPoint& point) {
        // The viewport is painted afresh into the picture, so it shows the state left by the hover
        // just sent without waiting for a repaint.
        const QImage picture = screen.view->viewport()->grab().toImage();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = picture.pixelColor(point + QPoint(dx, dy));
                // The ranges describe a strong orange. A grey has nearly equal red, green and
                // blue, so it cannot meet the limits on red and blue together.
                if (c.red() > 190 && c.green() > 100 && c.green() < 150 && c.blue() < 30)
                    return true;
            }
        return false;
    };
    // The middle of a link between two neighbours: hovered, it is explained and drawn in the
    // hover colour; left, it goes back to its light grey.
    const std::vector<std::string> shown = screen.view->shownNeighbours();
    int explained = 0;
    for (const std::string& first : shown) {
        // Gathered once for each first name and used for all its partners in the inner loop.
        NeighbourWeights weights;
        builtIn.fragment(false, first)->collectNeighbours(builtIn, weights);
        for (const std::string& second : shown) {
            // Keeping only pairs in ascending order visits each link once and leaves out a node
            // paired with itself: B_1 with B_2 is tried, B_2 with B_1 is not. The same order is
            // expected in the explanation, which names the lesser string first. A count of zero
            // means that the two share no link.
            if (first >= second || weights.count(second) == 0)
                continue;
            const QPoint middle = screen.view->mapFromScene(
                QLineF(screen.view->nodeBox(first).center(), screen.view->nodeBox(second).center()).center());
            screen.hover(middle);
            const QString expected = QStringLiteral("%1 and %2: weight %3")
                                         .arg(QString::fromStdString(first), QString::fromStdString(second))
                                         .arg(weights[second]);
            if (!screen.explanation->toPlainText().startsWith(expected))
                continue; // a node or a link to the centre lies on top there
            ++explained;
            QVERIFY(drawnHovered(middle));
            screen.hover(QPoint(2, 2));
            QVERIFY(!drawnHovered(middle));
        }
    }
    // Pairs whose middle is covered are passed over above, so without this the test could succeed
    // having checked no link at all.
    QVERIFY(explained > 0);
}

void TestNeighbourhood::clickBackAndFollowingThePanes() {
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    WFragment* greekPane = WindowScreen(*window).greekPane;
    // Nothing has been left behind yet, so there is nowhere to go back to.
    QVERIFY(!screen.back->isEnabled());

    const std::string neighbour = screen.view->shownNeighbours().back();
    QTest::mouseClick(screen.view->viewport(), Qt::LeftButton, {}, screen.pointOf(neighbour));
    QCOMPARE(screen.view->centre(), neighbour);
    // A click in the picture also moves the first pane, so picture and pane are checked together
    // after each step.
    QCOMPARE(greekPane->fragmentName, neighbour);
    QVERIFY(screen.back->isEnabled());

    QTest::mouseClick(screen.back, Qt::LeftButton);
    QCOMPARE(screen.view->centre(), std::string("B_1"));
    QCOMPARE(greekPane->fragmentName, std::string("B_1"));
    // Going back uses up the step and does not record the fragment it left. If it did, Back would
    // still be enabled here and would swing between the two fragments.
    QVERIFY(!screen.back->isEnabled());

    // Selecting in the main window moves the picture along, and Back returns from there.
    WindowScreen(*window).selectFragment(QStringLiteral("B_2"));
    QCOMPARE(screen.view->centre(), std::string("B_2"));
    QTest::mouseClick(screen.back, Qt::LeftButton);
    QCOMPARE(screen.view->centre(), std::string("B_1"));
    QCOMPARE(greekPane->fragmentName, std::string("B_1"));
}

void TestNeighbourhood::keyListLeavesKeysOut() {
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    QVERIFY(screen.keys && screen.heading && screen.ranking);

    // Every key the links count, the most widely used first, with its fragments.
    const std::vector<KeyReach> reach = keysByReach(builtIn);
    QCOMPARE(screen.keys->topLevelItemCount(), int(reach.size()));
    // The number of rows was compared in full. The first three are enough to show the order, the
    // counts and that keys begin checked.
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(screen.keys->topLevelItem(n)->text(0), QString::fromStdString(reach[std::size_t(n)].key));
        QCOMPARE(screen.keys->topLevelItem(n)->text(1), QString::number(reach[std::size_t(n)].fragments));
        QCOMPARE(screen.keys->topLevelItem(n)->checkState(0), Qt::Checked);
    }
    QVERIFY(!screen.heading->text().contains(QLatin1String("left out")));
    QCOMPARE(screen.rankingRows(), expectedRanking(builtIn, "B_1", KeysLeftOut(), 1));

    // Leaving out logos thins the picture, the ranking, the heading and the explanations.
    const QString logos = QStringLiteral("logos");
    const std::vector<std::string> before = screen.view->shownNeighbours();
    screen.toggleKey(logos);
    KeysLeftOut leftOut;
    // The same key is left out twice over: by the check box in the window and here in a set of the
    // test's own, from which all the expected values below are worked out.
    leftOut.leaveOut(builtIn.keyIndex.find("logos"));
    const NeighbourWeights weights = neighbourWeights(builtIn, *builtIn.fragment(false, "B_1"), leftOut);
    // At least one neighbour must be tied to B_1 by logos alone. One that shares another key as
    // well stays, with less weight: shares of 4 by logos and 1 by another key leave a weight of 1.
    QVERIFY(weights.size() < before.size());
    QCOMPARE(screen.view->shownNeighbours().size(), weights.size());
    QCOMPARE(screen.view->neighbourCount(), int(weights.size()));
    for (const std::string& name : screen.view->shownNeighbours())
        QVERIFY(weights.count(name) == 1);
    QVERIFY2(screen.heading->text().endsWith(QLatin1String("; 1 key left out")),
             qPrintable(screen.heading->text()));
    QCOMPARE(screen.rankingRows(), expectedRanking(builtIn, "B_1", leftOut, 1));
    // Once the scroll bars it no longer needs are gone.
    QTRY_VERIFY(screen.pictureFits() || screen.view->scale() <= 0.8 + 1e-9);
    // Asked for again, because losing a key lowers some weights and another neighbour may now come
    // first.
    const std::string strongest = screen.view->shownNeighbours().front();
    screen.hover(screen.pointOf(strongest));
    QVERIFY(screen.explanation->toPlainText().startsWith(QStringLiteral("B_1 and %1: weight %2")
                                                             .arg(QString::fromStdString(strongest))
                                                             .arg(weights.at(strongest))));
    // The newline ties the search to the start of a line, so a longer key that merely ends in
    // these letters would not be mistaken for it.
    QVERIFY(!screen.explanation->toPlainText().contains(QLatin1String("\nlogos:")));

    // The key stays left out for the next fragment; checked again, it counts again.
    QTest::mouseClick(screen.view->viewport(), Qt::LeftButton, {}, screen.pointOf(strongest));
    QCOMPARE(screen.view->centre(), strongest);
    QCOMPARE(screen.rankingRows(), expectedRanking(builtIn, strongest, leftOut, 1));
    screen.toggleKey(logos);
    QVERIFY(!screen.heading->text().contains(QLatin1String("left out")));
    QCOMPARE(screen.rankingRows(), expectedRanking(builtIn, strongest, KeysLeftOut(), 1));
}

void TestNeighbourhood::fitsAndZooms() {
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    // The scale with every neighbour shown, compared again at the end when the minimum returns to
    // 1.
    const double opened = screen.view->scale();

    // Thinned to its strongest links, the picture grows to fill the view.
    screen.setMinimumWeight(screen.minimumWeight->maximum());
    QVERIFY(screen.view->scale() > opened);
    QTRY_VERIFY(screen.pictureFits());
    const double fitted = screen.view->scale();

    // Ctrl++ and Ctrl+- zoom wherever the focus is in the window, Ctrl+0 fits again.
    screen.window->activateWindow();
    // Shortcuts go to the active window, so the test waits for it. The focus is then put in the
    // spin box to show that the zoom keys do not depend on the picture having it.
    QVERIFY(QTest::qWaitForWindowActive(screen.window));
    QTRY_COMPARE(QApplication::activeWindow(), screen.window);
    screen.minimumWeight->setFocus();
    QTest::keyClick(screen.window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(screen.view->scale(), fitted * 1.25);
    QTest::keyClick(screen.window, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(screen.window, Qt::Key_Minus, Qt::ControlModifier);
    // One step in and two steps out leave one step out: from 1 the scale goes to 1.25, back to 1
    // and on to 0.8. The allowance covers rounding in the repeated factors.
    QVERIFY(qAbs(screen.view->scale() - fitted / 1.25) < 1e-9);
    QTest::keyClick(screen.window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(screen.view->scale(), fitted);

    // Ctrl with the wheel zooms; the wheel alone does not.
    const QPoint middle = screen.view->viewport()->rect().center();
    // An angle of 120 is one notch of an ordinary wheel, as Qt counts in eighths of a degree. The
    // pixel distance is left empty, so the angle alone describes the turn.
    const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(middle, screen.view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(screen.view->viewport(), &event);
    };
    wheel(Qt::NoModifier);
    QCOMPARE(screen.view->scale(), fitted);
    wheel(Qt::ControlModifier);
    QCOMPARE(screen.view->scale(), fitted * 1.25);

    // A change of the minimum weight fits the picture again.
    screen.setMinimumWeight(1);
    // The earlier zooming leaves no trace: the fit follows from the picture and the view, so the
    // same neighbours give the scale the window opened with.
    QCOMPARE(screen.view->scale(), opened);
    QVERIFY(screen.view->scale() >= 0.8);
}

void TestNeighbourhood::rankingChoosesANeighbour() {
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    screen.setMinimumWeight(2);
    const QStringList rows = screen.rankingRows();
    QCOMPARE(rows, expectedRanking(builtIn, "B_1", KeysLeftOut(), 2));
    QCOMPARE(rows.size(), int(screen.view->shownNeighbours().size()));

    // Choosing the third row selects its neighbour as a click on it does.
    const QString third = rows.value(2).section(QLatin1Char(' '), 0, 0);
    const QModelIndex cell = screen.ranking->model()->index(2, 1);
    // The cell must be in sight before its rectangle is taken, since a click outside the viewport
    // would miss it. Column 1 is the weight, which shows that a row can be chosen by a cell other
    // than the name.
    screen.ranking->scrollTo(cell);
    QTest::mouseClick(screen.ranking->viewport(), Qt::LeftButton, {},
                      screen.ranking->visualRect(cell).center());
    QCOMPARE(screen.view->centre(), third.toStdString());
    QCOMPARE(WindowScreen(*window).greekPane->fragmentName, third.toStdString());
    QVERIFY(screen.back->isEnabled());
    // The new centre has its own strongest weight and so perhaps a lower maximum, which could pull
    // the minimum down. The value is therefore read back from the spin box and not assumed to be
    // 2.
    QCOMPARE(screen.rankingRows().value(0).section(QLatin1Char(' '), 0, 0),
             expectedRanking(builtIn, third.toStdString(), KeysLeftOut(), screen.minimumWeight->value())
                 .value(0)
                 .section(QLatin1Char(' '), 0, 0));
}

// Each row gives the file name chosen in the dialog and whether a picture should result. An empty
// name stands for a cancelled dialog, which differs from a failure in that nothing is reported.
void TestNeighbourhood::savesPicture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("saved");
    QTest::newRow("SVG") << "picture.svg" << true;
    QTest::newRow("PNG") << "picture.png" << true;
    QTest::newRow("another extension") << "picture.gif" << false;
    QTest::newRow("a missing directory") << "missing/picture.png" << false;
    QTest::newRow("cancelled") << "" << false;
}

void TestNeighbourhood::savesPicture() {
    QFETCH(QString, file);
    QFETCH(bool, saved);
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    QTemporaryDir out;
    const QString path = file.isEmpty() ? QString() : out.filePath(file);
    const QString idle = screen.explanation->toPlainText();
    // The path has to be set before the click, because the dialog is answered from it while the
    // click is being handled.
    window.dialogs->savedFileName = path;
    QTest::mouseClick(screen.save, Qt::LeftButton);
    QCOMPARE(window.dialogs->saveQuestions.size(), 1);
    const RecordingDialogs::SaveQuestion question = window.dialogs->saveQuestions.first();
    QCOMPARE(question.parent, window->findChild<NeighbourhoodWindow*>());
    QCOMPARE(question.caption, QStringLiteral("Save Picture"));
    QCOMPARE(question.suggestedName, QStringLiteral("B_1-neighbourhood.svg"));
    QCOMPARE(question.filter, QStringLiteral("SVG picture (*.svg);;PNG picture (*.png)"));

    // Listing the whole directory shows not only whether the picture was written but also any
    // other file left there.
    const QStringList entries = QDir(out.path()).entryList(QDir::Files);
    // A cancelled dialog leaves both the directory and the explanation as they were.
    if (file.isEmpty()) {
        QVERIFY(entries.isEmpty());
        QCOMPARE(screen.explanation->toPlainText(), idle);
        return;
    }
    if (!saved) {
        QVERIFY(entries.isEmpty());
        QVERIFY2(screen.explanation->toPlainText().startsWith(QStringLiteral("Could not save")),
                 qPrintable(screen.explanation->toPlainText()));
        return;
    }
    QCOMPARE(entries, QStringList{file}); // no save file left beside it
    if (file.endsWith(QLatin1String(".png"))) {
        const QImage image(path);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 500 && image.height() > 500);
        return;
    }
    // The file is read as XML, so a picture that is cut short or badly formed fails as well as one
    // with the wrong root element.
    QXmlStreamReader svg(readFileBytes(path));
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
    int texts = 0;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
            ++texts;
    // The loop above also ends on a parsing error, so the error is looked at before the count is
    // relied on.
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    // One label for each neighbour and one for the centre: 10 neighbours make 11 texts.
    QCOMPARE(texts, int(screen.view->shownNeighbours().size()) + 1); // every label
}

void TestNeighbourhood::pngScales_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("scale");
    QTest::newRow("as it opens: 2\u00d7") << "" << 2;
    QTest::newRow("1\u00d7") << "PNG 1\u00d7" << 1;
    QTest::newRow("4\u00d7") << "PNG 4\u00d7" << 4;
}

void TestNeighbourhood::pngScales() {
    QFETCH(QString, choice);
    QFETCH(int, scale);
    const auto window = openNeighbourhood(QStringLiteral("B_1"));
    NeighbourhoodScreen screen(window->findChild<NeighbourhoodWindow*>());
    // An empty choice leaves the box untouched, to test the scale it opens with.
    if (!choice.isEmpty()) {
        screen.pngScale->setFocus();
        // Home goes to the first entry, and one Down for each step of the index reaches the wanted
        // one. An entry that is not found has index -1, the loop does not run, and the comparison
        // of the current text fails.
        QTest::keyClick(screen.pngScale, Qt::Key_Home);
        for (int n = screen.pngScale->findText(choice); n > 0; --n)
            QTest::keyClick(screen.pngScale, Qt::Key_Down);
    }
    QCOMPARE(screen.pngScale->currentText(),
             QStringLiteral("PNG ") + QString::number(scale) + QString(QChar(0xd7)));
    QTemporaryDir out;
    window.dialogs->savedFileName = out.filePath(QStringLiteral("picture.png"));
    QTest::mouseClick(screen.save, Qt::LeftButton);
    const QImage image(window.dialogs->savedFileName);
    const QRectF picture = screen.view->pictureRect();
    // The chosen scale multiplies the screen's own pixel ratio. Width and height are rounded up
    // before scaling and again after: a picture 612.3 wide at a ratio of 2 becomes 613 and then
    // 1226 pixels.
    const double ratio = screen.window->devicePixelRatioF() * scale;
    QCOMPARE(image.size(), QSize(int(std::ceil(std::ceil(picture.width()) * ratio)),
                                 int(std::ceil(std::ceil(picture.height()) * ratio))));
}

void TestNeighbourhood::saysInsteadOfPicture_data() {
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("message");
    QTest::newRow("disabled") << "B_D"
                              << "B_D is disabled";
    QTest::newRow("without neighbours") << "B_L"
                                        << "B_L shares no key with another fragment";
    QTest::newRow("no fragment yet") << ""
                                     << "Select a fragment";
}

void TestNeighbourhood::saysInsteadOfPicture() {
    QFETCH(QString, fragment);
    QFETCH(QString, message);
    // B_F and B_G share the key k and are neighbours. B_D carries k too but is disabled, and B_L
    // has only z, which no other fragment uses. That gives one fragment for each message and one
    // pair that can be drawn.
    CorpusBuilder fixture(CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_D", "b{k}") +
                              CorpusBuilder::block("B_L", "c{z}") + CorpusBuilder::block("B_G", "d{k}"),
                          QByteArray(), "[disable_fragment]\nB_D\n");
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    RecordingDialogs dialogs;
    // The window stands on its own, without a parent. The corpus and the dialogs are declared
    // before it and are therefore destroyed after it.
    NeighbourhoodWindow window(corpus, dialogs, nullptr);
    window.show();
    NeighbourhoodScreen screen(&window);
    window.showFragment(fragment.toStdString());
    QVERIFY2(screen.view->message().startsWith(message), qPrintable(screen.view->message()));
    QVERIFY(screen.view->shownNeighbours().empty());
    // The message is what the view shows.
    QCOMPARE(screen.view->scene()->items().size(), qsizetype(1));

    // The same window must recover from a message and draw a picture. B_G is the only neighbour,
    // as the disabled B_D does not count although it has the same key.
    window.showFragment("B_F");
    QVERIFY(screen.view->message().isEmpty());
    QCOMPARE(screen.view->shownNeighbours(), std::vector<std::string>{"B_G"});
}

QTEST_MAIN(TestNeighbourhood)
#include "tst_gui_neighbourhood.moc"
