// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Searching the texts: the forms lines are compared in, which lines a query finds on a small
// fixture (tests/data/search: two short fragments, a duplicate of the first, and a long one
// whose only word stands on its last line), the lines of an index built from a corpus loaded
// from memory (labels, texts and tokens as loading read them), where in a line a query
// matched, the command line run as a process, and the built-in corpus.

#include "corpus/Folding.h"
#include "corpus/Search.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <sstream>

namespace {

QByteArray searchFixture(const QString& name) {
    return readFileBytes(testDataPath(QStringLiteral("search/") + name));
}

// The fixture loaded from memory.
class SearchFixture final {
public:
    // The constructor reads both fixture files, Greek before Czech, and load() can then fill
    // whatever corpus the caller passes, so each test row starts from a corpus of its own.
    SearchFixture() : builder(searchFixture(QStringLiteral("Bgr")), searchFixture(QStringLiteral("Bcz"))) {}
    bool load(Corpus& corpus) { return builder.load(corpus); }

private:
    CorpusBuilder builder;
};

// The searchable text of every line of the fixture, by "<fragment> <variant> <label>".
const std::map<QString, QString> FixtureLines = {
    {"B_1 gr p1", "ὁ σχολιαστὴς περὶ τῆς ὁδοῦ"},
    // The fixture writes this ό with oxia; the output keeps it.
    {"B_1 gr 1", "ὁ λ\u1f79γος τῇ ψυχῇ ἄγγελος"},
    {"B_1 gr 2", "ἀϋτὴ καὶ αὐτὸς εὑρίσκω τὸ πῦρ"},
    {"B_1 cz p1", "Scholiasta o cestě"},
    {"B_1 cz 1", "Slovo duši posel"},
    {"B_1 cz 2", "Duše a oheň"},
    {"B_2 gr 1", "ῥέω λόγου πέρι [αἱ ὁδοί]."},
    {"B_2 gr 3", "ΛΟΓΟΣ"},
    {"B_2 cz 1", "Teku o slovech [cesty]."},
    {"B_2 cz 3", "SLOVO dusot"},
    {"B_3 gr 30", "ἡ τελευτή"},
    {"B_3 cz 30", "konec"},
};

// The output expected for the lines named, separated by commas, in the order given.
QByteArray outputFor(const QString& lines) {
    // Each name doubles as the first three columns: "B_2 gr 3" becomes "B_2", "gr" and "3" joined
    // by tabs, followed by a tab, the text from FixtureLines and a newline. An empty list gives
    // empty output, which is how rows without a hit are written. A name absent from FixtureLines
    // makes at() throw, so a mistyped row can't pass unnoticed.
    QByteArray out;
    for (const QString& line : lines.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The lists are written with a space after the comma; without trimming, that space would
        // add an empty first column and the map lookup would miss.
        const QStringList parts = line.trimmed().split(QLatin1Char(' '));
        out += (parts.join(QLatin1Char('\t')) + QLatin1Char('\t') + FixtureLines.at(line.trimmed()) +
                QLatin1Char('\n'))
                   .toUtf8();
    }
    return out;
}

// A first author's corpus loaded from texts held in memory: the index has no file to read.
class MemoryCorpus final {
public:
    // The builder is a temporary that is gone once the constructor returns; the filled corpus
    // stays as a member, so an index built on it must be used while this object lives.
    MemoryCorpus(const QByteArray& greek, const QByteArray& czech) { CorpusBuilder(greek, czech).load(corpus); }

    Corpus corpus;
};

// Every line of an index as "<fragment> <gr|cz> <label>|<text>".
QStringList indexedLines(const SearchIndex& index) {
    // The text after the bar may be empty, as in "B_1 gr 12|". The order is that of the index, so
    // comparing two such lists checks order as well as content.
    QStringList lines;
    for (const SearchLine& line : index.lines())
        lines << QString::fromStdString(line.fragment->name + (line.czech ? " cz " : " gr ") + line.label() + "|" +
                                        line.text());
    return lines;
}

// The line's text with every matched range in «», as the panel emphasises it.
QString emphasised(const LineMatch& match) {
    QString text = match.text;
    // The ranges are handled from last to first, and the closing mark goes in before the opening
    // one, because an insertion shifts everything after it. For "ὁ λόγος" and the range 2 to 5, »
    // at 5 and then « at 2 give "ὁ «λόγ»ος"; the other way round the closing mark would land one
    // letter early. This needs the ranges sorted and not overlapping.
    for (auto range = match.ranges.rbegin(); range != match.ranges.rend(); ++range) {
        text.insert(range->second, QStringLiteral("»"));
        text.insert(range->first, QStringLiteral("«"));
    }
    return text;
}

} // namespace

// QtTest runs the private slots in the order declared and calls a slot once for each row that the
// slot of the same name ending in _data has added. A new test must be a private slot too, and its
// data slot must match its name exactly.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void transliterationRules_data();
    void transliterationRules();
    void queries_data();
    void queries();
    void queryIndexAsTheFull_data();
    void queryIndexAsTheFull();
    void linesAsLoaded_data();
    void linesAsLoaded();
    void keysOfTheLineThatHoldsThem();
    void matchedParts_data();
    void matchedParts();
    void commandLine_data();
    void commandLine();
    void builtInLogos();
};

void TestSearch::forms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::addColumn<QString>("strict");
    // Oxia (U+1F79) and tonos (U+03CC) are one letter once in NFC.
    QTest::newRow("ό oxia") << QString::fromUtf8("λ\u1f79γος") << "λογοσ"
                            << "λόγος";
    QTest::newRow("ό tonos") << QString::fromUtf8("λ\u03ccγος") << "λογοσ"
                             << "λόγος";
    // The two forms part on the final sigma. The strict form lower-cases Σ to σ and leaves ς
    // alone, so the two words still differ, while the folded form turns both into σ and makes them
    // equal.
    QTest::newRow("capitals, final sigma") << "ΛΌΓΟΣ λόγος"
                                           << "λογοσ λογοσ"
                                           << "λόγοσ λόγος";
    QTest::newRow("iota subscript and breathing") << "ᾯ τῇ ψυχῇ"
                                                  << "ω τη ψυχη"
                                                  << "ᾧ τῇ ψυχῇ";
    QTest::newRow("diaeresis") << "ἀϋτή"
                               << "αυτη"
                               << "ἀϋτή";
    QTest::newRow("Czech") << "Duše ŘEKY"
                           << "duse reky"
                           << "duše řeky";
    QTest::newRow("mark that does not compose")
        << QString::fromUtf8("q\u0301x") << "qx" << QString::fromUtf8("q\u0301x");
}

void TestSearch::forms() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QFETCH(QString, strict);
    // Both forms are taken from text already in NFC, as in the search itself, so that a letter
    // written in two ways in Unicode is compared as one.
    const std::string nfc = nfcText(qstringToUtf8(text));
    // Qt's own normalisation serves as the yardstick. The expected strings go through it as well,
    // so it makes no difference whether an editor saved an accent in this file as oxia or tonos.
    QCOMPARE(utf8ToQString(nfc), text.normalized(QString::NormalizationForm_C));
    QCOMPARE(utf8ToQString(foldedForm(nfc)), folded.normalized(QString::NormalizationForm_C));
    QCOMPARE(utf8ToQString(strictForm(nfc)), strict.normalized(QString::NormalizationForm_C));
}

void TestSearch::transliterationRules_data() {
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("latin");
    QTest::newRow("letters") << "ψυχή φύσις χρόνος πῦρ ξένος ζῷον θεός"
                             << "psyche physis chronos pyr xenos zoon theos";
    QTest::newRow("γγ γκ γξ γχ") << "ἄγγελος ἀγκών σφίγξ ἔγχος γνῶσις"
                                 << "angelos ankon sphinx enchos gnosis";
    // ωυ isn't treated as a diphthong, so its υ becomes y like a single υ: ὠυ gives "oy", where ου
    // gives "ou".
    QTest::newRow("αυ ευ ηυ ου, ωυ stays") << "αὐτός εὖ ηὔξανε οὐρανός ὠυ"
                                           << "autos eu euxane ouranos oy";
    QTest::newRow("ϋ breaks the diphthong") << "ἀϋτή προϋπάρχω"
                                            << "ayte proyparcho";
    // The rough breathing of a diphthong is written over its second vowel, yet the h has to come
    // before the first one: αἱ gives "hai", not "ahi".
    QTest::newRow("rough breathing on the first vowels") << "ὁδός αἱ εὑρίσκω υἱός Ὅμηρος"
                                                         << "hodos hai heurisko hyios homeros";
    QTest::newRow("smooth breathing and a later rough one") << "ἐλπίς ἀεὶ προὔργου"
                                                            << "elpis aei prourgou";
    QTest::newRow("ρ with rough breathing") << "ῥέω ἄρρητος"
                                            << "rheo arretos";
    QTest::newRow("non-Greek kept, lower-cased") << "B_12: ΛΟΓΟΣ, Duše…"
                                                 << "b_12: logos, duse…";
    // Found by fuzzing: letters outside the table were kept, so a transliteration could hold
    // Greek letters (ϳ in "osϳ").
    QTest::newRow("variant forms as their letters, other letters outside the table left out")
        << "ϐίος ϑεός ϕύσις ϖ ϰ ϱ ϵ ϲ ϴ ϒ ϝάναξ osϳ ϙ ϡ" << "bios theos physis p k r e s th y anax os  ";
}

void TestSearch::transliterationRules() {
    QFETCH(QString, greek);
    QFETCH(QString, latin);
    // The expected Latin is compared as it stands, spaces included. The row of variant forms
    // therefore ends in two spaces: the last two letters leave nothing, but the space before each
    // of them is kept.
    QCOMPARE(utf8ToQString(transliteration(nfcText(qstringToUtf8(greek)))), latin);
}

void TestSearch::queries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("lines");
    // A query without diacritics is compared with the folded text, so it meets both λόγος and
    // ΛΟΓΟΣ. B_2 gr 1 holds λόγου, which folds to λογου and doesn't contain λογοσ.
    QTest::newRow("loose Greek, capitals and any accent") << "λογος"
                                                          << "B_1 gr 1, B_2 gr 3";
    QTest::newRow("loose Greek with final sigma as sigma") << "ΛΟΓΟΣ"
                                                           << "B_1 gr 1, B_2 gr 3";
    // One accent in the query makes the whole comparison strict, and the unaccented ΛΟΓΟΣ of B_2
    // gr 3 drops out.
    QTest::newRow("strict Greek keeps the accent") << "λόγος"
                                                   << "B_1 gr 1";
    QTest::newRow("strict query in oxia finds the same") << QString::fromUtf8("λ\u1f79γος") << "B_1 gr 1";
    QTest::newRow("loose query ignores the iota subscript") << "ψυχη"
                                                            << "B_1 gr 1";
    QTest::newRow("strict query needs the iota subscript") << "ψυχῆ"
                                                           << "";
    QTest::newRow("strict query with it") << "ψυχῇ"
                                          << "B_1 gr 1";
    QTest::newRow("Greek across words (double space in the text)") << "ρεω λογου περι"
                                                                   << "B_2 gr 1";
    QTest::newRow("Greek query never looks at Czech or keys") << "σλοβο"
                                                              << "";
    QTest::newRow("prelude and references: prelude only") << "σχολ"
                                                          << "B_1 gr p1";
    QTest::newRow("duplicate fragment: only the first is searched") << "δευτερ"
                                                                    << "";
    QTest::newRow("transliteration γγ") << "angelos"
                                        << "B_1 gr 1";
    QTest::newRow("transliteration ϋ") << "ayte"
                                       << "B_1 gr 2";
    // ἀϋτὴ gives "ayte" and αὐτὸς gives "autos", so "aute" occurs in neither, although a reading
    // that ignored the diaeresis would find it in the first.
    QTest::newRow("transliteration ϋ is not a diphthong") << "aute"
                                                          << "";
    QTest::newRow("transliteration αυ and rough breathing") << "autos heurisko"
                                                            << "B_1 gr 2";
    QTest::newRow("transliteration rough breathing on ι") << "hai"
                                                          << "B_2 gr 1";
    QTest::newRow("transliteration ῥ") << "rheo"
                                       << "B_2 gr 1";
    QTest::newRow("transliteration, upper-case query") << "RHEO"
                                                       << "B_2 gr 1";
    QTest::newRow("a diacritic keeps off the Greek") << "rhéo"
                                                     << "";
    // Folding turns š into s, so "dus" meets duši, Duše and dusot alike. With "duš" in the next
    // row, dusot no longer matches.
    QTest::newRow("Czech loose") << "dus"
                                 << "B_1 cz 1, B_1 cz 2, B_2 cz 3";
    QTest::newRow("Czech strict") << "duš"
                                  << "B_1 cz 1, B_1 cz 2";
    // Strict still ignores case: the query becomes "duše" and finds Duše in B_1 cz 2. B_1 cz 1 has
    // duši, which differs in its last letter.
    QTest::newRow("Czech strict, other case") << "DUŠE"
                                              << "B_1 cz 2";
    // The quotation marks are part of the query here, and the line expected has none, so this row
    // fails if they are compared as text.
    QTest::newRow("Czech across an underscore") << "\"o slovech\""
                                                << "B_2 cz 1";
    QTest::newRow("key markup is not text") << "psyche}"
                                            << "";
    // The Greek line can be found through πῦρ written as "pyr", but the Czech one reads "Duše a
    // oheň" and can be found through its key alone.
    QTest::newRow("key bridges the languages") << "pyr"
                                               << "B_1 gr 2, B_1 cz 2";
    QTest::newRow("key part, both variants, prelude first") << "odo"
                                                            << "B_1 gr p1, B_1 cz p1, B_2 gr 1, B_2 cz 1";
    // In B_1 gr p1 the word is ὁδοῦ, "hodou" in Latin letters, and in B_2 gr 1 it is ὁδοί,
    // "hodoi". Neither contains "hodos", so these hits have to come from the keys, on the Greek
    // side as well as the Czech.
    QTest::newRow("key of a marked word after a bracket") << "hodos"
                                                          << "B_1 gr p1, B_1 cz p1, B_2 gr 1, B_2 cz 1";
    QTest::newRow("key with a diacritic, loose query") << "TELOS"
                                                       << "B_3 gr 30, B_3 cz 30";
    QTest::newRow("key with a diacritic, strict query") << "tél"
                                                        << "B_3 gr 30, B_3 cz 30";
    QTest::newRow("key with a diacritic, strict query with another") << "tēl"
                                                                     << "";
    QTest::newRow("Czech, references and the duplicate left out") << "slov"
                                                                  << "B_1 cz 1, B_2 cz 1, B_2 cz 3";
    QTest::newRow("nothing") << "xyz"
                             << "";
}

void TestSearch::queries() {
    QFETCH(QString, query);
    QFETCH(QString, lines);
    SearchFixture fixture;
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    std::ostringstream out;
    const int status = searchCorpus(corpus, qstringToUtf8(query), out);
    // The whole output is compared, so the order of the hits counts too: a fragment's prelude
    // before its lines and its Greek before its Czech.
    QCOMPARE(QByteArray::fromStdString(out.str()), outputFor(lines));
    // As with grep, a search that finds nothing ends with 1 and one that finds something with 0;
    // commandLine sees the same values as exit codes.
    QCOMPARE(status, lines.isEmpty() ? 1 : 0);
}

// The rows are shared with queries(), so a query added there is tried here too. The column of
// expected lines goes unused, because the full index supplies the expected answer.
void TestSearch::queryIndexAsTheFull_data() {
    queries_data();
}

void TestSearch::queryIndexAsTheFull() {
    // An index built for one query holds only the forms that query is compared with; on the
    // fixture and on both authors' built-in texts it finds, and marks, what the full one does.
    QFETCH(QString, query);
    const SearchQuery searched(qstringToUtf8(query));
    SearchFixture fixture;
    Corpus corpora[3];
    QVERIFY(fixture.load(corpora[0]));
    QVERIFY(CorpusBuilder::builtIn(true).load(corpora[1]));
    QVERIFY(CorpusBuilder::builtIn(false).load(corpora[2]));
    for (const Corpus& corpus : corpora) {
        const SearchIndex full(corpus);
        const SearchIndex forQuery(corpus, searched);
        // Hits are positions in lines(), so the two lists of hits can be compared, and a hit of
        // one index used with the other, as long as both hold the same lines in the same order.
        QCOMPARE(indexedLines(forQuery), indexedLines(full));
        const std::vector<std::size_t> hits = full.find(searched);
        QCOMPARE(forQuery.find(searched), hits);
        for (const std::size_t hit : hits) {
            const LineMatch expected = full.matchIn(searched, hit);
            const LineMatch match = forQuery.matchIn(searched, hit);
            QCOMPARE(match.text, expected.text);
            QCOMPARE(match.ranges, expected.ranges);
            // A failed QCOMPARE leaves the test function, so the loop below can index both lists
            // with the same t without running past the shorter one.
            QCOMPARE(match.tokens.size(), expected.tokens.size());
            for (std::size_t t = 0; t < match.tokens.size(); ++t) {
                QCOMPARE(match.tokens[t].number, expected.tokens[t].number);
                QCOMPARE(match.tokens[t].from, expected.tokens[t].from);
                QCOMPARE(match.tokens[t].to, expected.tokens[t].to);
                QCOMPARE(match.tokens[t].whole, expected.tokens[t].whole);
            }
        }
    }
}

void TestSearch::linesAsLoaded_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("prelude then lines, markup and bars left out")
        << fragmentBlock("B_1", "ὁ λόγος{logos} τῇ|  ψυχῇ_ἄγγελος", "πρόλογος{logos}|")
        << fragmentBlock("B_1", "Slovo{logos}") << QStringList{"B_1 gr p0|πρόλογος", "B_1 gr 1|ὁ λόγος τῇ ψυχῇ ἄγγελος",
                                                               "B_1 cz 1|Slovo"};
    // fragmentBlock() gives its text the label 1, and what follows a newline brings a label of its
    // own. Leading zeros are dropped, a label that isn't a number counts as 0, and one too large
    // for an int stops at 2147483647.
    QTest::newRow("labels as utf8ToInt reads them")
        << fragmentBlock("B_1", "α\n007\tβ\n-5\tγ\nx\tδ\n99999999999\tε") << QByteArray()
        << QStringList{"B_1 gr 1|α", "B_1 gr 7|β", "B_1 gr -5|γ", "B_1 gr 0|δ", "B_1 gr 2147483647|ε"};
    QTest::newRow("a line without a tab: a label, no text")
        << fragmentBlock("B_1", "α\n12 λόγος") << QByteArray() << QStringList{"B_1 gr 1|α", "B_1 gr 12|"};
    // The reader delivers a line in pieces of 3999 bytes; each piece is a line, and a piece
    // without a tab has no text.
    const QByteArray overlong = QByteArray("slovo ").repeated(800);
    // The line has 2 bytes of label and tab and 4800 of text. The first piece takes 3999 bytes,
    // which leaves 3997 of text: 666 times "slovo " and one "s". The remaining 803 bytes begin
    // with "lovo", which is no number and has no tab after it, hence label 0 and no text.
    QTest::newRow("an overlong line in pieces")
        << QByteArray() << fragmentBlock("B_1", overlong)
        << QStringList{"B_1 cz 1|" + QString::fromLatin1(("1\t" + overlong).left(LineReader::ReadLimit - 1).mid(2)),
                       "B_1 cz 0|"};
    // The NUL is appended as a single char because a string literal would end at it. What follows
    // it on the line must not reach the index.
    QTest::newRow("a NUL byte ends the line")
        << fragmentBlock("B_1", QByteArray("λόγος") + '\0' + "κρυφός") << QByteArray() << QStringList{"B_1 gr 1|λόγος"};
    // The block is written out by hand so that it can stop right after β, without a newline or
    // anything to close the block; both lines must still be indexed.
    QTest::newRow("a text that ends inside a block")
        << QByteArray("---Frag: B_1\nNote: n\n---lines:\n1\tα\n2\tβ") << QByteArray()
        << QStringList{"B_1 gr 1|α", "B_1 gr 2|β"};
    // The Greek text sets the order of the fragments. The Czech blocks come as B_3, B_2, B_1, yet
    // each is placed after its Greek, and B_3, which has no Greek, goes last. Of two blocks with
    // the same name the first one counts, so γ and "znovu" are missing.
    QTest::newRow("Czech after its Greek, a Czech one alone last, duplicates left out")
        << fragmentBlock("B_1", "α") + fragmentBlock("B_2", "β") + fragmentBlock("B_1", "γ")
        << fragmentBlock("B_3", "tři") + fragmentBlock("B_2", "dva") + fragmentBlock("B_1", "jedna") +
               fragmentBlock("B_2", "znovu")
        << QStringList{"B_1 gr 1|α", "B_1 cz 1|jedna", "B_2 gr 1|β", "B_2 cz 1|dva", "B_3 cz 1|tři"};
}

void TestSearch::linesAsLoaded() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QStringList, lines);
    const MemoryCorpus loaded(greek, czech);
    const SearchIndex index(loaded.corpus);
    QCOMPARE(indexedLines(index), lines);
}

void TestSearch::keysOfTheLineThatHoldsThem() {
    // The keyed word stands after an overlong line and a line without a tab, whose tokens
    // (one line end each for the pieces without text) come first.
    const QByteArray greek = fragmentBlock("B_1", QByteArray("λόγος ").repeated(500) + "\nψυχῇ\n2\tἡ ψυχή{psyche}|");
    const MemoryCorpus loaded(greek, fragmentBlock("B_1", "duše{psyche}"));
    const SearchIndex index(loaded.corpus);
    const SearchQuery query("psyche");
    std::vector<std::string> found;
    for (const std::size_t hit : index.find(query))
        found.push_back(hitLine(index.lines()[hit]));
    // ψυχῇ on the line without a tab would also read "psyche" in Latin letters, but that line has
    // no text, so it must not be among the hits.
    QCOMPARE(found, (std::vector<std::string>{"B_1\tgr\t2\tἡ ψυχή\n", "B_1\tcz\t1\tduše\n"}));
    const LineMatch match = index.matchIn(query, index.find(query).front());
    QCOMPARE(emphasised(match), "ἡ «ψυχή»");
    QCOMPARE(match.tokens.size(), std::size_t(1));
    // Token numbers run through the whole fragment. If the tokens of the earlier lines were
    // miscounted, the number would lead to another word or to none, and one of the two checks
    // below would fail.
    const Token* word = loaded.corpus.greek.front().tokenAtQuietly(match.tokens.front().number);
    QVERIFY(word);
    QCOMPARE(word->key, loaded.corpus.keyIndex.indexOf("psyche"));
}

void TestSearch::matchedParts_data() {
    QTest::addColumn<QString>("query");
    // This is a position in index.lines(), not a label. B_1 takes 0 to 2 for its Greek and 3 to 5
    // for its Czech, so 5 is B_1 cz 2; B_2 has its Greek at 6 and 7, so 8 is B_2 cz 1.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shown");
    // Token numbers in B_1 gr 1, after the six of the prelude: ὁ 7, λόγος 8, τῇ 9, ψυχῇ 10,
    // ἄγγελος 11.
    QTest::addColumn<QString>("tokens");
    QTest::newRow("part of a word") << "λογ" << 1 << "ὁ «λόγ»ος τῇ ψυχῇ ἄγγελος"
                                    << "8:0-3";
    // The marked range is unbroken and includes the space, whereas the tokens are listed one by
    // one, each with the part of it that matched.
    QTest::newRow("across words") << "ο λογ" << 1 << "«ὁ λόγ»ος τῇ ψυχῇ ἄγγελος"
                                  << "7:0-1 8:0-3";
    QTest::newRow("every occurrence") << "η" << 1 << "ὁ λόγος τ«ῇ» ψυχ«ῇ» ἄγγελος"
                                      << "9:1-2 10:3-4";
    // "n" comes from the first γ and "g" from the second, so the four letters "ngel" lead back to
    // the four letters γγελ, at 1 to 5 in the word.
    QTest::newRow("transliteration back to the Greek") << "ngel" << 1 << "ὁ λόγος τῇ ψυχῇ ἄ«γγελ»ος"
                                                       << "11:1-5";
    // By its letters "psych" covers just ψυχ, 0 to 3. The key psyche matches as well, and a key
    // marks the whole word, so the result is the wider 0 to 4.
    QTest::newRow("key and transliteration together") << "psych" << 1 << "ὁ λόγος τῇ «ψυχῇ» ἄγγελος"
                                                      << "10:0-4";
    // The token number includes line ends: three words and a line end in the prelude, the same
    // again in the first line, then Duše 9, a 10 and oheň 11.
    QTest::newRow("key alone marks the word") << "pyr" << 5 << "Duše a «oheň»"
                                              << "11:0-4";
    // The two words joined by an underscore are one token, number 2, and the underscore shown as a
    // space counts as one of the six characters matched.
    QTest::newRow("underscored word") << "o slov" << 8 << "Teku «o slov»ech [cesty]."
                                      << "2:0-6";
}

void TestSearch::matchedParts() {
    QFETCH(QString, query);
    QFETCH(int, line);
    QFETCH(QString, shown);
    QFETCH(QString, tokens);
    SearchFixture fixture;
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    const SearchIndex index(corpus);
    const LineMatch match = index.matchIn(SearchQuery(qstringToUtf8(query)), static_cast<std::size_t>(line));
    QCOMPARE(emphasised(match), shown);
    QStringList parts;
    for (const TokenPart& part : match.tokens)
        parts << QStringLiteral("%1:%2-%3").arg(part.number).arg(part.from).arg(part.to);
    QCOMPARE(parts.join(QLatin1Char(' ')), tokens);
}

void TestSearch::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("hits") << QStringList{"--search", "hodos"} << 0
                          << outputFor("B_1 gr p1, B_1 cz p1, B_2 gr 1, B_2 cz 1") << QByteArray();
    // A search without a hit is not an error: it ends with 1 and prints nothing, while a query
    // that can't be used ends with 2 and a message.
    QTest::newRow("no hit") << QStringList{"--search", "nic"} << 1 << QByteArray() << QByteArray();
    const QByteArray emptyQuery = "skarnavoli: --search needs a query with something besides spaces\n";
    // An empty argument was still given, so it gets another message than a missing one.
    QTest::newRow("empty query") << QStringList{"--search", ""} << 2 << QByteArray() << emptyQuery;
    QTest::newRow("spaces only") << QStringList{"--search", "   "} << 2 << QByteArray() << emptyQuery;
    QTest::newRow("no query") << QStringList{"--search"} << 2 << QByteArray()
                              << QByteArray("skarnavoli: --search needs QUERY\n");
}

void TestSearch::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir corpusDirectory;
    // The program runs as a process of its own, so it gets the fixture as files; the directory it
    // works in is kept apart from them.
    writeFileBytes(corpusDirectory.filePath(QStringLiteral("Bgr")), searchFixture("Bgr"));
    writeFileBytes(corpusDirectory.filePath(QStringLiteral("Bcz")), searchFixture("Bcz"));
    QTemporaryDir work;
    const ProcessResult result = runProgram(arguments, work.path(), corpusDirectory.path());
    // This comes first because the exit code of a process that crashed or was stopped says nothing
    // about the search.
    QVERIFY(!result.crashed && !result.timedOut);
    QCOMPARE(result.exitCode, status);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, err);
}

void TestSearch::builtInLogos() {
    // On the built-in corpus, λογος finds exactly the Greek lines with a word that folds to
    // λογος, and logos adds the Czech lines with a word keyed logos; found here through the
    // tokens rather than the texts the search reads.
    Corpus corpus;
    QVERIFY(CorpusBuilder::builtIn(true).load(corpus));
    std::set<std::string> greekLines, czechLines;
    // Lines are counted from 0 within the prelude and within the lines, giving names such as "B_1
    // p0" or "B_1 3". Labels wouldn't do, as a token doesn't carry one and they may skip numbers:
    // B_2 gr 3 of the fixture is the second line there.
    const auto collect = [&corpus](const std::vector<Fragment>& variant, bool czech,
                                   std::set<std::string>& lines) {
        std::set<std::string> seen;
        for (const Fragment& fragment : variant) {
            // The index keeps the first fragment of a name, so later ones are passed over here
            // too; otherwise the sets could hold lines the search never returns.
            if (!seen.insert(fragment.name).second)
                continue;
            for (const TokenList* section : {&fragment.prelude, &fragment.lines}) {
                int line = 0;
                for (const Token& token : *section) {
                    const std::string folded = foldedForm(nfcText(ucs4ToUtf8(token.text())));
                    const KeyEntry* key = token.keyEntry(corpus.keyIndex);
                    // Greek words are judged by their folded letters and Czech ones by their key,
                    // which may be null. Both look for a part of the string, because a query also
                    // matches inside a word or key.
                    if (czech ? key && key->key.find("logos") != std::string::npos
                              : folded.find("λογοσ") != std::string::npos)
                        lines.insert(fragment.name + (section == &fragment.prelude ? " p" : " ") +
                                     std::to_string(line));
                    // The line end is counted after the word test, so it still belongs to the line
                    // it closes.
                    if (equalsAscii(token.text(), "\n"))
                        ++line;
                }
            }
        }
    };
    collect(corpus.greek, false, greekLines);
    collect(corpus.czech, true, czechLines);
    // Without this, two empty sets would compare equal below and the test would prove nothing.
    QVERIFY(greekLines.size() > 10 && czechLines.size() > 10);

    const SearchIndex index(corpus);
    const auto found = [&index](const char* query, bool czech) {
        std::set<std::string> lines;
        for (const std::size_t hit : index.find(SearchQuery(query))) {
            const SearchLine& line = index.lines()[hit];
            if (line.czech != czech)
                continue;
            // The position of the line in its section, as counted above.
            std::size_t position = 0;
            // Walking back from the hit counts the lines before it in the same section. It stops
            // where the fragment changes or the labels switch between the prelude's p and plain
            // numbers, which gives the same count from 0 as collect.
            for (std::size_t other = hit; other > 0; --other) {
                const SearchLine& before = index.lines()[other - 1];
                if (before.fragment != line.fragment ||
                    prefixIs(before.label(), "p") != prefixIs(line.label(), "p"))
                    break;
                ++position;
            }
            lines.insert(line.fragment->name + (prefixIs(line.label(), "p") ? " p" : " ") +
                         std::to_string(position));
        }
        return lines;
    };
    QCOMPARE(found("λογος", false), greekLines);
    QVERIFY(found("λογος", true).empty());
    QCOMPARE(found("logos", true), czechLines);
    const std::set<std::string> latinGreek = found("logos", false);
    // For the Greek side, equality would be too strict: "logos" also finds lines whose word has
    // that key but another ending, such as λόγου. std::includes needs both ranges sorted, which
    // std::set ensures.
    QVERIFY(std::includes(latinGreek.begin(), latinGreek.end(), greekLines.begin(), greekLines.end()));
}

// The guiless main starts a QCoreApplication, so the tests run without a display. The moc file has
// to be included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
