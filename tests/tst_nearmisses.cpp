// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words and keys offered when a search finds nothing: the count of edits between two
// words, and which candidates of the search fixture (tests/data/search) a query is near, in
// which order, in which script and form.

#include "corpus/NearMisses.h"
#include "testsupport.h"

#include <QTest>

class TestNearMisses : public QObject {
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void near_data();
    void near();
    void aLimitKeepsTheNearest();
};

namespace {

std::u32string codePoints(const QString& text) {
    const QList<uint> units = text.toUcs4();
    return std::u32string(units.begin(), units.end());
}

QStringList qstrings(const std::vector<std::string>& words) {
    QStringList list;
    for (const std::string& word : words)
        list << QString::fromStdString(word);
    return list;
}

} // namespace

void TestNearMisses::edits_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("edits");
    QTest::newRow("same") << "psyche" << "psyche" << 0;
    QTest::newRow("one replaced") << "psuche" << "psyche" << 1;
    QTest::newRow("one left out") << "psche" << "psyche" << 1;
    QTest::newRow("one added at the end") << "psyches" << "psyche" << 1;
    QTest::newRow("one added at the start") << "apsyche" << "psyche" << 1;
    // Two letters swapped are two edits, not one.
    QTest::newRow("[ps]yche swapped") << "spyche" << "psyche" << 2;
    QTest::newRow("empty and two letters") << "" << "ab" << 2;
    // Three apart: the answer stops at the limit plus one.
    QTest::newRow("kitten sitting, over") << "kitten" << "sitting" << 3;
    QTest::newRow("lengths three apart") << "ab" << "abcde" << 3;
    // Code points, not bytes or UTF-16 units: ψ and φ share their first byte.
    QTest::newRow("ψυχη φυχη") << "ψυχη" << "φυχη" << 1;
    QTest::newRow("outside the BMP") << u"a\U0001D400b"_qs << "ab" << 1;
}

void TestNearMisses::edits() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, edits);
    QCOMPARE(editsWithin(codePoints(a), codePoints(b), 2), edits);
    QCOMPARE(editsWithin(codePoints(b), codePoints(a), 2), edits);
}

void TestNearMisses::near_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("near");
    // The forms the search compares loosely, a final sigma written as one.
    QTest::newRow("a key one letter off") << "psyhe" << QStringList{"psyche"};
    QTest::newRow("capitals and spaces") << "  PSYHE " << QStringList{"psyche"};
    QTest::newRow("transliterated") << "heurisco" << QStringList{"heurisko"};
    // λόγος twice (B_1, B_2), λόγου once; the duplicate B_1 and the references are not read.
    QTest::newRow("Greek, folded, the more frequent first") << "λογον" << QStringList{"λογος", "λογου"};
    // The folded form of a strict query is no edit away, and comes first.
    QTest::newRow("strict Greek: its folded form") << "λόγοσ" << QStringList{"λογος", "λογου"};
    QTest::newRow("Czech, nearest first") << "dusi" << QStringList{"duse", "dusot"};
    // télos is one edit away, te (τῇ) and Teku two, equally frequent: in code point order.
    QTest::newRow("a key with an accent") << "telo" << QStringList{"telos", "te", "teku"};
    // "o_slovech" is two words; slovo and slovech are both two edits from it.
    QTest::newRow("a word of a two-word token") << "slovek" << QStringList{"slovo", "slovech"};
    // A Latin query is offered no Greek word: ὁ, folded ο, would come second, as near and as
    // frequent as "o" (o cestě, o_slovech).
    QTest::newRow("Latin, one letter") << "q" << QStringList{"o", "a", "ho"};
    QTest::newRow("too far") << "xyzzy" << QStringList{};
    QTest::newRow("no letter") << "12" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestNearMisses::near() {
    QFETCH(QString, query);
    QFETCH(QStringList, near);
    Corpus corpus;
    QVERIFY(CorpusBuilder(readFileBytes(testDataPath(QStringLiteral("search/Bgr"))),
                          readFileBytes(testDataPath(QStringLiteral("search/Bcz"))))
                .load(corpus));
    const NearMisses misses(corpus);
    QCOMPARE(qstrings(misses.near(query.toStdString())), near);
}

void TestNearMisses::aLimitKeepsTheNearest() {
    Corpus corpus;
    QVERIFY(CorpusBuilder(readFileBytes(testDataPath(QStringLiteral("search/Bgr"))),
                          readFileBytes(testDataPath(QStringLiteral("search/Bcz"))))
                .load(corpus));
    const NearMisses misses(corpus);
    const std::vector<std::string> all = misses.near("o", 100);
    QCOMPARE(qstrings(misses.near("o")), qstrings(all).mid(0, 3));
    QCOMPARE(misses.near("o", 0), std::vector<std::string>{});
}

QTEST_GUILESS_MAIN(TestNearMisses)
#include "tst_nearmisses.moc"
