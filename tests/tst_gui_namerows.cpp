// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the fragment and key lists: a list whose rows are NameRows shows, pixel for
// pixel, what the same list shows with the style's own rows, scroll range included, for any
// names it is given and in every state a row can be in.

#include "view/NameRows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace {

QStringList fragmentNames() {
    QStringList names;
    for (int n = 1; n <= 60; ++n)
        names << QStringLiteral("B_%1").arg(n);
    names.insert(27, QStringLiteral("B_27a"));
    names.insert(5, QStringLiteral("B_4/1"));
    return names;
}

// Two lists side by side with the same names: one with the style's rows, one with NameRows.
class TwoLists final {
public:
    TwoLists() {
        auto* layout = new QHBoxLayout(&window);
        for (QListWidget*& list : lists) {
            list = new QListWidget;
            list->setFixedSize(70, 200);
            // Neither list takes the focus by itself: a test gives it.
            list->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(list);
        }
        new NameRows(lists[1]);
        window.show();
        window.activateWindow();
    }
    void fill(const QStringList& names) {
        for (QListWidget* list : lists) {
            list->clear();
            list->addItems(names);
        }
    }
    // Compares what the two lists show; on a difference, saves both pictures for a look.
    void compare() {
        QApplication::processEvents();
        const QImage expected = lists[0]->grab().toImage();
        const QImage shown = lists[1]->grab().toImage();
        QCOMPARE(lists[1]->horizontalScrollBar()->maximum(), lists[0]->horizontalScrollBar()->maximum());
        QCOMPARE(lists[1]->verticalScrollBar()->maximum(), lists[0]->verticalScrollBar()->maximum());
        if (shown != expected) {
            expected.save(QStringLiteral("namerows-style.png"));
            shown.save(QStringLiteral("namerows-shown.png"));
        }
        QVERIFY2(shown == expected, "the rows differ from the style's (namerows-*.png)");
    }

    QWidget window;
    QListWidget* lists[2] = {nullptr, nullptr};
};

} // namespace

class TestNameRows : public QObject {
    Q_OBJECT
private slots:
    void shownAsTheStyleShowsThem_data();
    void shownAsTheStyleShowsThem();
    void measuredAgainWhenTheNamesChange();
};

void TestNameRows::shownAsTheStyleShowsThem_data() {
    QTest::addColumn<QStringList>("names");
    // The row made current and selected, or -1; whether the list has the focus.
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("focused");
    // The horizontal scroll, as a share of its range.
    QTest::addColumn<double>("scrolled");

    QTest::newRow("fragment names") << fragmentNames() << -1 << false << 0.0;
    const QStringList keys{"adikeo", "aer", "anapauomai", "antikeimai", "apollymi", "ekphaino", "aster"};
    QTest::newRow("keys wider than the list") << keys << -1 << false << 0.0;
    QTest::newRow("scrolled to the right") << keys << -1 << false << 1.0;
    QTest::newRow("a selected row") << keys << 2 << false << 0.0;
    QTest::newRow("the current row of a focused list") << keys << 3 << true << 0.5;
    // Kerned pairs make a name narrower than its letters' widths: the widest by the letters is
    // not the widest drawn.
    QTest::newRow("kerning") << QStringList{"AVAVAVAVAV", "WAWAWAWAW", "mmmmmmmmm", "To To To"} << -1 << false
                             << 0.0;
    // The widest by its letters is 10 pixels narrower laid out, the other name the widest.
    QTest::newRow("the widest by the letters kerned narrower")
        << QStringList{"AVAVAVAVAVAVAVAV", "mmmmmmmmmmm"} << -1 << false << 1.0;
    QTest::newRow("Greek") << QStringList{"λόγος", "ψυχή", "ἀρχή", "φύσις"} << 0 << false << 0.0;
    QTest::newRow("combining marks and other scripts")
        << QStringList{"e\u0301te\u0301", "日本語", "שלום", "ﬁne", "plain"} << -1 << false << 0.0;
    QTest::newRow("an empty name and spaces") << QStringList{"", "   ", "B_1"} << 1 << true << 0.0;
}

void TestNameRows::shownAsTheStyleShowsThem() {
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(bool, focused);
    QFETCH(double, scrolled);

    TwoLists two;
    two.fill(names);
    for (QListWidget* list : two.lists) {
        if (current >= 0)
            list->setCurrentRow(current);
        QApplication::processEvents();
        QScrollBar* bar = list->horizontalScrollBar();
        bar->setValue(static_cast<int>(bar->maximum() * scrolled));
    }
    // One list has the focus at a time: each is drawn while it has it.
    QImage withFocus[2];
    for (int n : {0, 1}) {
        if (!focused)
            break;
        two.lists[n]->setFocusPolicy(Qt::StrongFocus);
        two.lists[n]->setFocus();
        QTRY_VERIFY(two.lists[n]->hasFocus());
        withFocus[n] = two.lists[n]->grab().toImage();
        two.lists[n]->clearFocus();
        two.lists[n]->setFocusPolicy(Qt::NoFocus);
    }
    QCOMPARE(withFocus[1], withFocus[0]);
    two.compare();
}

void TestNameRows::measuredAgainWhenTheNamesChange() {
    TwoLists two;
    two.fill({"a", "b"});
    two.compare();
    // Wider names after narrower ones (as a reload brings): the rows and the range grow.
    two.fill({"a", "anapauomaianapauomai", "b"});
    two.compare();
    // A name added on its own, and one taken away.
    for (QListWidget* list : two.lists)
        list->addItem(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
    two.compare();
    for (QListWidget* list : two.lists)
        delete list->takeItem(3);
    two.compare();
    // A bigger font.
    for (QListWidget* list : two.lists) {
        QFont font = list->font();
        font.setPointSize(font.pointSize() * 2);
        list->setFont(font);
    }
    two.compare();
}

QTEST_MAIN(TestNameRows)
#include "tst_gui_namerows.moc"
