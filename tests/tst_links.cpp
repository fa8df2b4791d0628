// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why two fragments are linked: the shared keys, their uses on both sides and their shares.

#include "corpus/Fragment.h"
#include "corpus/Links.h"
#include "testsupport.h"

#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

// "key usesInFragment*usesInNeighbour=share", comma-separated, in the function's order.
QString drawShares(const SharedKeys& shared) {
    // The order is kept as given, not sorted here, so comparing the drawn text also checks the
    // order of the shares. No shared keys give an empty string.
    QStringList items;
    for (const SharedKey& k : shared)
        items.append(QString::fromStdString(k.key) + QLatin1Char(' ') + QString::number(k.usesInFragment) +
                     QLatin1Char('*') + QString::number(k.usesInNeighbour) + QLatin1Char('=') +
                     QString::number(k.share));
    return items.join(QStringLiteral(", "));
}

// "neighbour weight: shares" per link, one per line.
QString drawLinks(const std::vector<Link>& links) {
    // Each link ends in a line feed, as in "B_G 2: m 1*2=2\n", so no links at all draw as an empty
    // string.
    QString text;
    for (const Link& link : links)
        text += QString::fromStdString(link.neighbour) + QLatin1Char(' ') + QString::number(link.weight) +
                QStringLiteral(": ") + drawShares(link.keys) + QLatin1Char('\n');
    return text;
}

// Adds in long long so that the sum itself does not wrap at the range of int, which is the type of
// the graph's weights it is compared with.
long long sumOfShares(const SharedKeys& shared) {
    long long sum = 0;
    for (const SharedKey& k : shared)
        sum += k.share;
    return sum;
}

// A missing neighbour counts as weight 0, which lets unlinked pairs be compared with the empty sum
// of their shares by the same line as linked ones.
int weightOf(const NeighbourWeights& weights, const std::string& name) {
    const auto found = weights.find(name);
    return found == weights.end() ? 0 : found->second;
}

} // namespace

// Checks the explanation of a link against the graph's own weight. The weights from
// collectNeighbours serve as the reference, and sharedKeys, linksOf, neighbourWeights and
// LinkIndex must agree with them and with each other. Small made-up blocks pin down exact shares,
// and the built-in corpora repeat the agreement over every pair of Greek fragments. Later tests
// leave keys out, look keys up by name and count the fragments each key reaches.
class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void sharesOfTwoFragments_data();
    void sharesOfTwoFragments();
    void noLinkWithItself();
    void sharesAddUpToWeightsOfBuiltInCorpora_data();
    void sharesAddUpToWeightsOfBuiltInCorpora();
    void keysLeftOutTakeTheirSharesAway_data();
    void keysLeftOutTakeTheirSharesAway();
    void keysFoundByNameOrUnification();
    void keysByReachCountFragments();
};

void TestLinks::sharesOfTwoFragments_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QString>("sharesOfFWithG");

    QTest::newRow("a key twice in F, three times in G: share 6")
        << CorpusBuilder::block("B_F", "a{k} b{k}") + CorpusBuilder::block("B_G", "c{k} d{k} e{k}") << QByteArray()
        << "k 2*3=6";
    // 'B' sorts before 'a' byte-wise; a locale-aware comparison would put it after.
    QTest::newRow("largest share first, then key in byte order")
        << CorpusBuilder::block("B_F", "a{m} b{m} c{z} d{a} e{B}") + CorpusBuilder::block("B_G", "f{z} g{m} h{a} i{B}")
        << QByteArray() << "m 2*1=2, B 1*1=1, a 1*1=1, z 1*1=1";
    // One side is enough to drop a key: k is bracketed and j marked in F only, m is bracketed in G
    // only. That leaves n, used plainly on both sides.
    QTest::newRow("bracketed and marked words add nothing, on either side")
        << CorpusBuilder::block("B_F", "[a{k}] b{j}| c{m} d{n}") + CorpusBuilder::block("B_G", "e{k} f{j} [g{m}] h{n}")
        << QByteArray() << "n 1*1=1";
    // Counting the two uses in B_H as well would give 1*3=3.
    QTest::newRow("a use in a third fragment is not the neighbour's")
        << CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_G", "b{k}") + CorpusBuilder::block("B_H", "c{k} d{k}")
        << QByteArray() << "k 1*1=1";
    // Were all three sections counted, the share would be 3*3=9.
    QTest::newRow("prelude and references add nothing")
        << CorpusBuilder::block("B_F", "a{k}", "b{k}", "c{k}") + CorpusBuilder::block("B_G", "d{k}", "e{k}", "f{k}")
        << QByteArray() << "k 1*1=1";
    QTest::newRow("a disabled fragment shares nothing")
        << CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_G", "b{k}")
        << QByteArray("[disable_fragment]\nB_G\n") << "";
    // The rule folds vortos into vorta, so F has two uses of one key, and the result carries the
    // name vorta.
    QTest::newRow("unified keys count as one")
        << CorpusBuilder::block("B_F", "a{vortos} b{vorta}") + CorpusBuilder::block("B_G", "c{vorta}")
        << QByteArray("1 vortos vorta\n") << "vorta 2*1=2";
}

void TestLinks::sharesOfTwoFragments() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, configuration);
    QFETCH(QString, sharesOfFWithG);
    CorpusBuilder fixture(greek, QByteArray(), configuration);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    // Each row's text must hold both B_F and B_G, since the results are dereferenced at once.
    // Disabling B_G removes its shares, not the fragment itself. Both references point into
    // corpus.
    const Fragment& f = *corpus.fragment(false, "B_F");
    const Fragment& g = *corpus.fragment(false, "B_G");

    const SharedKeys shared = sharedKeys(corpus, f, g);
    QCOMPARE(drawShares(shared), sharesOfFWithG);
    NeighbourWeights weights;
    f.collectNeighbours(corpus, weights);
    // For a pair that shares nothing, both sides are 0.
    QCOMPARE(sumOfShares(shared), weightOf(weights, "B_G"));

    // The other way round the uses change sides and the shares stay.
    const SharedKeys back = sharedKeys(corpus, g, f);
    // Equal sizes come first because the loop indexes shared by the length of back. Entries can be
    // matched by position, as swapping the factors changes neither a share nor its place in the
    // order.
    QCOMPARE(back.size(), shared.size());
    for (std::size_t n = 0; n < back.size(); ++n) {
        QCOMPARE(back[n].key, shared[n].key);
        QCOMPARE(back[n].usesInFragment, shared[n].usesInNeighbour);
        QCOMPARE(back[n].usesInNeighbour, shared[n].usesInFragment);
    }
}

// The two uses of k would pair as 2*2=4 if a fragment were treated as its own neighbour.
void TestLinks::noLinkWithItself() {
    CorpusBuilder fixture(CorpusBuilder::block("B_F", "a{k} b{k}"), QByteArray());
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    const Fragment& f = corpus.greek.front();
    QVERIFY(sharedKeys(corpus, f, f).empty());
    QVERIFY(linksOf(corpus, f).empty());
}

void TestLinks::sharesAddUpToWeightsOfBuiltInCorpora_data() {
    addBuiltInCorpusRows();
}

void TestLinks::sharesAddUpToWeightsOfBuiltInCorpora() {
    QFETCH(bool, firstAuthor);
    QFETCH(QByteArray, configuration);
    Corpus corpus;
    QVERIFY(CorpusBuilder::builtIn(firstAuthor, configuration).load(corpus));
    // Capturing begins after the load, so the final check on it covers the index and the link
    // functions alone.
    StderrCapture capture;
    const LinkIndex index(corpus);
    int links = 0;
    for (const Fragment& f : corpus.greek) {
        NeighbourWeights weights;
        f.collectNeighbours(corpus, weights);
        const std::vector<Link> all = linksOf(corpus, f);
        QCOMPARE(all.size(), weights.size());
        // The weights worked out key by key, with no key left out, are the graph's.
        QVERIFY(neighbourWeights(corpus, f, KeysLeftOut()) == weights);

        // The index for the whole graph gives the same links, and with laterNamesOnly those
        // to names after f's.
        const std::vector<Link> indexed = index.linksOf(f);
        QCOMPARE(drawLinks(indexed), drawLinks(all));
        std::vector<Link> later;
        // The strict comparison gives each pair to one side: of F, G and H, F keeps G and H, G
        // keeps H, and H keeps nothing.
        std::copy_if(all.begin(), all.end(), std::back_inserter(later),
                     [&f](const Link& l) { return l.neighbour > f.name; });
        QCOMPARE(drawLinks(index.linksOf(f, true)), drawLinks(later));

        // Walks the map and the links in step, so linksOf must list neighbours in the map's order.
        // The size check above keeps the iterator from running past the end.
        auto weight = weights.begin();
        for (const Link& link : all) {
            QCOMPARE(link.neighbour, weight->first);
            QCOMPARE(link.weight, weight->second);
            ++weight;
        }
        // Every pair, linked or not.
        for (const Fragment& g : corpus.greek) {
            // g also takes the value f here, where both the sum and the weight must be 0.
            const SharedKeys shared = sharedKeys(corpus, f, g);
            QCOMPARE(sumOfShares(shared), weightOf(weights, g.name));
            if (!shared.empty()) {
                const auto link = std::find_if(all.begin(), all.end(),
                                               [&g](const Link& l) { return l.neighbour == g.name; });
                QVERIFY(link != all.end());
                QCOMPARE(drawShares(shared), drawShares(link->keys));
                ++links;
            }
        }
    }
    // Without this, a corpus in which nothing is linked would pass every comparison above.
    QVERIFY(links > 0);
    QCOMPARE(capture.text(), std::string());
}

void TestLinks::keysLeftOutTakeTheirSharesAway_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("linksOfF");

    // F uses k twice and m and z once each. Against G that makes 2*1 for k and 1*2 for m, 4 in
    // all; against H, 2*1 for k and 1*1 for z, 3 in all.
    const QByteArray fgh = CorpusBuilder::block("B_F", "a{k} b{k} c{m} d{z}") +
                           CorpusBuilder::block("B_G", "e{k} f{m} g{m}") +
                           CorpusBuilder::block("B_H", "h{k} i{z}");
    QTest::newRow("nothing left out") << fgh << QByteArray() << QStringList()
                                      << "B_G 4: k 2*1=2, m 1*2=2\n"
                                         "B_H 3: k 2*1=2, z 1*1=1\n";
    QTest::newRow("a key of both links: each weighs its share less")
        << fgh << QByteArray() << QStringList{"k"} << "B_G 2: m 1*2=2\nB_H 1: z 1*1=1\n";
    // H shared only k and z with F, so it must vanish from the list, not stay with weight 0.
    QTest::newRow("the last key of a link: the neighbour goes")
        << fgh << QByteArray() << QStringList{"k", "z"} << "B_G 2: m 1*2=2\n";
    QTest::newRow("every key: no link") << fgh << QByteArray() << QStringList{"k", "m", "z"} << "";
    // B_J is added so that q is a key of the corpus; otherwise findKeys would fail before any link
    // is compared.
    QTest::newRow("a key F does not use changes nothing")
        << fgh + CorpusBuilder::block("B_J", "j{q}") << QByteArray() << QStringList{"q"}
        << "B_G 4: k 2*1=2, m 1*2=2\nB_H 3: k 2*1=2, z 1*1=1\n";
    QTest::newRow("a unified key goes with its rule's other names")
        << CorpusBuilder::block("B_F", "a{vortos} b{m}") + CorpusBuilder::block("B_G", "c{vorta} d{m}")
        << QByteArray("1 vortos vorta\n") << QStringList{"vorta"} << "B_G 1: m 1*1=1\n";
}

void TestLinks::keysLeftOutTakeTheirSharesAway() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, configuration);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, linksOfF);
    CorpusBuilder fixture(greek, QByteArray(), configuration);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    std::vector<std::string> names;
    for (const QString& key : leftOut)
        names.push_back(key.toStdString());
    KeysLeftOut keys;
    std::string unknown;
    QVERIFY(findKeys(corpus, names, keys, unknown));
    // Holds because the names within a row stand for different keys; repeated names would count
    // once.
    QCOMPARE(keys.size(), int(leftOut.size()));

    const Fragment& f = *corpus.fragment(false, "B_F");
    QCOMPARE(drawLinks(linksOf(corpus, f, keys)), linksOfF);
    // The same from the links with every key, from the index of the whole graph, and pair by pair.
    QCOMPARE(drawLinks(withoutKeys(linksOf(corpus, f), keys)), linksOfF);
    QCOMPARE(drawLinks(LinkIndex(corpus, keys).linksOf(f)), linksOfF);
    // Built in corpus order, which equals the expected order because the blocks are written in
    // order of name.
    QString pairByPair;
    for (const Fragment& g : corpus.greek) {
        const SharedKeys shared = sharedKeys(corpus, f, g, keys);
        if (!shared.empty())
            pairByPair += QString::fromStdString(g.name) + QLatin1Char(' ') +
                          QString::number(sumOfShares(shared)) + QStringLiteral(": ") + drawShares(shared) +
                          QLatin1Char('\n');
    }
    QCOMPARE(pairByPair, linksOfF);

    // The weights are those of the whole graph less the shares of the keys left out.
    NeighbourWeights all;
    f.collectNeighbours(corpus, all);
    NeighbourWeights expected;
    for (const Link& link : linksOf(corpus, f)) {
        // With k left out, the weight to B_G goes from 4 to 4-2=2.
        long long weight = all.at(link.neighbour);
        for (const SharedKey& key : link.keys)
            if (keys.contains(key.index))
                weight -= key.share;
        // A neighbour whose shares are all gone gets no entry, since the maps are compared entry
        // by entry and a 0 would make them differ.
        if (weight > 0)
            expected.emplace(link.neighbour, int(weight));
    }
    QVERIFY(neighbourWeights(corpus, f, keys) == expected);
    QVERIFY(neighbourWeights(corpus, f, KeysLeftOut()) == all);
}

void TestLinks::keysFoundByNameOrUnification() {
    CorpusBuilder fixture(CorpusBuilder::block("B_F", "a{vortos} b{m}"), QByteArray(), "1 vortos vorta\n");
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    KeysLeftOut keys;
    std::string unknown;
    QVERIFY(findKeys(corpus, {"m", "vortos", "m"}, keys, unknown));
    // The repeated m counts once, and vortos is found although the rule has folded it into vorta.
    QCOMPARE(keys.size(), 2);
    QVERIFY(keys.contains(corpus.keyIndex.find("m")));
    // keep takes a key back out of the set of those left out, so the size falls from 2 to 1.
    keys.keep(corpus.keyIndex.find("m"));
    QCOMPARE(keys.size(), 1);
    QVERIFY(!keys.contains(corpus.keyIndex.find("m")));
    QVERIFY(!findKeys(corpus, {"m", "logos", "nothing"}, keys, unknown));
    // Both logos and nothing are absent from the corpus; the first of them in the order asked is
    // the one reported.
    QCOMPARE(unknown, std::string("logos"));
}

void TestLinks::keysByReachCountFragments() {
    // A fragment counts once however often it uses a key; bracketed words and a disabled
    // fragment count for nothing.
    CorpusBuilder fixture(
        CorpusBuilder::block("B_F", "a{m} b{m} c{z} d{k}") + CorpusBuilder::block("B_G", "e{m} [f{z}]") +
            CorpusBuilder::block("B_H", "g{z} h{b}") + CorpusBuilder::block("B_D", "i{m} j{z} k{q}"),
        QByteArray(), "[disable_fragment]\nB_D\n");
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    QStringList drawn;
    for (const KeyReach& reach : keysByReach(corpus)) {
        // The index must lead back to the same key in the corpus's key table, as callers use it to
        // name a key to leave out.
        QCOMPARE(corpus.keyIndex.keys[std::size_t(reach.index)].key, reach.key);
        drawn.append(QString::fromStdString(reach.key) + QLatin1Char(' ') + QString::number(reach.fragments));
    }
    // m reaches F and G, z reaches F and H. Ties go by key name, and q is absent because only the
    // disabled B_D uses it.
    QCOMPARE(drawn.join(QStringLiteral(", ")), QStringLiteral("m 2, z 2, b 1, k 1"));
}

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
