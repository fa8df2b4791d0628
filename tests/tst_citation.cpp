// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting a run of lines (corpus/Citation.h) and the keys fragments have in common
// (corpus/KeysInCommon.h): labels, headings, the Czech lines that match, and the legend's order.

#include "corpus/Citation.h"
#include "corpus/Fragment.h"
#include "corpus/KeysInCommon.h"
#include "testsupport.h"

#include <QTest>

namespace {

// B_1: two prelude lines, a line label given twice (a paragraph break), a label with a letter.
// B_2: the same keys in another order of uses; B_3: no note, keys in brackets and marked;
// B_4 shares z and b with B_3 and B_1.
const QByteArray Greek = "---Frag: B_1\n"
                         "Note: (Ed I)\n"
                         "---prelude:\n"
                         "(1)\tintro\n"
                         "(2)\t[nota] more\n"
                         "---lines:\n"
                         "1\talpha{a} beta,{b}\n"
                         "1\t\n"
                         "2\tgamma{c} ( delta{a} )\n"
                         "12a\tepsilon.{b}\n"
                         "---refs:\n"
                         "1\tTestis\n"
                         "---\n"
                         "---Frag: B_2\n"
                         "Note: (Ed II)\n"
                         "---lines:\n"
                         "1\tbeta{b} gamma{c} alpha{a}\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_3\n"
                         "Note: \n"
                         "---lines:\n"
                         "1\t[alpha{a} x] beta{b}| gamma{c} zeta{z} zeta{z} zeta{z}\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_4\n"
                         "Note: \n"
                         "---lines:\n"
                         "1\tzeta{z} beta{b} gamma{c}\n"
                         "---refs:\n"
                         "---\n";
// B_1's translation lacks the line 12a.
const QByteArray Czech = "---Frag: B_1\n"
                         "Note: (Ed I)\n"
                         "---prelude:\n"
                         "(1)\túvod\n"
                         "(2)\tvíce\n"
                         "---lines:\n"
                         "1\tjedna{a} dva{b}\n"
                         "1\t\n"
                         "2\ttři{c}\n"
                         "---refs:\n"
                         "---\n";

} // namespace

class TestCitation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linesAndLabels();
    void passage_data();
    void passage();
    void bilingual_data();
    void bilingual();
    void keysInCommonOrder_data();
    void keysInCommonOrder();

private:
    Corpus corpus;
    const Fragment& greek(const char* name) { return *corpus.fragment(false, name); }
};

void TestCitation::initTestCase() {
    QVERIFY(CorpusBuilder(Greek, Czech).load(corpus));
}

void TestCitation::linesAndLabels() {
    const Fragment& b1 = greek("B_1");
    QCOMPARE(quotableLineCount(b1), 6);
    QStringList labels;
    for (int line = -1; line <= 6; ++line)
        labels << QString::fromStdString(quotableLineLabel(b1, line));
    // Out of range on both sides: no label.
    QCOMPARE(labels, QStringList({"", "p1", "p2", "1", "1", "2", "12a", ""}));
    // Each token belongs to the line whose line end closes it; past the last, to none.
    QCOMPARE(quotableLineOf(b1, true, 0), 0);
    QCOMPARE(quotableLineOf(b1, true, 2), 1);
    QCOMPARE(quotableLineOf(b1, false, 0), 2);
    QCOMPARE(quotableLineOf(b1, false, 2), 2); // line 1's line end, after alpha and "beta,"
    QCOMPARE(quotableLineOf(b1, false, 3), 3); // the empty line's line end
    QCOMPARE(quotableLineOf(b1, false, b1.lines.size() - 1), 5);
    QCOMPARE(quotableLineOf(b1, false, b1.lines.size()), -1);
}

void TestCitation::passage_data() {
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("the second prelude line: p2, its brackets spaced as printed")
        << "Dorvanteus" << "B_1" << 1 << 1 << "Dorvanteus, B_1, p2 (Ed I)\n[nota] more\n";
    QTest::newRow("across the paragraph break: the empty line stays")
        << "Dorvanteus" << "B_1" << 2 << 4
        << "Dorvanteus, B_1, 1\u20132 (Ed I)\nalpha beta,\n\ngamma (delta)\n";
    QTest::newRow("a label with a letter, the full stop kept")
        << "Dorvanteus" << "B_1" << 5 << 5 << "Dorvanteus, B_1, 12a (Ed I)\nepsilon.\n";
    QTest::newRow("every line: no labels, no references")
        << "Dorvanteus" << "B_1" << 0 << 5
        << "Dorvanteus, B_1 (Ed I)\nintro\n[nota] more\nalpha beta,\n\ngamma (delta)\nepsilon.\n";
    QTest::newRow("no author, no note: the name alone")
        << "" << "B_3" << 0 << 0 << "B_3\n[alpha x] beta gamma zeta zeta zeta\n";
    QTest::newRow("beyond the lines: held to the last")
        << "Velmirodan" << "B_1" << 5 << 40 << "Velmirodan, B_1, 12a (Ed I)\nepsilon.\n";
}

void TestCitation::passage() {
    QFETCH(QString, author);
    QFETCH(QString, name);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, quoted);
    const std::string text = passageCitation(greek(qPrintable(name)), corpus.keyIndex, author.toStdString(),
                                             LineRange{first, last});
    QCOMPARE(QString::fromStdString(text), quoted);
}

void TestCitation::bilingual_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("the prelude: the Czech p1")
        << 0 << 0 << "D, B_1, p1 (Ed I)\nintro\n\núvod\n";
    // Both Czech lines labelled 1 answer the Greek label 1, as the empty one does in Greek.
    QTest::newRow("a label given twice: both lines of it")
        << 2 << 2 << "D, B_1, 1 (Ed I)\nalpha beta,\n\njedna dva\n\n";
    QTest::newRow("a label the Czech lacks is left out")
        << 4 << 5 << "D, B_1, 2\u201312a (Ed I)\ngamma (delta)\nepsilon.\n\ntři\n";
}

void TestCitation::bilingual() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, quoted);
    const Fragment& b1 = greek("B_1");
    QCOMPARE(QString::fromStdString(bilingualCitation(b1, corpus.fragment(true, "B_1"), corpus.keyIndex, "D",
                                                      LineRange{first, last})),
             quoted);
    // Without a translation, the Greek alone.
    QCOMPARE(bilingualCitation(b1, nullptr, corpus.keyIndex, "D", LineRange{first, last}),
             passageCitation(b1, corpus.keyIndex, "D", LineRange{first, last}));
}

void TestCitation::keysInCommonOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("common");
    // a: 2+1 uses, b: 2+1, c: 1+1: a and b tie on fragments and uses, and go by key.
    QTest::newRow("ties go by key in byte order") << QStringList{"B_1", "B_2"} << "a 2,1 b 2,1 c 1,1";
    // B_3's a is bracketed and its b marked: of what B_1 uses, only c counts there.
    QTest::newRow("bracketed and marked words are no uses") << QStringList{"B_1", "B_3"} << "c 1,1";
    QTest::newRow("more fragments before more uses")
        << QStringList{"B_3", "B_4", "B_1"} << "c 1,1,1 z 3,1,0 b 0,1,2";
    QTest::newRow("one fragment shares nothing") << QStringList{"B_1"} << "";
    QTest::newRow("nothing shown") << QStringList{} << "";
}

void TestCitation::keysInCommonOrder() {
    QFETCH(QStringList, names);
    QFETCH(QString, common);
    std::vector<const Fragment*> fragments;
    for (const QString& name : names)
        fragments.push_back(&greek(qPrintable(name)));
    QStringList drawn;
    for (const KeyInCommon& key : keysInCommon(fragments, corpus.keyIndex)) {
        QStringList uses;
        for (const int count : key.uses)
            uses << QString::number(count);
        drawn << QString::fromStdString(key.name) + ' ' + uses.join(',');
    }
    QCOMPARE(drawn.join(' '), common);
}

QTEST_GUILESS_MAIN(TestCitation)
#include "tst_citation.moc"
