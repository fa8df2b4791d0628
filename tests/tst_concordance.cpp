// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every use of a key in context and the keys that go with it, on a small fixture: the
// concordance's lines byte for byte, and the co-occurrence figures against a 2 x 2 table
// worked out by hand.

#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"
#include "corpus/Fragment.h"
#include "testsupport.h"

#include <QTest>

#include <sstream>

namespace {

// pyr is counted by B_1, B_2, B_3 (B_7, with it too, is disabled): N = 6.
//   aither: B_1 B_2 B_3          hydor: B_1 B_2 B_4          gaia: B_3 B_5 B_6
const QByteArray Greek =
    CorpusBuilder::block("B_1", "a1 a2 a3 a4 a5 a6 fire{pyr} b1\n2\tb2 b3 b4 b5 b6 water{hydor} air{aither}",
                         "pyr{pyr} prooimion") +
    CorpusBuilder::block("B_2", "fire{pyr} water{hydor} air{aither} |{pyr}|") +
    CorpusBuilder::block("B_3", "[a fire]{pyr} earth{gaia} air{aither} flame{pyr}| end holy_fire{pyr}") +
    CorpusBuilder::block("B_4", "water{hydor} water{hydor}") + CorpusBuilder::block("B_5", "earth{gaia}") +
    CorpusBuilder::block("B_6", "earth{gaia}") +
    CorpusBuilder::block("B_7", "fire{pyr} water{hydor} night{nyx}");
const QByteArray Czech = CorpusBuilder::block("B_1", "ohen{pyr} a\n2\tvoda{hydor}") +
                         CorpusBuilder::block("B_3", "svaty ohen{pyr}");
const QByteArray Configuration = "1 ogen pyr\n[disable_fragment]\nB_7\n";

std::string printed(int (*print)(const Corpus&, const std::string&, std::ostream&), const Corpus& corpus,
                    const std::string& key, int& status) {
    std::ostringstream out;
    status = print(corpus, key, out);
    return out.str();
}

} // namespace

class TestConcordance final : public QObject {
    Q_OBJECT
private slots:
    void linesOfAKey_data();
    void linesOfAKey();
    void narrowContexts();
    void cooccurrenceByHand();
    void logLikelihoodCells_data();
    void logLikelihoodCells();
    void unknownKeys_data();
    void unknownKeys();
};

void TestConcordance::linesOfAKey_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("lines");

    QTest::newRow("pyr: prelude first, a context across a line end, Greek before Czech, placeholder, "
                  "bracketed and marked uses, underscore as a space, the disabled fragment last")
        << QByteArray("pyr")
        << QByteArray("B_1\tgr\tp0\t\tpyr\tprooimion\n"
                      "B_1\tgr\t1\ta2 a3 a4 a5 a6\tfire\tb1 / b2 b3 b4 b5\n"
                      "B_1\tcz\t1\t\tohen\ta / voda\n"
                      "B_2\tgr\t1\t\tfire\twater air <pyr>\n"
                      "B_2\tgr\t1\tfire water air\t<pyr>\t\n"
                      "B_3\tgr\t1\t[a\tfire\t] earth air flame end holy fire\n"
                      "B_3\tgr\t1\t[a fire] earth air\tflame\tend holy fire\n"
                      "B_3\tgr\t1\tfire] earth air flame end\tholy fire\t\n"
                      "B_3\tcz\t1\tsvaty\tohen\t\n"
                      "B_7\tgr\t1\t\tfire\twater night\n");
    // The context stops at the line end when it is the use's edge: no " / " before the use.
    QTest::newRow("hydor: a use at a line's start, twice in one line")
        << QByteArray("hydor")
        << QByteArray("B_1\tgr\t2\tb2 b3 b4 b5 b6\twater\tair\n"
                      "B_1\tcz\t2\tohen a\tvoda\t\n"
                      "B_2\tgr\t1\tfire\twater\tair <pyr>\n"
                      "B_4\tgr\t1\t\twater\twater\n"
                      "B_4\tgr\t1\twater\twater\t\n"
                      "B_7\tgr\t1\tfire\twater\tnight\n");
    QTest::newRow("ogen: a key as written is unified first") << QByteArray("ogen") << QByteArray();
}

void TestConcordance::linesOfAKey() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, lines);
    Corpus corpus;
    QVERIFY(CorpusBuilder(Greek, Czech, Configuration).load(corpus));
    int status = -1;
    const std::string text = printed(printConcordance, corpus, key.toStdString(), status);
    if (key == "ogen") {
        QCOMPARE(text, printed(printConcordance, corpus, "pyr", status));
    } else {
        QCOMPARE(QByteArray::fromStdString(text), lines);
    }
    QCOMPARE(status, 0);
}

void TestConcordance::narrowContexts() {
    Corpus corpus;
    QVERIFY(CorpusBuilder(Greek, Czech, Configuration).load(corpus));
    const std::vector<ConcordanceLine> lines = concordanceOf(corpus, "pyr", 1);
    QCOMPARE(lines.size(), std::size_t(10));
    // One word each side: the bracket that opens the word to the left stays with it.
    QCOMPARE(lines[1].left, std::string("a6"));
    QCOMPARE(lines[1].right, std::string("b1"));
    QCOMPARE(lines[6].left, std::string("air"));
    QCOMPARE(lines[6].leftWords, std::vector<std::string>{"air"});
    QCOMPARE(lines[5].right, std::string("] earth"));
    QCOMPARE(lines[5].rightWords, std::vector<std::string>{"earth"});
    // Nearest first, for sorting by L1, L2.
    const std::vector<ConcordanceLine> wide = concordanceOf(corpus, "pyr", 15);
    QCOMPARE(wide[1].leftWords, (std::vector<std::string>{"a6", "a5", "a4", "a3", "a2", "a1"}));
    QCOMPARE(wide[1].right, std::string("b1 / b2 b3 b4 b5 b6 water air"));
}

void TestConcordance::cooccurrenceByHand() {
    Corpus corpus;
    QVERIFY(CorpusBuilder(Greek, Czech, Configuration).load(corpus));
    int status = -1;
    // f(pyr) = 3, N = 6, every expected value 3 * 3 / 6 = 1.50.
    // aither 3 of 3: cells 3 0 0 3, E 1.5 each: G2 = 2 (3 ln 2 + 3 ln 2) = 8.3178.
    // hydor 2 of 3:  cells 2 1 1 2: G2 = 2 (4 ln(4/3) + 2 ln(2/3)) = 0.6796.
    // gaia 1 of 3:   cells 1 2 2 1: the same magnitude, fewer than expected: negative.
    // nyx goes with pyr only in the disabled B_7: no line.
    QCOMPARE(printed(printCooccurrence, corpus, "pyr", status),
             std::string("key\ttogether\tfragments\texpected\tG2\n"
                         "aither\t3\t3\t1.50\t8.32\n"
                         "hydor\t2\t3\t1.50\t0.68\n"
                         "gaia\t1\t3\t1.50\t-0.68\n"));
    QCOMPARE(status, 0);
    const CooccurrenceTable table = cooccurrencesOf(corpus, "pyr");
    QCOMPARE(table.counting, (std::vector<int>{0, 1, 2}));
    QCOMPARE(table.total, 6);
}

void TestConcordance::logLikelihoodCells_data() {
    QTest::addColumn<int>("together");
    QTest::addColumn<int>("withKey");
    QTest::addColumn<int>("withOther");
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("g2");

    QTest::newRow("independent: 2 of 4 with 4 of 8, G2 0") << 2 << 4 << 4 << 8 << 0.0;
    // Cells 1 0 0 9, E 0.1 0.9 0.9 8.1: 2 (ln 10 + 9 ln(10/9)) = 6.5017.
    QTest::newRow("always together, rare: two empty cells add nothing") << 1 << 1 << 1 << 10 << 6.50166;
    // Cells 1 3 3 3, E 1.6 2.4 2.4 3.6: 2 (ln(1/1.6) + 6 ln(3/2.4) + 3 ln(3/3.6)) = 0.6438.
    QTest::newRow("fewer than expected: negative") << 1 << 4 << 4 << 10 << -0.64378;
}

void TestConcordance::logLikelihoodCells() {
    QFETCH(int, together);
    QFETCH(int, withKey);
    QFETCH(int, withOther);
    QFETCH(int, total);
    QFETCH(double, g2);
    QVERIFY2(std::abs(logLikelihood(together, withKey, withOther, total) - g2) < 1e-4,
             QByteArray::number(logLikelihood(together, withKey, withOther, total)).constData());
}

void TestConcordance::unknownKeys_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("report");

    QTest::newRow("one edit from pyr, two from nyx: the nearest first, not byte order")
        << QByteArray("yr") << QByteArray("No key yr.\nDid you mean: pyr, nyx\n");
    // Two code points from pyr, four bytes.
    QTest::newRow("edits count code points: two Greek letters for Latin ones")
        << QByteArray("\xcf\x80\xcf\x85r") << QByteArray("No key \xcf\x80\xcf\x85r.\nDid you mean: pyr\n");
    QTest::newRow("nothing near") << QByteArray("xxxxxxxx") << QByteArray("No key xxxxxxxx.\n");
}

void TestConcordance::unknownKeys() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, report);
    Corpus corpus;
    QVERIFY(CorpusBuilder(Greek, Czech, Configuration).load(corpus));
    for (const auto print : {printConcordance, printCooccurrence}) {
        int status = -1;
        StderrCapture capture;
        QCOMPARE(printed(print, corpus, key.toStdString(), status), std::string());
        QCOMPARE(QByteArray::fromStdString(capture.text()), report);
        QCOMPARE(status, 1);
    }
}

QTEST_GUILESS_MAIN(TestConcordance)
#include "tst_concordance.moc"
