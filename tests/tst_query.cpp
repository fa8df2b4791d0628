// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The query language of the search: which lines each form finds on a small fixture (four
// fragments, a key unified by the configuration), where a query marks a line, how each term
// matched, that an index built for a query finds what the full one does, and the examples of
// docs/search.md on the built-in texts.

#include "corpus/Fragment.h"
#include "corpus/Query.h"
#include "corpus/Search.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// Fire and soul in B_1, the soul (tagged psuche, which the configuration unifies with psyche)
// and water in B_2, fire and speech in B_3, a word that holds "duš" inside in B_4.
const QByteArray FixtureGreek =
    fragmentBlock("B_1", "τὸ πῦρ{pyr} καὶ ἡ ψυχή{psyche}\n2\tὕδωρ{hydor} δὲ [ῥεῖ] ἀεί.") +
    fragmentBlock("B_2", "ψυχῆς{psuche} πέρι λόγος{logos}\n2\tτὸ ὕδωρ{hydor} τῆς ψυχῆς") +
    fragmentBlock("B_3", "πυρὸς{pyr} λόγος{logos}") + fragmentBlock("B_4", "ἄνθρωπος ἀνθρώπου");
const QByteArray FixtureCzech =
    fragmentBlock("B_1", "oheň{pyr} a duše{psyche}\n2\tvoda{hydor} však [teče] vždy.") +
    fragmentBlock("B_2", "O duši{psuche} a slovu{logos}\n2\tvoda{hydor} duše") +
    fragmentBlock("B_3", "slovo{logos} ohně{pyr}") + fragmentBlock("B_4", "člověk oduševnělý");
// The leading 1 switches the rule on, and the first name is replaced by the second. Without it,
// the duši of B_2 would keep a key of its own, and key:psyche would stop at B_1.
const QByteArray FixtureConfiguration = "[unification]\n1 psuche psyche\n";

// Each call gives a new builder, so a test can change its own, as malformed() does with
// inDirectory(), without touching the next test.
CorpusBuilder fixture() {
    return CorpusBuilder(FixtureGreek, FixtureCzech, FixtureConfiguration);
}

// The hits of an index as "<fragment> <gr|cz> <label>", joined by ", ".
QString linesOf(const SearchIndex& index, const std::vector<std::size_t>& hits) {
    QStringList lines;
    // The hits are taken in the order find() gives them, so the expected strings pin the order
    // too: fragment by fragment, Greek before Czech. No hits give an empty string, which is what
    // the rows expecting nothing compare with.
    for (const std::size_t hit : hits) {
        const SearchLine& line = index.lines()[hit];
        lines << QString::fromStdString(line.fragment->name + (line.czech ? " cz " : " gr ") + line.label());
    }
    return lines.join(QStringLiteral(", "));
}

// The line's text with every matched range in «».
QString emphasised(const LineMatch& match) {
    QString text = match.text;
    // Going from the last range to the first, and within a range from its end to its start, keeps
    // the offsets still to be used valid. For "voda duše" with the range 5 to 8, » goes in at 8
    // and then « at 5, giving "voda «duš»e"; the other order would put » one letter too early.
    // This relies on ranges that ascend and do not overlap.
    for (auto range = match.ranges.rbegin(); range != match.ranges.rend(); ++range) {
        text.insert(range->second, QStringLiteral("»"));
        text.insert(range->first, QStringLiteral("«"));
    }
    return text;
}

// The position in lines() of the line named "<fragment> <gr|cz> <label>".
std::size_t lineNamed(const SearchIndex& index, const QString& name) {
    for (std::size_t n = 0; n < index.lines().size(); ++n) {
        const SearchLine& line = index.lines()[n];
        // The name is built exactly as in linesOf(); the two must change together, or the lines
        // named in marks_data() are no longer found.
        if (QString::fromStdString(line.fragment->name + (line.czech ? " cz " : " gr ") + line.label()) ==
            name)
            return n;
    }
    // One past the last position means that no line has this name; the caller has to check for it
    // before using the result as an index.
    return index.lines().size();
}

// The rows of the table of examples in docs/search.md: query, words the hits show and words
// none of them shows, lines, fragments.
struct DocumentedExample {
    // The query as a user types it, with the table's escaped bars already turned back into plain
    // ones.
    QString query;
    QStringList shows;
    QStringList showsNot;
    // Zero is a valid count here: it says that the query finds nothing, and the test then expects
    // the status for no hits.
    int lines = 0;
    int fragments = 0;
};

std::vector<DocumentedExample> documentedExamples() {
    std::vector<DocumentedExample> examples;
    QFile file(testDataPath(QStringLiteral("../../docs/search.md")));
    // An unreadable file gives no examples. documentedExamples_data() turns that into a row that
    // fails, so the loss of the table does not go unnoticed.
    if (!file.open(QIODevice::ReadOnly))
        return examples;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // | `query` | *word*, not *word* … | lines | fragments |, a bar in the query as "\\|"
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\| (.*) \\| (\\d+) \\| (\\d+) \\|$"));
    // Group 1 takes part only when "not " stands directly before the star, so "*a*, not *b*" puts
    // a among the words shown and b among those not shown.
    static const QRegularExpression shown(QStringLiteral("(not )?\\*([^*]+)\\*"));
    for (const QString& line : lines) {
        // A line counts as an example when its first cell is in backquotes and its last two cells
        // are numbers; headings, separators and prose fall through.
        const QRegularExpressionMatch match = row.match(line);
        if (!match.hasMatch())
            continue;
        DocumentedExample example;
        // A bare bar would end a table cell, so the document writes a backslash before it. Here
        // `pyr \| hydor` becomes pyr | hydor, the form the query parser is given.
        example.query = match.captured(1).replace(QStringLiteral("\\|"), QStringLiteral("|"));
        // The loop has no step of its own, because next() in the body moves the iterator on.
        for (auto word = shown.globalMatch(match.captured(2)); word.hasNext();) {
            const QRegularExpressionMatch item = word.next();
            (item.capturedLength(1) > 0 ? example.showsNot : example.shows) << item.captured(2);
        }
        example.lines = match.captured(3).toInt();
        example.fragments = match.captured(4).toInt();
        examples.push_back(example);
    }
    return examples;
}

} // namespace

// Qt Test runs a slot once for each row its _data twin adds, and QFETCH looks the columns up by
// name, so a column name and the variable fetched from it have to match.
class TestQuery final : public QObject {
    Q_OBJECT
private slots:
    void finds_data();
    void finds();
    void indexForTheQuery_data();
    void indexForTheQuery();
    void marks_data();
    void marks();
    void termReports();
    void builtInSoul();
    void malformed_data();
    void malformed();
    void documentedExamples_data();
    void documentedExamples();
};

// These rows serve two tests: finds() compares with the lines written here, and indexForTheQuery()
// takes just the queries. A new row therefore also checks the reduced index.
void TestQuery::finds_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("lines");
    QTest::newRow("one word: as the plain search, through transliteration and keys")
        << "pyr"
        << "B_1 gr 1, B_1 cz 1, B_3 gr 1, B_3 cz 1";
    // Fire without soul leaves B_3 out and soul without fire leaves B_2 out, though each has lines
    // that match one of the words.
    QTest::newRow("two words: the fragments with both, the lines of either") << "pyr psyche"
                                                                             << "B_1 gr 1, B_1 cz 1";
    // A fragment counts as a whole, both languages together: ὕδωρ is met by the Greek text and
    // duše by the Czech one. The Czech water lines are found only where duše stands in them, since
    // ὕδωρ does not match voda.
    QTest::newRow("words in different languages of one fragment") << "ὕδωρ duše"
                                                                  << "B_1 gr 2, B_1 cz 1, B_2 gr 2, B_2 cz 2";
    // B_3 tells the two readings apart. It has fire but no soul, so it would be among the hits if
    // the space bound tighter, as in pyr or (hydor and psyche).
    QTest::newRow("a bar binds tighter than a space: (pyr or hydor) and psyche")
        << "pyr | hydor psyche"
        << "B_1 gr 1, B_1 gr 2, B_1 cz 1, B_1 cz 2, B_2 gr 1, B_2 gr 2, B_2 cz 1, B_2 cz 2";
    // The hits come in the order of the index, not of the alternatives: ohně is written second,
    // yet its line in B_3 comes first.
    QTest::newRow("alternatives alone: the union") << "ἀνθρώπου | ohně"
                                                   << "B_3 cz 1, B_4 gr 1";
    // B_1 has fire, so all its lines go. The second Czech line of B_2 is missing for another
    // reason: its duše has no key, and psyche does not match its letters.
    QTest::newRow("exclusion leaves out the fragment, in either language") << "psyche -pyr"
                                                                           << "B_2 gr 1, B_2 gr 2, B_2 cz 1";
    // The minus belongs to hydor alone, not to the whole group. B_1 has water but passes through
    // pyr; B_2 has water and no fire and fails; B_3 passes the group but has no soul.
    QTest::newRow("an excluded alternative: psyche in fragments without water or with fire")
        << "psyche -hydor | pyr"
        << "B_1 gr 1, B_1 cz 1";
    QTest::newRow("phrase: consecutive words, in order, accents as typed") << "\"ἡ ψυχή\""
                                                                           << "B_1 gr 1";
    QTest::newRow("phrase: a bracket between the words is skipped") << "\"δὲ ῥεῖ ἀεί\""
                                                                    << "B_1 gr 2";
    QTest::newRow("phrase: in Czech, the brackets skipped") << "\"však teče vždy\""
                                                            << "B_1 cz 2";
    // B_2 has τῆς ψυχῆς, the same words in the other order, which must not be enough.
    QTest::newRow("phrase: the words the other way round") << "\"ψυχῆς τῆς\""
                                                           << "";
    QTest::newRow("phrase: a word between") << "\"ὕδωρ ψυχῆς\""
                                            << "";
    QTest::newRow("phrase: through the transliteration") << "\"pyr kai\""
                                                         << "B_1 gr 1";
    // Each word of a phrase chooses its own form of comparison: pyr can meet πῦρ only through the
    // transliteration, while καὶ is typed with its accent.
    QTest::newRow("phrase: words compared in different forms (transliterated, strict)") << "\"pyr καὶ\""
                                                                                        << "B_1 gr 1";
    QTest::newRow("phrase: different forms, the words the other way round") << "\"καὶ pyr\""
                                                                            << "";
    // The phrase lies across the space between ψυχῆς and πέρι: χῆς ends the one and πέρ begins the
    // other.
    QTest::newRow("phrase: the first word may end a word, the last begin one") << "\"χῆς πέρ\""
                                                                               << "B_2 gr 1";
    // ψυχ begins ψυχῆς but leaves ῆς before the space, so the two parts are not adjacent in the
    // text.
    QTest::newRow("phrase: but the first must reach its word's end") << "\"ψυχ πέρι\""
                                                                     << "";
    // In the Czech line of B_1, oheň is followed by a. The plain word pyr finds oheň by its key;
    // within a phrase that key must not stand in for the word.
    QTest::newRow("phrase: the text only, no keys (oheň is tagged pyr)") << "\"pyr a\""
                                                                         << "";
    QTest::newRow("excluded phrase") << "psyche -\"τῆς ψυχῆς\""
                                     << "B_1 gr 1, B_1 cz 1";
    QTest::newRow("inside a word") << "duš"
                                   << "B_1 cz 1, B_2 cz 1, B_2 cz 2, B_4 cz 1";
    QTest::newRow("word start: not inside oduševnělý") << "^duš"
                                                       << "B_1 cz 1, B_2 cz 1, B_2 cz 2";
    QTest::newRow("word end, final sigma folded") << "ος$"
                                                  << "B_2 gr 1, B_3 gr 1, B_4 gr 1";
    QTest::newRow("word end: ου only where a word ends in it") << "ου$"
                                                               << "B_4 gr 1";
    // Typed without accents, λογος meets λόγος; with both edges set, nothing may stand before or
    // after it within the word.
    QTest::newRow("both edges: a whole word") << "^λογος$"
                                              << "B_2 gr 1, B_3 gr 1";
    QTest::newRow("key: every word tagged, the unified ones too") << "key:psyche"
                                                                  << "B_1 gr 1, B_1 cz 1, B_2 gr 1, B_2 cz 1";
    QTest::newRow("key: a name the configuration unifies") << "key:psuche"
                                                           << "B_1 gr 1, B_1 cz 1, B_2 gr 1, B_2 cz 1";
    QTest::newRow("key: the name folded") << "key:PSÝCHE"
                                          << "B_1 gr 1, B_1 cz 1, B_2 gr 1, B_2 cz 1";
    QTest::newRow("key: the whole name, not a part") << "key:psy"
                                                     << "";
    // The word is first looked up for its key, and then the words with that key are found. duši
    // stands only in B_2, tagged psuche; the configuration makes that psyche, which also leads to
    // B_1.
    QTest::newRow("= from Czech to both languages") << "=duši"
                                                    << "B_1 gr 1, B_1 cz 1, B_2 gr 1, B_2 cz 1";
    QTest::newRow("= from Greek: the keys of ὕδωρ") << "=ὕδωρ"
                                                    << "B_1 gr 2, B_1 cz 2, B_2 gr 2, B_2 cz 2";
    // The word is in B_4, but untagged, so there is no key to go on. The form does not fall back
    // to a search of the letters.
    QTest::newRow("= of a word without a key") << "=ἀνθρώπου"
                                               << "";
    // The edge applies while the keys are collected: duše and duši both lead to psyche, and the
    // hits are then the words with that key, Greek ones included.
    QTest::newRow("= with a word edge") << "=^duš"
                                        << "B_1 gr 1, B_1 cz 1, B_2 gr 1, B_2 cz 1";
    // The empty phrase stays a term that has to be met, so the hits of pyr are lost too. It is not
    // malformed, unlike an empty quote after key:.
    QTest::newRow("an empty phrase finds nothing") << "\"\" pyr"
                                                   << "";
}

void TestQuery::finds() {
    QFETCH(QString, query);
    QFETCH(QString, lines);
    Corpus corpus;
    QVERIFY(fixture().load(corpus));
    const SearchIndex index(corpus);
    const Query parsed(qstringToUtf8(query));
    // Checked before the hits, because a query refused by the parser could otherwise pass in the
    // rows that expect no lines.
    QVERIFY2(!parsed.isMalformed(), parsed.malformation().c_str());
    QCOMPARE(linesOf(index, index.find(parsed)), lines);
}

// The column of expected lines is filled as well but not fetched: here the full index supplies the
// expectation.
void TestQuery::indexForTheQuery_data() {
    finds_data();
}

void TestQuery::indexForTheQuery() {
    // The command line's index holds only the forms and key lines the query needs; it finds
    // and marks what the full one does, on the fixture and on the built-in texts.
    QFETCH(QString, query);
    const Query parsed(qstringToUtf8(query));
    Corpus corpora[2];
    QVERIFY(fixture().load(corpora[0]));
    QVERIFY(CorpusBuilder::builtIn(true).load(corpora[1]));
    for (const Corpus& corpus : corpora) {
        const SearchIndex full(corpus);
        // The reduced index is built from the parsed query and is then asked about that same
        // query, the one it was built for.
        const SearchIndex forQuery(corpus, parsed);
        const std::vector<std::size_t> hits = full.find(parsed);
        // The hits are positions in lines(), so equality also demands that the reduced index
        // numbers its lines as the full one does.
        QCOMPARE(forQuery.find(parsed), hits);
        for (const std::size_t hit : hits) {
            // The comparison of the marked texts covers the text and the ranges in one step.
            QCOMPARE(emphasised(forQuery.matchIn(parsed, hit)), emphasised(full.matchIn(parsed, hit)));
            QCOMPARE(forQuery.matchIn(parsed, hit).tokens.size(), full.matchIn(parsed, hit).tokens.size());
        }
    }
}

// The line is named in the form lineNamed() looks for, and the marks are those set by
// emphasised(). The keys in braces are not part of a line's text, so they do not appear here.
void TestQuery::marks_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // The phrase gives one range rather than one for each word: the brackets, though skipped in
    // matching, lie inside it, and the full stop stays outside.
    QTest::newRow("a phrase from its first word to its last, the bracket inside") << "\"δὲ ῥεῖ ἀεί\""
                                                                                  << "B_1 gr 2"
                                                                                  << "ὕδωρ «δὲ [ῥεῖ] ἀεί».";
    QTest::newRow("a phrase through the transliteration") << "\"pyr kai\""
                                                          << "B_1 gr 1"
                                                          << "τὸ «πῦρ καὶ» ἡ ψυχή";
    QTest::newRow("a phrase of words compared in different forms") << "\"pyr καὶ\""
                                                                   << "B_1 gr 1"
                                                                   << "τὸ «πῦρ καὶ» ἡ ψυχή";
    QTest::newRow("a phrase of word parts") << "\"χῆς πέρ\""
                                            << "B_2 gr 1"
                                            << "ψυ«χῆς πέρ»ι λόγος";
    QTest::newRow("word start: only the part at the start") << "^duš"
                                                            << "B_2 cz 2"
                                                            << "voda «duš»e";
    QTest::newRow("word end") << "ος$"
                              << "B_4 gr 1"
                              << "ἄνθρωπ«ος» ἀνθρώπου";
    // A key belongs to a word, not to some of its letters, so the whole of duši is marked.
    QTest::newRow("key: whole words") << "key:psyche"
                                      << "B_2 cz 1"
                                      << "O «duši» a slovu";
    // The query names a Czech word, but the mark falls on the Greek word that shares its key.
    QTest::newRow("= whole words in the other language") << "=duši"
                                                         << "B_1 gr 1"
                                                         << "τὸ πῦρ καὶ ἡ «ψυχή»";
    // Both groups of the query leave their marks on one line. The letters of psyche end at ψυχῆ,
    // so the last sigma stays outside, while hydor covers the whole of ὕδωρ.
    QTest::newRow("every term that is not excluded") << "pyr | hydor psyche"
                                                     << "B_2 gr 2"
                                                     << "τὸ «ὕδωρ» τῆς «ψυχῆ»ς";
}

void TestQuery::marks() {
    QFETCH(QString, query);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    Corpus corpus;
    QVERIFY(fixture().load(corpus));
    const SearchIndex index(corpus);
    const Query parsed(qstringToUtf8(query));
    const std::size_t position = lineNamed(index, line);
    // Stops at a name that lineNamed() did not find, before matchIn() would be given a position
    // past the end.
    QVERIFY(position < index.lines().size());
    const LineMatch match = index.matchIn(parsed, position);
    QCOMPARE(emphasised(match), shown);
    QVERIFY(!match.tokens.empty());
}

void TestQuery::termReports() {
    // How each term matched and the keys of the words it matched: what the status line says.
    Corpus corpus;
    QVERIFY(fixture().load(corpus));
    const SearchIndex index(corpus);
    // Each term is reported on its own, whatever the query as a whole would find. ψυχή is in B_1,
    // which -pyr excludes, and the quoted part is in B_4, yet both are counted. The excluded term
    // gets no report.
    const Query query("ψυχή psyche key:hydor -pyr \"ἀνθρ\"");
    const std::vector<TermReport> reports = index.reportTerms(query);
    const auto describe = [&corpus](const TermReport& report) {
        QStringList ways;
        if (report.loose)
            ways << "loose";
        if (report.strict)
            ways << "strict";
        if (report.transliterated)
            ways << "transliterated";
        if (report.key)
            ways << "key";
        QStringList keys;
        // The keys of a report are positions in the corpus's key index, so they have to be looked
        // up there to be shown by name.
        for (const int key : report.keys)
            keys << QString::fromStdString(corpus.keyIndex.keys[static_cast<std::size_t>(key)].key);
        return QString::fromStdString(report.written) + QStringLiteral(": %1 lines, ").arg(report.lines) +
               ways.join(QLatin1Char('+')) + " [" + keys.join(QLatin1Char(' ')) + "]";
    };
    QStringList described;
    for (const TermReport& report : reports)
        described << describe(report);
    QCOMPARE(described,
             (QStringList{"ψυχή: 1 lines, strict [psyche]", "psyche: 5 lines, transliterated+key [psyche]",
                          "key:hydor: 4 lines, key [hydor]", "\"ἀνθρ\": 1 lines, strict []"}));
    // Without the ways, as the panel asks for a single word: the same lines and keys.
    described.clear();
    for (const TermReport& report : index.reportTerms(query, SearchIndex::ReportWays::Without))
        described << describe(report);
    // The two spaces come from describe(), which puts the empty list of ways between its
    // separators. A key: term still names its way.
    QCOMPARE(described, (QStringList{"ψυχή: 1 lines,  [psyche]", "psyche: 5 lines,  [psyche]",
                                     "key:hydor: 4 lines, key [hydor]", "\"ἀνθρ\": 1 lines,  []"}));
    // Fragments are counted here, not lines: psyche is tagged in B_1 and B_2, pyr in B_1 and B_3,
    // and being tagged in both languages does not count twice.
    QCOMPARE(index.fragmentsWithKey(corpus.keyIndex.find("psyche")), std::size_t(2));
    QCOMPARE(index.fragmentsWithKey(corpus.keyIndex.find("pyr")), std::size_t(2));
}

void TestQuery::builtInSoul() {
    // On the built-in texts: =ψυχή finds every line with a word tagged psyche (and psuche, the
    // other key a ψυχή carries there), key:psyche exactly those tagged psyche, found here
    // through the tokens, and with the configuration's unification both; pyr psyche the
    // fragments that pyr and psyche both find.
    Corpus corpus;
    QVERIFY(CorpusBuilder::builtIn(true).load(corpus));
    const SearchIndex index(corpus);
    // Works out the expected lines without the search: it walks the tokens and collects positions
    // in ascending order, the order in which find() gives its hits.
    const auto tagged = [&](const std::set<int>& keys) {
        std::vector<std::size_t> lines;
        for (std::size_t n = 0; n < index.lines().size(); ++n) {
            const SearchLine& line = index.lines()[n];
            for (const Token* t = line.firstToken(); t != line.endToken(); ++t)
                if (keys.count(t->key)) {
                    lines.push_back(n);
                    // One tagged word is enough; going on would list a line with two of them
                    // twice.
                    break;
                }
        }
        return lines;
    };
    const int psyche = corpus.keyIndex.find("psyche");
    const int psuche = corpus.keyIndex.find("psuche");
    // Both names have to occur in the built-in texts, or the comparisons below would not show how
    // the two keys differ.
    QVERIFY(psyche >= 0 && psuche >= 0);
    QCOMPARE(index.find(Query("key:psyche")), tagged({psyche}));
    QCOMPARE(index.find(Query("=ψυχή")), tagged({psyche, psuche}));
    // With the rule that unifies psuche with psyche, either name finds the words of both.
    Corpus unified;
    QVERIFY(CorpusBuilder::builtIn(true, FixtureConfiguration).load(unified));
    const SearchIndex unifiedIndex(unified);
    const std::vector<std::size_t> eitherName = unifiedIndex.find(Query("key:psyche"));
    // tagged() still reads the corpus without the rule, where the two keys are separate. Only the
    // number of lines is compared with it; the two queries below are compared line by line.
    QCOMPARE(eitherName.size(), tagged({psyche, psuche}).size());
    QCOMPARE(unifiedIndex.find(Query("key:psuche")), eitherName);
    QCOMPARE(unifiedIndex.find(Query("=ψυχή")), eitherName);

    // Reduces the hits to their fragments; the set takes in several lines of one fragment once.
    const auto fragments = [&index](const char* query) {
        std::set<std::size_t> found;
        for (const std::size_t line : index.find(Query(query)))
            found.insert(index.fragmentOf(line));
        return found;
    };
    const std::set<std::size_t> fire = fragments("pyr");
    const std::set<std::size_t> soul = fragments("psyche");
    std::set<std::size_t> both;
    // set_intersection needs sorted input, which the sets give, and the inserter is there because
    // a set has no push_back.
    std::set_intersection(fire.begin(), fire.end(), soul.begin(), soul.end(),
                          std::inserter(both, both.end()));
    // Without this, two empty sets would pass the comparison below and prove nothing.
    QVERIFY(!both.empty());
    QCOMPARE(fragments("pyr psyche"), both);
}

// Columns start at 1. For a term that lacks its content the column is where the term begins, for
// an open quote it is the quote itself.
void TestQuery::malformed_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("message");
    QTest::newRow("a quote left open") << "\"τῇ ψυχῇ"
                                       << "an unbalanced quote, column 1";
    QTest::newRow("a quote left open after a term") << "pyr \"a b"
                                                    << "an unbalanced quote, column 5";
    // The quote is the fifth character, after the four of key:, so the column is 5 and not the
    // start of the term.
    QTest::newRow("a quote left open after key:") << "key:\"psyche"
                                                  << "an unbalanced quote, column 5";
    QTest::newRow("a bar at the start") << "| pyr"
                                        << "a bar at the start, column 1";
    QTest::newRow("a bar at the end") << "pyr |"
                                      << "a bar at the end, column 5";
    // The column is that of the second bar: pyr fills 1 to 3, the first bar stands at 5 and the
    // second at 7.
    QTest::newRow("two bars in a row") << "pyr | | ohni"
                                       << "two bars in a row, column 7";
    QTest::newRow("a lone -") << "pyr - ohni"
                              << "a lone -, column 5";
    QTest::newRow("a lone - at the end") << "pyr -"
                                         << "a lone -, column 5";
    QTest::newRow("key: with nothing after it") << "pyr key:"
                                                << "key: with nothing after it, column 5";
    // The quote is closed, so nothing is unbalanced; what is missing is the name, and the column
    // goes back to the start of the term.
    QTest::newRow("key: with an empty quote") << "key:\"\""
                                              << "key: with nothing after it, column 1";
    // Four Greek letters and a space put the sign at column 6. Counted in bytes of UTF-8, with two
    // to a letter, it would be column 10.
    QTest::newRow("= with nothing after it, columns in characters") << "ψυχή ="
                                                                    << "= with nothing after it, column 6";
    // The minus is at 5, but the message is about the = after it, at 6.
    QTest::newRow("an excluded = with nothing after it") << "pyr -="
                                                         << "= with nothing after it, column 6";
    QTest::newRow("only exclusions") << "-pyr"
                                     << "only exclusions, column 1";
    // The leading spaces count, so the first minus stands at column 3. A group whose alternatives
    // are all excluded is as much an exclusion as a single term.
    QTest::newRow("only excluded alternatives") << "  -pyr | -ohni"
                                                << "only exclusions, column 3";
}

void TestQuery::malformed() {
    // As the program runs: status 2, nothing on standard output, one line on standard error.
    QFETCH(QString, query);
    QFETCH(QString, message);
    // The parser is checked on its own first, so a failure here is told apart from one in how the
    // program reports it.
    QVERIFY(Query(qstringToUtf8(query)).isMalformed());
    CorpusBuilder builder = fixture();
    builder.inDirectory();
    QTemporaryDir work;
    const ProcessResult result = runProgram({"--search", query}, work.path(), builder.path());
    QVERIFY(!result.crashed && !result.timedOut);
    // The status differs from the 0 and 1 that searchCorpus() returns for hits and for none, so a
    // caller can tell a bad query from an empty result.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, ("Malformed query: " + message + "\n").toUtf8());
}

void TestQuery::documentedExamples_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shows");
    QTest::addColumn<QStringList>("showsNot");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("fragments");
    // Inside the class the plain name means the test slot; the leading colons reach the function
    // above that reads the table.
    const std::vector<DocumentedExample> examples = ::documentedExamples();
    // With fewer than ten rows read, a row with -1 lines is added, which the test rejects at once.
    // A table that has moved or changed its format thus fails instead of leaving little to check.
    if (examples.size() < 10)
        QTest::newRow("the table of examples") << QString() << QStringList() << QStringList() << -1 << 0;
    for (const DocumentedExample& example : examples)
        QTest::newRow(qPrintable(example.query))
            << example.query << example.shows << example.showsNot << example.lines << example.fragments;
}

void TestQuery::documentedExamples() {
    // Every example of docs/search.md, run as --search runs it on the built-in texts: the
    // number of lines and fragments it gives there, and the words it says the hits show or not.
    QFETCH(QString, query);
    QFETCH(QStringList, shows);
    QFETCH(QStringList, showsNot);
    QFETCH(int, lines);
    QFETCH(int, fragments);
    QVERIFY2(lines >= 0, "docs/search.md has its table of examples");
    Corpus corpus;
    QVERIFY(CorpusBuilder::builtIn(true).load(corpus));
    std::ostringstream out;
    const int status = searchCorpus(corpus, qstringToUtf8(query), out);
    // Having no hits is a status of its own, 1, and not an error.
    QCOMPARE(status, lines > 0 ? 0 : 1);
    // The output ends each hit with a line feed; skipping empty parts keeps the piece after the
    // last one from being counted as a hit.
    const QStringList hits = QString::fromStdString(out.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::set<QString> names;
    QString texts;
    for (const QString& hit : hits) {
        names.insert(hit.section(QLatin1Char('\t'), 0, 0));
        // The text starts at the fourth tab-separated field. Without an end given, section() runs
        // to the end of the line, so tabs within the text are kept.
        texts += hit.section(QLatin1Char('\t'), 3) + QLatin1Char('\n');
    }
    QCOMPARE(hits.size(), lines);
    QCOMPARE(static_cast<int>(names.size()), fragments);
    for (const QString& word : shows)
        QVERIFY2(texts.contains(word), qPrintable(word));
    for (const QString& word : showsNot)
        QVERIFY2(!texts.contains(word), qPrintable(word));
}

// The tests need no window system, so the main function sets up an application without one. The
// moc file is included because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
