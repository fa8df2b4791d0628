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
    QStringList items;
    for (const SharedKey& k : shared)
        items.append(QString::fromStdString(k.key) + QLatin1Char(' ') + QString::number(k.usesInFragment) +
                     QLatin1Char('*') + QString::number(k.usesInNeighbour) + QLatin1Char('=') +
                     QString::number(k.share));
    return items.join(QStringLiteral(", "));
}

// "neighbour weight: shares" per link, one per line.
QString drawLinks(const std::vector<Link>& links) {
    QString text;
    for (const Link& link : links)
        text += QString::fromStdString(link.neighbour) + QLatin1Char(' ') + QString::number(link.weight) +
                QStringLiteral(": ") + drawShares(link.keys) + QLatin1Char('\n');
    return text;
}

long long sumOfShares(const SharedKeys& shared) {
    long long sum = 0;
    for (const SharedKey& k : shared)
        sum += k.share;
    return sum;
}

int weightOf(const NeighbourWeights& weights, const std::string& name) {
    const auto found = weights.find(name);
    return found == weights.end() ? 0 : found->second;
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void sharesOfTwoFragments_data();
    void sharesOfTwoFragments();
    void noLinkWithItself();
    void sharesAddUpToWeightsOfBuiltInCorpora_data();
    void sharesAddUpToWeightsOfBuiltInCorpora();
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
    QTest::newRow("bracketed and marked words add nothing, on either side")
        << CorpusBuilder::block("B_F", "[a{k}] b{j}| c{m} d{n}") + CorpusBuilder::block("B_G", "e{k} f{j} [g{m}] h{n}")
        << QByteArray() << "n 1*1=1";
    QTest::newRow("a use in a third fragment is not the neighbour's")
        << CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_G", "b{k}") + CorpusBuilder::block("B_H", "c{k} d{k}")
        << QByteArray() << "k 1*1=1";
    QTest::newRow("prelude and references add nothing")
        << CorpusBuilder::block("B_F", "a{k}", "b{k}", "c{k}") + CorpusBuilder::block("B_G", "d{k}", "e{k}", "f{k}")
        << QByteArray() << "k 1*1=1";
    QTest::newRow("a disabled fragment shares nothing")
        << CorpusBuilder::block("B_F", "a{k}") + CorpusBuilder::block("B_G", "b{k}")
        << QByteArray("[disable_fragment]\nB_G\n") << "";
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
    const Fragment& f = *corpus.fragment(false, "B_F");
    const Fragment& g = *corpus.fragment(false, "B_G");

    const SharedKeys shared = sharedKeys(corpus, f, g);
    QCOMPARE(drawShares(shared), sharesOfFWithG);
    NeighbourWeights weights;
    f.collectNeighbours(corpus, weights);
    QCOMPARE(sumOfShares(shared), weightOf(weights, "B_G"));

    // The other way round the uses change sides and the shares stay.
    const SharedKeys back = sharedKeys(corpus, g, f);
    QCOMPARE(back.size(), shared.size());
    for (std::size_t n = 0; n < back.size(); ++n) {
        QCOMPARE(back[n].key, shared[n].key);
        QCOMPARE(back[n].usesInFragment, shared[n].usesInNeighbour);
        QCOMPARE(back[n].usesInNeighbour, shared[n].usesInFragment);
    }
}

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
    StderrCapture capture;
    const LinkIndex index(corpus);
    int links = 0;
    for (const Fragment& f : corpus.greek) {
        NeighbourWeights weights;
        f.collectNeighbours(corpus, weights);
        const std::vector<Link> all = linksOf(corpus, f);
        QCOMPARE(all.size(), weights.size());

        // The index for the whole graph gives the same links, and with laterNamesOnly those
        // to names after f's.
        const std::vector<Link> indexed = index.linksOf(f);
        QCOMPARE(drawLinks(indexed), drawLinks(all));
        std::vector<Link> later;
        std::copy_if(all.begin(), all.end(), std::back_inserter(later),
                     [&f](const Link& l) { return l.neighbour > f.name; });
        QCOMPARE(drawLinks(index.linksOf(f, true)), drawLinks(later));

        auto weight = weights.begin();
        for (const Link& link : all) {
            QCOMPARE(link.neighbour, weight->first);
            QCOMPARE(link.weight, weight->second);
            ++weight;
        }
        // Every pair, linked or not.
        for (const Fragment& g : corpus.greek) {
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
    QVERIFY(links > 0);
    QCOMPARE(capture.text(), std::string());
}

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
