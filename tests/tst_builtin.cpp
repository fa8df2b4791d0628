// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in corpora of both authors: counts, names, keys, neighbours and characters.

#include "corpus/Fragment.h"
#include "testsupport.h"

#include <QTest>

#include <algorithm>

namespace {

bool hasCharIn(std::u32string_view text, char32_t first, char32_t last) {
    return std::any_of(text.begin(), text.end(), [=](char32_t c) { return c >= first && c <= last; });
}

// Every token of a variant, in reading order.
template <typename Visit>
void forEachToken(const std::vector<Fragment>& fragments, Visit visit) {
    for (const Fragment& f : fragments)
        for (const TokenList* list : {&f.prelude, &f.lines, &f.refs})
            for (const Token& token : *list)
                visit(f, token);
}

} // namespace

class TestBuiltin : public QObject {
    Q_OBJECT
private slots:
    void corpus_data();
    void corpus();
};

void TestBuiltin::corpus_data() {
    QTest::addColumn<bool>("firstAuthor");
    QTest::addColumn<int>("count");
    QTest::newRow("Dorvanteus") << true << 148;
    QTest::newRow("Velmirodan") << false << 26;
}

void TestBuiltin::corpus() {
    QFETCH(bool, firstAuthor);
    QFETCH(int, count);
    // Built-in texts, and no configuration file.
    QTemporaryDir empty;
    LoadResult loaded = loadCorpus(CorpusSource::files(firstAuthor, QString(), empty.path()));
    QVERIFY(!loaded.stop); // a Czech key missing from the Greek text would stop loading here
    QCOMPARE(loaded.diagnostics, std::string());
    const Corpus& corpus = *loaded.corpus;

    QCOMPARE(int(corpus.greek.size()), count);
    QCOMPARE(int(corpus.czech.size()), count);
    std::set<std::string> distinct;
    for (std::size_t n = 0; n < corpus.greek.size(); ++n) {
        QCOMPARE(corpus.czech[n].name, corpus.greek[n].name);
        QVERIFY(prefixIs(corpus.greek[n].name, "B_"));
        distinct.insert(corpus.greek[n].name);
    }
    QCOMPARE(int(distinct.size()), count);
    QCOMPARE(corpus.greek[0].name, std::string("B_1"));

    // Keys: every Czech key is one the Greek text registered, and every occurrence points at
    // a Greek word that carries that key.
    forEachToken(corpus.czech, [&](const Fragment&, const Token& token) {
        if (token.key >= 0)
            QVERIFY(token.key < int(corpus.keyIndex.keys.size()));
    });
    for (std::size_t k = 0; k < corpus.keyIndex.keys.size(); ++k)
        for (const Occurrence& o : corpus.keyIndex.keys[k].occurrences)
            QCOMPARE(corpus.greek[std::size_t(o.fragment)].tokenAt(o.number)->key, int(k));

    // The graph has a spread: most fragments have neighbours, a few have none.
    int withNeighbours = 0;
    std::set<int> weights;
    for (const Fragment& f : corpus.greek) {
        NeighbourWeights neighbours;
        f.collectNeighbours(corpus, neighbours);
        withNeighbours += neighbours.empty() ? 0 : 1;
        for (const auto& entry : neighbours)
            weights.insert(entry.second);
    }
    QVERIFY2(withNeighbours > count / 2 && withNeighbours < count, qPrintable(QString::number(withNeighbours)));
    QVERIFY(weights.size() >= 3);

    // Polytonic Greek and Czech diacritics survive the way to the widgets and back.
    bool polytonic = false;
    forEachToken(corpus.greek, [&](const Fragment&, const Token& token) {
        polytonic = polytonic || hasCharIn(token.text(), 0x1F00, 0x1FFF);
        const QString shown = ucs4ToQString(token.text());
        QCOMPARE(Ucs4String(reinterpret_cast<const char32_t*>(shown.toUcs4().constData()), shown.toUcs4().size()),
                 token.text());
        QCOMPARE(qstringToUtf8(shown), ucs4ToUtf8(token.text()));
    });
    QVERIFY(polytonic);
    bool czech = false;
    const Ucs4String czechLetters = U"čřšžůěČŘŠŽ";
    forEachToken(corpus.czech, [&](const Fragment&, const Token& token) {
        czech = czech || token.text().find_first_of(czechLetters) != Ucs4String::npos;
        QCOMPARE(qstringToUtf8(ucs4ToQString(token.text())), ucs4ToUtf8(token.text()));
    });
    QVERIFY(czech);
}

QTEST_GUILESS_MAIN(TestBuiltin)
#include "tst_builtin.moc"
