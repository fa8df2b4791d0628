// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting one text line into tokens: chunks, brackets, marks, keys, levels and numbers.

#include "corpus/Fragment.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Draws a token list as "text/key@level#number" items separated by spaces (without "/key"
// when the token has no key); a line end is drawn as "\n".
QString draw(const TokenList& tokens, const KeyIndex& index) {
    QStringList items;
    for (const Token& token : tokens) {
        QString item = token.text() == U"\n" ? QStringLiteral("\\n") : ucs4ToQString(token.text());
        if (const KeyEntry* entry = token.keyEntry(index))
            item += QLatin1Char('/') + utf8ToQString(entry->key);
        item += QStringLiteral("@%1#%2").arg(token.level).arg(token.number);
        items.append(item);
    }
    return items.join(QLatin1Char(' '));
}

} // namespace

class TestMarkup : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void stateCarriesOverLines();
    void textsSurviveGrowingStore();
    void repeatedWordsShareTheirText();
    void wordBeyondTheLengthLimitIsCut();
    void occurrencesPointAtTheWord();
    void czechLooksKeysUp();
    void unificationAppliesToBothVariants();
    void unknownCzechKeyEndsTheLine();
};

void TestMarkup::tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inLines");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty text: one line end") << "" << true << false << "\\n@10#1";
    QTest::newRow("word{key}") << "word{key}" << true << false << "word/key@10#1 \\n@10#2";
    QTest::newRow("{key} alone: empty word with the key") << "{key}" << true << false << "/key@10#1 \\n@10#2";
    QTest::newRow("word} without {: the empty key") << "word}" << true << false << "word/@10#1 \\n@10#2";
    QTest::newRow("[word: bracket and word share a number")
        << "[word" << true << false << "[@0#2 word@0#2 \\n@0#3";
    QTest::newRow("[word] closes and returns to 10")
        << "[word] next" << true << false << "[@0#2 word@0#2 ]@0#3 next@10#4 \\n@10#5";
    QTest::newRow("word]. splits bracket and mark")
        << "word]." << true << false << "word@10#1 ]@10#2 .@10#3 \\n@10#4";
    QTest::newRow("word].{key}: key, bracket and mark")
        << "word].{key}" << true << false << "word/key@10#1 ]@10#2 .@10#3 \\n@10#4";
    QTest::newRow("word?] keeps its ?") << "word?]" << true << false << "word?@10#1 ]@10#2 \\n@10#3";
    QTest::newRow("word]]: a run of brackets closes once")
        << "word]]" << true << false << "word@10#1 ]@10#2 \\n@10#3";
    QTest::newRow("word{key}| marked, level restored")
        << "word{key}| next" << true << false << "word/key@1#1 next@10#2 \\n@10#3";
    QTest::newRow("word|{key}: no mark") << "word|{key}" << true << false << "word|/key@10#1 \\n@10#2";
    QTest::newRow("|{key}| placeholder") << "|{key}|" << true << false << "|/key@1#1 \\n@10#2";
    QTest::newRow("word{key}]: no key, bracket split off")
        << "word{key}]" << true << false << "word{key}@10#1 ]@10#2 \\n@10#3";
    QTest::newRow("[word{key}],: the chunk does not end with }, no key")
        << "[word{key}]," << true << false << "[@0#2 word{key}@0#2 ]@0#3 ,@10#4 \\n@10#5";
    QTest::newRow("a  b: two spaces give an empty word")
        << "a  b" << true << false << "a@10#1 @10#2 b@10#3 \\n@10#4";
    QTest::newRow("trailing space adds no chunk") << "a " << true << false << "a@10#1 \\n@10#2";
    QTest::newRow("[[word: one bracket token") << "[[word" << true << false << "[@0#2 word@0#2 \\n@0#3";
    QTest::newRow("multi-word key keeps underscores")
        << "mora_tu{morat}" << true << false << "mora_tu/morat@10#1 \\n@10#2";
    QTest::newRow("tabs belong to the chunk") << "a\tb c" << true << false << "a\tb@10#1 c@10#2 \\n@10#3";
    QTest::newRow("references: brackets stay in the word")
        << "word]. [x" << false << false << "word].@10#1 [@0#3 x@0#3 \\n@0#4";
    QTest::newRow("disabled: words 0, mark after bracket 10")
        << "w{k} [a]. b" << true << true << "w/k@0#1 [@0#3 a@0#3 ]@0#4 .@10#5 b@0#6 \\n@0#7";
    QTest::newRow("disabled marked word is 1") << "w{k}|" << true << true << "w/k@1#1 \\n@0#2";
}

void TestMarkup::tokens() {
    QFETCH(QString, text);
    QFETCH(bool, inLines);
    QFETCH(bool, disabled);
    QFETCH(QString, expected);
    KeyIndex index;
    Fragment fragment;
    fragment.name = "B_1";
    TokenCursor cursor;
    cursor.fragment = 3;
    cursor.inLines = inLines;
    cursor.level = LevelText;
    TokenList tokens;
    parseLine(qstringToUtf8(text), cursor, fragment, tokens, true, disabled, index);
    QCOMPARE(draw(tokens, index), expected);
    for (const Token& token : tokens)
        QCOMPARE(token.inLines, inLines);
    // Occurrences are registered under the cursor's fragment position.
    for (const KeyEntry& entry : index.keys)
        for (const Occurrence& occurrence : entry.occurrences)
            QCOMPARE(occurrence.fragment, 3);
}

void TestMarkup::stateCarriesOverLines() {
    // A bracket opened on one line keeps the following lines at level 0 until it closes,
    // and numbering goes on across lines.
    KeyIndex index;
    Fragment fragment;
    TokenCursor cursor;
    cursor.inLines = true;
    cursor.level = LevelText;
    TokenList tokens;
    parseLine("[σχόλιον", cursor, fragment, tokens, true, false, index);
    parseLine("ἔτι{eti}", cursor, fragment, tokens, true, false, index);
    parseLine("τέλος]. λόγος{logos}", cursor, fragment, tokens, true, false, index);
    QCOMPARE(draw(tokens, index), QStringLiteral("[@0#2 σχόλιον@0#2 \\n@0#3 ἔτι/eti@0#4 \\n@0#5 "
                                                 "τέλος@0#6 ]@0#7 .@10#8 λόγος/logos@10#9 \\n@10#10"));
}

void TestMarkup::textsSurviveGrowingStore() {
    // A fragment parsed on its own has a small store that grows block by block: words stored
    // before a new block must keep their text, and a word longer than a block fits whole.
    KeyIndex index;
    Fragment fragment;
    TokenCursor cursor;
    cursor.inLines = true;
    TokenList tokens;
    const std::string longWord(10000, 'w');
    std::string line;
    for (int n = 0; n < 3000; ++n)
        line += "\xce\xb1" + std::to_string(n) + ' ';
    parseLine(line + longWord, cursor, fragment, tokens, true, false, index);
    QCOMPARE(tokens.size(), std::size_t(3002));
    for (int n = 0; n < 3000; ++n)
        QCOMPARE(tokens[std::size_t(n)].text(), U"\u03b1" + utf8ToUcs4(std::to_string(n)));
    QCOMPARE(tokens[3000].text(), utf8ToUcs4(longWord));
    QCOMPARE(tokens[3001].text(), std::u32string_view(U"\n"));
}

void TestMarkup::repeatedWordsShareTheirText() {
    // A word stored again is a view of the code points stored the first time; a word that is
    // not UTF-8 is decoded, and reported, each time.
    StderrCapture once;
    utf8ToUcs4(std::string_view("\xff"));
    const std::string report = once.text();
    QVERIFY(!report.empty());

    KeyIndex index;
    Fragment fragment;
    TokenCursor cursor;
    cursor.inLines = true;
    TokenList tokens;
    StderrCapture capture;
    parseLine("\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82 \xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82{logos} \xff \xff",
              cursor, fragment, tokens, true, false, index);
    QCOMPARE(tokens.size(), std::size_t(5));
    QCOMPARE(tokens[0].text(), std::u32string_view(U"\u03bb\u03cc\u03b3\u03bf\u03c2"));
    QCOMPARE(tokens[1].text().data(), tokens[0].text().data());
    QCOMPARE(tokens[2].text(), tokens[3].text());
    QCOMPARE(capture.text(), report + report);
}

void TestMarkup::wordBeyondTheLengthLimitIsCut() {
    // The line reader never hands over such a word; a caller that does gets its start.
    KeyIndex index;
    Fragment fragment;
    TokenCursor cursor;
    TokenList tokens;
    parseLine(std::string(Token::MaxTextLength + 10, 'w') + " next", cursor, fragment, tokens, true, false, index);
    QCOMPARE(tokens[0].text(), Ucs4String(Token::MaxTextLength, U'w'));
    QCOMPARE(tokens[1].text(), std::u32string_view(U"next"));
}

void TestMarkup::occurrencesPointAtTheWord() {
    KeyIndex index;
    Fragment fragment;
    TokenCursor cursor;
    cursor.fragment = 2;
    cursor.inLines = true;
    cursor.level = LevelText;
    TokenList tokens;
    parseLine("[a{k} b{j} c{k}", cursor, fragment, tokens, true, false, index);
    QCOMPARE(index.keys.size(), std::size_t(2));
    QCOMPARE(index.keys[0].key, std::string("k"));
    QCOMPARE(index.keys[1].key, std::string("j"));
    QCOMPARE(index.keys[0].occurrences.size(), std::size_t(2));
    // The bracketed word's occurrence carries the number it shares with its bracket.
    QCOMPARE(index.keys[0].occurrences[0].fragment, 2);
    QCOMPARE(index.keys[0].occurrences[0].number, tokens[1].number);
    QCOMPARE(index.keys[0].occurrences[1].number, tokens[3].number);
}

void TestMarkup::czechLooksKeysUp() {
    KeyIndex index;
    Fragment fragment;
    TokenCursor cursor;
    cursor.inLines = true;
    TokenList greek;
    parseLine("a{alpha} b{beta}", cursor, fragment, greek, true, false, index);
    TokenCursor czechCursor;
    czechCursor.inLines = true;
    TokenList czech;
    parseLine("bé{beta}", czechCursor, fragment, czech, false, false, index);
    QCOMPARE(czech[0].key, 1);
    QCOMPARE(index.keys[1].occurrences.size(), std::size_t(1)); // looking up registers nothing
}

void TestMarkup::unificationAppliesToBothVariants() {
    KeyIndex index;
    Fragment fragment;
    index.unification["vortos"] = "vorta";
    TokenCursor cursor;
    cursor.inLines = true;
    TokenList tokens;
    parseLine("x{vortos} y{vorta}", cursor, fragment, tokens, true, false, index);
    QCOMPARE(index.keys.size(), std::size_t(1));
    QCOMPARE(index.keys[0].key, std::string("vorta"));
    QCOMPARE(index.keys[0].occurrences.size(), std::size_t(2));
    TokenList czech;
    parseLine("z{vortos}", cursor, fragment, czech, false, false, index);
    QCOMPARE(czech[0].key, 0);
}

void TestMarkup::unknownCzechKeyEndsTheLine() {
    // Loading reports the missing key by the result and stops there; the word is not stored.
    KeyIndex index;
    index.registerOccurrence("znamy", 0, 1);
    Fragment fragment;
    TokenCursor cursor;
    TokenList tokens;
    QVERIFY(!parseLine("a{znamy} slovo{neznamy} b", cursor, fragment, tokens, false, false, index));
    QCOMPARE(draw(tokens, index), QStringLiteral("a/znamy@0#1"));
    // Asked for the key anywhere else, the index stops the process at the same check.
    const ChildResult child = runInChild([] { KeyIndex().indexOf("neznamy"); });
    QVERIFY(child.aborted);
    const std::string report = "ASSERTION found!=keys.end() VIOLATED IN corpus/Fragment.h:" +
                               std::to_string(UnknownKey.line) + "\n";
    QVERIFY2(prefixIs(child.err, report), child.err.c_str());
}

QTEST_GUILESS_MAIN(TestMarkup)
#include "tst_markup.moc"
