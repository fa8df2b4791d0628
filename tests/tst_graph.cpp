// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The neighbourhood graph: weights from shared level-10 keys, and its text dump.

#include "corpus/Fragment.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Items come out in the container's own iteration order, so the expected strings check the order
// of neighbours as well as their weights. No neighbours gives an empty string.
QString drawWeights(const NeighbourWeights& weights) {
    QStringList items;
    for (const auto& [name, weight] : weights)
        items.append(QString::fromStdString(name) + QLatin1Char(':') + QString::number(weight));
    return items.join(QLatin1Char(' '));
}

} // namespace

// Each test builds its own corpus from inline texts and the class has no fields, so the tests
// share no state and can run in any order.
class TestGraph : public QObject {
    Q_OBJECT
private slots:
    void weights_data();
    void weights();
    void symmetricAndOrderedByteWise();
    void dumpFormat();
    void repeatedNameCountsForItsFirstFragment();
};

void TestGraph::weights_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QString>("neighboursOfF");

    // The weight is a product of uses, 2 × 3 = 6; a sum would give 5.
    QTest::newRow("twice in F, three times in G: 6")
        << CorpusBuilder::block("B_F", "a{k} b{k}") + CorpusBuilder::block("B_G", "c{k} d{k} e{k}") << QByteArray() << "B_G:6";
    // Products are added over the shared keys: 1 × 1 for k plus 1 × 1 for j.
    QTest::newRow("two keys shared once each: 2")
        << CorpusBuilder::block("B_F", "a{k} b{j}") + CorpusBuilder::block("B_G", "c{k} d{j}") << QByteArray() << "B_G:2";
    QTest::newRow("a key only in F: no entry, never F itself")
        << CorpusBuilder::block("B_F", "a{k} b{k}") + CorpusBuilder::block("B_G", "c{z}") << QByteArray() << "";
    // Each key is excluded on one side only: k and j in B_F, m in B_G. A check missing from either
    // side would let one of them through.
    QTest::newRow("bracketed or marked words add nothing, on either side")
        << CorpusBuilder::block("B_F", "[a{k}] b{j}| c{m}") + CorpusBuilder::block("B_G", "d{k} e{j} [f{m}") << QByteArray() << "";
    QTest::newRow("prelude and reference keys add nothing")
        << CorpusBuilder::block("B_F", "x", "a{k}", "b{j}") + CorpusBuilder::block("B_G", "c{k} d{j}", "e{j}", "f{k}") << QByteArray()
        << "";
    QTest::newRow("a disabled fragment has no neighbours")
        << CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_G", "b{k}") << QByteArray("[disable_fragment]\nB_F\n") << "";
    // B_G and B_H both share k with B_F, so the row shows that disabling one leaves the other's
    // weight alone.
    QTest::newRow("a disabled fragment is nobody's neighbour")
        << CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_G", "b{k}") + CorpusBuilder::block("B_H", "c{k}")
        << QByteArray("[disable_fragment]\nB_G\n") << "B_H:1";
    // The two words have different keys; only the configuration line makes them one, giving 1 × 1.
    QTest::newRow("unified keys count as one")
        << CorpusBuilder::block("B_F", "a{vortos}") + CorpusBuilder::block("B_G", "b{vorta}") << QByteArray("1 vortos vorta\n") << "B_G:1";
    QTest::newRow("keys inside a bracket spanning lines add nothing")
        << CorpusBuilder::block("B_F", "[a b{k}\n2\tc{k}] d") + CorpusBuilder::block("B_G", "e{k}") << QByteArray() << "";
}

void TestGraph::weights() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, configuration);
    QFETCH(QString, neighboursOfF);
    CorpusBuilder fixture(greek, QByteArray(), configuration);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    NeighbourWeights weights;
    // The result is dereferenced unchecked, so every row must define a B_F, even one that disables
    // it.
    corpus.fragment(false, "B_F")->collectNeighbours(corpus, weights);
    QCOMPARE(drawWeights(weights), neighboursOfF);
}

void TestGraph::symmetricAndOrderedByteWise() {
    const QByteArray greek = CorpusBuilder::block("B_2", "a{k} b{j}") + CorpusBuilder::block("B_10", "c{k}") +
                             CorpusBuilder::block("B_1", "d{k} e{j} f{j}") + CorpusBuilder::block("B_4/1", "g{j}") + CorpusBuilder::block("B_40", "h{k}");
    CorpusBuilder fixture(greek, QByteArray());
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    NeighbourWeights ofTwo;
    corpus.fragment(false, "B_2")->collectNeighbours(corpus, ofTwo);
    // B_1 gets 1 × 1 for k plus 1 × 2 for j, which is 3. Names compare as bytes, not numbers: B_10
    // precedes B_4/1, and B_4/1 precedes B_40 because a slash sorts before the digit 0.
    QCOMPARE(drawWeights(ofTwo), QStringLiteral("B_1:3 B_10:1 B_4/1:1 B_40:1"));
    for (const auto& [name, weight] : ofTwo) {
        NeighbourWeights back;
        corpus.fragment(false, name)->collectNeighbours(corpus, back);
        QCOMPARE(back.at("B_2"), weight);
    }
}

void TestGraph::dumpFormat() {
    const QByteArray greek = CorpusBuilder::block("B_7", "a{k} b{j}") + CorpusBuilder::block("B_12", "c{k} d{k}") + CorpusBuilder::block("B_3", "e{j}") +
                             CorpusBuilder::block("B_9", "lonely{x}");
    CorpusBuilder fixture(greek, QByteArray());
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    StderrCapture capture;
    corpus.printNeighbourhood();
    // Sources follow the order of the corpus, while the neighbours of one source go by bytes,
    // hence B_12 before B_3. B_9 shares no key and gets no line.
    QCOMPARE(capture.text(), std::string("B_7 -> B_12 W: 2\n"
                                         "B_7 -> B_3 W: 1\n"
                                         "B_12 -> B_7 W: 2\n"
                                         "B_3 -> B_7 W: 1\n"));

    // The dump agrees with collectNeighbours and printNeighbours, fragment by fragment.
    StderrCapture perFragment;
    for (const Fragment& f : corpus.greek) {
        NeighbourWeights weights;
        f.collectNeighbours(corpus, weights);
        printNeighbours(f, weights);
    }
    QCOMPARE(perFragment.text(), capture.text());
}

void TestGraph::repeatedNameCountsForItsFirstFragment() {
    // Key uses in the second B_2 are looked up by name: they count for the first B_2, by the
    // numbers of its own words, and a number the first B_2 does not have is reported wherever
    // the graph meets that use.
    const QByteArray greek = fragmentBlock("B_2", "a{k} b{j}") + fragmentBlock("B_1", "c{k}") +
                             fragmentBlock("B_2", "d{j} e{k} f{k} g{k}");
    CorpusFixture fixture(greek, QByteArray());
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    StderrCapture capture;
    corpus.printNeighbourhood();
    const std::string missing = "Error: trying to access nonexistent B_2:4\n";
    // Four uses of k stand under the name B_2: one in the first fragment, three in the second.
    // Number 4 is refused, so B_1 finds 3 × 1. The first B_2 has one k of its own and gets 1, the
    // second has three and gets 3. The error appears once for each k of the fragment being walked:
    // once, once, then three times.
    QCOMPARE(capture.text(), missing + "B_2 -> B_1 W: 1\n" + missing + "B_1 -> B_2 W: 3\n" + missing + missing +
                                 missing + "B_2 -> B_1 W: 3\n");
}

// The guiless main creates a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(TestGraph)
#include "tst_graph.moc"
