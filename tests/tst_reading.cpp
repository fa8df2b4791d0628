// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading corpus texts and configuration files: the line reader, fragment blocks, the
// configuration file and loading both variants.

#include "corpus/Fragment.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

namespace {

// The built-in example block: B_7 with a paragraph break and one reference.
const QByteArray ExampleBlock = "---Frag: B_7\n"
                                "Note: (Editor II)\n"
                                "---lines:\n"
                                "1\tmalo vorta,{vortos} selin{selis}\n"
                                "1\t\n"
                                "2\t[pera mon{mona} tuli].\n"
                                "---refs:\n"
                                "1\tAuthor, Book III, 4\n"
                                "---\n";

// Reads every line of content the way the loaders do; each line is tagged with the state
// the reader is in after the read.
QStringList readAll(const QByteArray& content) {
    // The conversion goes by length, so a NUL within the content reaches the reader and can be
    // tested.
    const std::string text = content.toStdString();
    LineReader reader;
    reader.openText(text);
    QStringList lines;
    std::string line;
    // The bound ends the test with a wrong list, rather than hanging it, if the reader never
    // reports that it is exhausted.
    for (int guard = 0; guard < 100; ++guard) {
        reader.readLine(line);
        // The number after the bar is the reader's state: 0 when more lines follow, 1 on the last
        // line, 2 when the read found nothing left.
        lines.append(QString::fromStdString(line) +
                     QStringLiteral("|%1").arg(static_cast<int>(reader.state())));
        // Tested after the line is added, so the read that found nothing shows up in the list as
        // "|2".
        if (reader.isExhausted())
            break;
    }
    return lines;
}

// Joins the texts of the tokens that carry this line number, each followed by a space. A line end
// is a token too, so the text x comes out as "x \n ", and lines that share a number run together
// in one string.
QString lineText(const Fragment& fragment, const TokenList& tokens, int lineNumber) {
    Q_UNUSED(fragment);
    QString text;
    for (const Token& token : tokens)
        if (token.lineNumber == lineNumber)
            text += ucs4ToQString(token.text()) + QLatin1Char(' ');
    return text;
}

QStringList names(const std::vector<Fragment>& fragments) {
    QStringList result;
    for (const Fragment& fragment : fragments)
        result.append(utf8ToQString(fragment.name));
    return result;
}

} // namespace

// Tests that expect a corpus mostly go through CorpusBuilder::load(); those that look at why
// loading stopped, or at its diagnostics, call loadCorpus() and read its result.
class TestReading : public QObject {
    Q_OBJECT
private slots:
    void lineReaderProtocol_data();
    void lineReaderProtocol();
    void longLinesArriveInPieces();
    void unopenableInputReadsEmpty();

    void exampleBlock();
    void copiedFragmentKeepsItsTexts();
    void sourceLinesAreTheLinesAsRead();
    void blockVariants_data();
    void blockVariants();
    void labels_data();
    void labels();
    void truncatedTextsEndTheBlock_data();
    void truncatedTextsEndTheBlock();
    void malformedBlocksStop_data();
    void malformedBlocksStop();

    void configuration_data();
    void configuration();
    void configurationSectionTwoError_data();
    void configurationSectionTwoError();
    void disabledFragmentStaysLoaded();
    void secondAuthorNames();
    void lookups();
};

void TestReading::lineReaderProtocol_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    // The reader looks ahead: b is already known to be the last line when it is read, although a
    // line feed follows it. The end shows only in the next read, which gives an empty line.
    QTest::newRow("two lines") << QByteArray("a\nb\n") << QStringList{"a|0", "b|1", "|2"};
    QTest::newRow("last line without line feed") << QByteArray("a\nb") << QStringList{"a|0", "b|1", "|2"};
    // Empty input still delivers one empty last line before the reader is exhausted, so a loop
    // that reads first and checks afterwards goes round twice.
    QTest::newRow("empty input") << QByteArray() << QStringList{"|1", "|2"};
    QTest::newRow("carriage return stays") << QByteArray("a\r\n") << QStringList{"a\r|1", "|2"};
    // The explicit length of 8 is needed because the literal would otherwise end at its NUL. What
    // stands between the NUL and the line feed is dropped, and the next line is read as usual.
    QTest::newRow("content ends at NUL") << QByteArray("ab\0cd\nz\n", 8) << QStringList{"ab|0", "z|1", "|2"};
    QTest::newRow("empty lines") << QByteArray("\n\nx\n") << QStringList{"|0", "|0", "x|1", "|2"};
}

void TestReading::lineReaderProtocol() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QCOMPARE(readAll(content), lines);
}

void TestReading::longLinesArriveInPieces() {
    // One read takes at most 3999 bytes; the rest of the line comes with the next reads.
    const QByteArray longLine(10000, 'a');
    // The 10000 bytes arrive as 3999, 3999 and 2002. With z and the final empty read that makes
    // five entries.
    const QStringList lines = readAll(longLine + "\nz\n");
    QCOMPARE(lines.size(), 5);
    // The 2 is for the bar and the digit of the state that readAll() adds.
    QCOMPARE(lines[0].size(), 3999 + 2);
    QCOMPARE(lines[1].size(), 3999 + 2);
    // The last piece still has state 0, because another line follows it.
    QCOMPARE(lines[2], QString(2002, QLatin1Char('a')) + QStringLiteral("|0"));
    QCOMPARE(lines[3], QStringLiteral("z|1"));
}

void TestReading::unopenableInputReadsEmpty() {
    // A directory in place of the configuration file, and texts in a directory without them.
    QTemporaryDir dir;
    // A directory of this name exists but cannot be read as a file, which is a different case from
    // a name that does not exist.
    QDir(dir.path()).mkdir(QStringLiteral("fragments_config"));
    const CorpusSource source = CorpusSource::files(true, dir.path(), dir.path());
    for (const CorpusSource::File& file : {source.configuration(), source.text(false), source.text(true)}) {
        // The flag sets a file that could not be read apart from one that is merely empty, since
        // the bytes are the same for both.
        QVERIFY(file.missing);
        QCOMPARE(file.text.bytes, std::string_view());
        LineReader reader;
        reader.openText(file.text.bytes);
        // Starting with text in it shows that readLine() clears the line even when there is
        // nothing to read.
        std::string line = "stale";
        reader.readLine(line);
        QCOMPARE(line, std::string());
        QCOMPARE(reader.state(), ReadState::LastLine);
        reader.readLine(line);
        QVERIFY(reader.isExhausted());
    }
    // Loading reads them as empty.
    const LoadResult loaded = loadCorpus(source);
    // Files that are missing do not stop the loading: there is a corpus, with no fragments and
    // nothing disabled.
    QVERIFY(loaded.corpus && loaded.corpus->greek.empty() && loaded.corpus->disabled.empty());
}

void TestReading::exampleBlock() {
    CorpusBuilder fixture(ExampleBlock, ExampleBlock);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    QCOMPARE(corpus.greek.size(), std::size_t(1));
    const Fragment& f = corpus.greek[0];
    QCOMPARE(f.name, std::string("B_7"));
    // The word Note: and the space after it are not part of the note.
    QCOMPARE(ucs4ToQString(f.note), QStringLiteral("(Editor II)"));
    QVERIFY(f.prelude.empty());
    // The second source line has a label and no text, so it leaves a line end alone. It has the
    // number 1 as well, which is why two line ends follow each other here. The keys in braces are
    // no part of a token's text.
    QCOMPARE(lineText(f, f.lines, 1), QStringLiteral("malo vorta, selin \n \n "));
    // Brackets and the full stop after one are tokens of their own, hence the spaces around them.
    QCOMPARE(lineText(f, f.lines, 2), QStringLiteral("[ pera mon tuli ] . \n "));
    QCOMPARE(lineText(f, f.refs, 1), QStringLiteral("Author, Book III, 4 \n "));
    // Numbers run on from the lines into the references.
    QVERIFY(f.refs.front().number > f.lines.back().number);
    // The same bytes serve as the Czech text, so the block has to load once on each side.
    QCOMPARE(corpus.czech.size(), std::size_t(1));
}

void TestReading::copiedFragmentKeepsItsTexts() {
    // Tokens view texts held by the store of their fragment's text: a copy of a fragment must
    // keep them after the corpus it came from is gone (the sanitizer build sees any dangling).
    CorpusBuilder fixture(ExampleBlock, ExampleBlock);
    // Held by a pointer so that the corpus can be destroyed in the middle of the test while the
    // copy lives on.
    auto corpus = std::make_unique<Corpus>();
    QVERIFY(fixture.load(*corpus));
    // A copy, not a reference: a reference would dangle after the reset below.
    const Fragment kept = corpus->greek[0];
    corpus.reset();
    QCOMPARE(lineText(kept, kept.lines, 1), QStringLiteral("malo vorta, selin \n \n "));
    QCOMPARE(lineText(kept, kept.refs, 1), QStringLiteral("Author, Book III, 4 \n "));
}

void TestReading::sourceLinesAreTheLinesAsRead() {
    // Each prelude and lines-section line as read, with the end of its tokens: the pieces of
    // an overlong line each, a line cut at its NUL byte. The references keep none.
    QByteArray text = "---Frag: B_1\nNote: n\n---prelude:\n(1)\tpre{k} x\n---lines:\n1\ta{k}\n1\t\n2\t" +
                      QByteArray(4000, 'w') + "\n";
    // The length is given because the literal contains a NUL, at which a conversion from a C
    // string would stop.
    text += QByteArray("3\tz\0tail\n---refs:\n1\tr\n---\n", 22);
    // The builder and its source are temporaries, gone at the end of this statement; what is
    // checked below can rest only on what the corpus holds.
    std::unique_ptr<Corpus> corpus = loadCorpus(CorpusBuilder(text, text).inMemory()).corpus;
    QVERIFY(corpus);
    const Fragment& f = corpus->czech.at(0);
    const auto draw = [](const std::vector<SourceLine>& lines) {
        QStringList drawn;
        // The long run of letters is shortened so that a failed comparison stays readable. Its
        // length is part of the pattern, so a piece cut elsewhere would not be shortened.
        for (const SourceLine& line : lines)
            drawn << QString::fromUtf8(line.line.data(), qsizetype(line.line.size())).replace(QString(3997, u'w'), "w*3997") +
                         QStringLiteral("|%1").arg(line.tokenEnd);
        return drawn;
    };
    // The end is 3 for pre, x and the line end. The label stays in the source line although the
    // prelude's tokens do not use it.
    QCOMPARE(draw(f.sourcePrelude), QStringList{"(1)\tpre{k} x|3"});
    QCOMPARE(draw(f.sourceLines), (QStringList{"1\ta{k}|2", "1\t|3", "2\tw*3997|5", "www|6", "3\tz|8"}));
    QCOMPARE(f.sourceLines.back().tokenEnd, f.lines.size());
    // The views point into the text the corpus holds, whose source is gone.
    const std::string_view held = corpus->texts.at(1).bytes;
    // A view into a copy or into freed memory would lie outside the bytes held by the corpus, even
    // if its characters still looked right.
    for (const SourceLine& line : f.sourceLines)
        QVERIFY(line.line.data() >= held.data() && line.line.data() + line.line.size() <= held.data() + held.size());
    // The text is kept in full, including what follows the NUL byte, although the line was cut
    // there.
    QCOMPARE(held.size(), std::size_t(text.size()));
}

void TestReading::blockVariants_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("preludeTokens");
    QTest::addColumn<int>("linesTokens");
    QTest::addColumn<int>("refsTokens");

    // The three prelude tokens are Proklos, cites and the line end. The label (3) leaves no number
    // behind, which the loop in blockVariants() checks.
    QTest::newRow("prelude with unread labels, empty refs")
        << QByteArray("---Frag: B_1\nNote: \n---prelude:\n(3)\tProklos{proklos} cites\n---lines:\n1\ta\n"
                      "---refs:\n---\n")
        << QStringList{"B_1"} << 3 << 2 << 0;
    // That B_2 is loaded shows that "--- end" closes the first block. The counts are those of B_1:
    // a word and a line end in each section.
    QTest::newRow("markers are recognised by prefix")
        << QByteArray("---Frag: B_1\nNote: x\n---lines: text after\n1\ta\n---refs:x\n1\tr\n--- end\n"
                      "---Frag: B_2\nNote: y\n---lines:\n---refs:\n---\n")
        << QStringList{"B_1", "B_2"} << 0 << 2 << 2;
    // The header of B_2 is taken as the end of B_1 and is used up by it. The next line is then a
    // note and no header, so reading stops there and B_2 is lost.
    QTest::newRow("a reference beginning with --- ends the block")
        << QByteArray("---Frag: B_1\nNote: x\n---lines:\n---refs:\n---Frag: B_2\nNote: y\n---lines:\n"
                      "---refs:\n---\n")
        << QStringList{"B_1"} << 0 << 0 << 0;
    // After a block the reader expects another header. Anything else ends the text without an
    // error, so the well-formed B_2 behind it is not loaded.
    QTest::newRow("extra lines after the last block stop reading")
        << QByteArray("---Frag: B_1\nNote: x\n---lines:\n---refs:\n---\nstray\n---Frag: B_2\nNote: y\n"
                      "---lines:\n---refs:\n---\n")
        << QStringList{"B_1"} << 0 << 0 << 0;
    QTest::newRow("first line not a header: nothing loaded")
        << QByteArray("preface\n---Frag: B_1\nNote: x\n---lines:\n---refs:\n---\n") << QStringList{} << 0 << 0
        << 0;
    // The closing marker counts even without a line feed after it. The tokens are a, b and a line
    // end, then r and a line end.
    QTest::newRow("last line without line feed")
        << QByteArray("---Frag: B_1\nNote: x\n---lines:\n1\ta b\n---refs:\n1\tr\n---") << QStringList{"B_1"}
        << 0 << 3 << 2;
}

void TestReading::blockVariants() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QFETCH(int, preludeTokens);
    QFETCH(int, linesTokens);
    QFETCH(int, refsTokens);
    CorpusBuilder fixture(text, QByteArray());
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    // The fetched variable hides the function of the same name, hence the leading colons.
    QCOMPARE(::names(corpus.greek), names);
    // Without a fragment there are no tokens to count, and the access below would run past the
    // end.
    if (corpus.greek.empty())
        return;
    const Fragment& f = corpus.greek[0];
    QCOMPARE(int(f.prelude.size()), preludeTokens);
    QCOMPARE(int(f.lines.size()), linesTokens);
    QCOMPARE(int(f.refs.size()), refsTokens);
    for (const Token& token : f.prelude) {
        // A prelude token has the number 0 whatever its label says; the first row has the label
        // (3) to show it.
        QCOMPARE(token.lineNumber, 0);
        QCOMPARE(token.level, int(LevelCommentary));
        QVERIFY(!token.inLines);
    }
}

void TestReading::labels_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << QByteArray("7\tx") << 7 << "x \n ";
    // The digits at the front are read up to the first other character.
    QTest::newRow("12a reads as 12") << QByteArray("12a\tx") << 12 << "x \n ";
    // A label that does not start with a digit gives 0; the numbers inside the brackets are not
    // searched for.
    QTest::newRow("(12,3) reads as 0") << QByteArray("(12,3)\tx") << 0 << "x \n ";
    QTest::newRow("empty label") << QByteArray("\tx") << 0 << "x \n ";
    // The tab separates the label from the text. Without one the whole line is the label, and just
    // the line end remains.
    QTest::newRow("5 without a tab: line end only") << QByteArray("5") << 5 << "\n ";
    // The first tab ends the label; the next one belongs to the text and stays in it.
    QTest::newRow("further tabs stay in the text")
        << QByteArray("3\t(4,1)\tSource") << 3 << "(4,1)\tSource \n ";
}

void TestReading::labels() {
    QFETCH(QByteArray, line);
    QFETCH(int, lineNumber);
    QFETCH(QString, text);
    // The same line goes into both sections, because labels are read alike in the lines and in the
    // references.
    CorpusBuilder fixture("---Frag: B_1\nNote: n\n---lines:\n" + line + "\n---refs:\n" + line + "\n---\n",
                          QByteArray());
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    const Fragment& f = corpus.greek.at(0);
    // lineText() selects by number, so a label read wrongly gives an empty text and fails here
    // too.
    QCOMPARE(lineText(f, f.lines, lineNumber), text);
    QCOMPARE(lineText(f, f.refs, lineNumber), text);
}

void TestReading::truncatedTextsEndTheBlock_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("linesTokens");
    QTest::addColumn<int>("refsTokens");
    // A block with all its sections but without the closing marker; the rows cut it off at
    // successively later places.
    const QByteArray full = "---Frag: B_1\nNote: n\n---prelude:\n\tp\n---lines:\n1\ta b\n---refs:\n1\tr\n";
    // The note may be missing when the text ends here. Another line in its place stops the loading
    // instead, as malformedBlocksStop() shows.
    QTest::newRow("after the header") << QByteArray("---Frag: B_1\n") << 0 << 0;
    QTest::newRow("after the note") << full.left(full.indexOf("---prelude:")) << 0 << 0;
    QTest::newRow("inside the prelude") << full.left(full.indexOf("---lines:")) << 0 << 0;
    // The three tokens are a, b and the line end.
    QTest::newRow("inside the lines") << full.left(full.indexOf("---refs:")) << 3 << 0;
    QTest::newRow("inside the references") << full << 3 << 2;
    // Without its line feed the last reference still gets a line end token, so the count stays at
    // 2.
    QTest::newRow("no line feed at the cut") << full.left(full.size() - 1) << 3 << 2;
}

void TestReading::truncatedTextsEndTheBlock() {
    // The text ends before the block's terminator: the block keeps what was read, and
    // reading ends instead of waiting for a marker that never comes.
    QFETCH(QByteArray, text);
    QFETCH(int, linesTokens);
    QFETCH(int, refsTokens);
    CorpusBuilder fixture(text, text);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    QCOMPARE(corpus.greek.size(), std::size_t(1));
    QCOMPARE(corpus.greek[0].name, std::string("B_1"));
    QCOMPARE(int(corpus.greek[0].lines.size()), linesTokens);
    QCOMPARE(int(corpus.greek[0].refs.size()), refsTokens);
    // The Czech text is cut in the same way and has to survive it as well.
    QCOMPARE(corpus.czech.size(), std::size_t(1));
}

void TestReading::malformedBlocksStop_data() {
    QTest::addColumn<QByteArray>("text");
    // The condition is the text of the check that fails, as the report quotes it; an empty one
    // means that loading succeeds.
    QTest::addColumn<QString>("condition");
    QTest::newRow("no note line") << QByteArray("---Frag: B_1\n---lines:\n---refs:\n---\n")
                                  << "prefixIs(l,\"Note:\")";
    // After the note the loader accepts a prelude or the lines marker, not text that belongs to a
    // later section.
    QTest::newRow("no lines marker") << QByteArray("---Frag: B_1\nNote: x\n1\ta\n---refs:\n---\n")
                                     << "prefixIs(l,\"---lines:\")";
    // Inside the prelude the other markers are ordinary text, so ---refs: and --- are read over
    // until ---lines: ends it. The text then stops, and the block is kept as in the truncated
    // texts.
    QTest::newRow("prelude runs into the refs")
        << QByteArray("---Frag: B_1\nNote: x\n---prelude:\n---refs:\n---\n---lines:\n") << "";
}

void TestReading::malformedBlocksStop() {
    QFETCH(QByteArray, text);
    QFETCH(QString, condition);
    const LoadResult loaded = loadCorpus(CorpusBuilder(text).inMemory());
    if (condition.isEmpty()) {
        // The prelude reads on until its end marker; the block is well formed after all.
        QVERIFY(loaded.corpus && !loaded.stop);
        return;
    }
    // The result holds either a corpus or a stop; half a corpus is not handed out.
    QVERIFY(!loaded.corpus && loaded.stop);
    QCOMPARE(loaded.stop->condition, qstringToUtf8(condition));
    QCOMPARE(loaded.stop->file, std::string("corpus/Fragment.cpp"));
    // A malformed block aborts the program, in contrast to an error in the configuration, which
    // ends it with a status.
    QVERIFY(loaded.stop->aborts);
    const std::string expected = "ASSERTION " + qstringToUtf8(condition) + " VIOLATED IN corpus/Fragment.cpp:";
    // Just the beginning of the report is compared, so what follows the colon can change without
    // breaking the test.
    QVERIFY(prefixIs(stopReport(*loaded.stop), expected));
}

void TestReading::configuration_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("disabled");

    // A rule that starts with 0 is switched off and leaves no entry, so selis is absent from the
    // result.
    QTest::newRow("example file")
        << QByteArray("# merge two spellings\n[unification]\n1 vortos vorta\n0 selis sela\n"
                      "[disable_fragment]\nB_12\n")
        << QStringList{"vortos=vorta"} << QStringList{"B_12"};
    // The heading may come again within section 2. The names keep their order and their
    // duplicates, while blank lines and comments are dropped.
    QTest::newRow("only section 2") << QByteArray(
                                           "[disable_fragment]\nB_1\n\n# c\nB_2\n[disable_fragment]\nB_1\n")
                                    << QStringList{} << QStringList{"B_1", "B_2", "B_1"};
    // Without a heading the file starts in the section of rules. The first word switches a rule on
    // unless it begins with 0, so x will do. The second rule for a replaces the first.
    QTest::newRow("only rules, later rule wins")
        << QByteArray("x a b\nx a c\n\n# comment\n") << QStringList{"a=c"} << QStringList{};
    QTest::newRow("01 switches a rule off too") << QByteArray("01 a b\n") << QStringList{} << QStringList{};
    // The first space after the old key ends it; all that follows is the new key, with the double
    // space kept.
    QTest::newRow("new key keeps its spaces")
        << QByteArray("1 a b c  d\n") << QStringList{"a=b c  d"} << QStringList{};
    // B_3 is taken as the switch of a rule whose two keys are empty, giving "=". The second line
    // names a key but no new one, giving "k=".
    QTest::newRow("a B_ line in section 1 is a rule")
        << QByteArray("B_3\n1 k\n") << QStringList{"=", "k="} << QStringList{};
    // The headings are recognised in spite of the carriage return at their end, but the key and
    // the fragment name keep theirs and so differ from b and B_1.
    QTest::newRow("carriage returns stay") << QByteArray("1 a b\r\n[disable_fragment]\r\nB_1\r\n")
                                           << QStringList{"a=b\r"} << QStringList{"B_1\r"};
    QTest::newRow("missing file") << QByteArray() << QStringList{} << QStringList{};
}

void TestReading::configuration() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rules);
    QFETCH(QStringList, disabled);
    CorpusBuilder fixture(ExampleBlock, ExampleBlock, file.isEmpty() ? QByteArray() : file);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    QStringList gotRules;
    // The rules are listed in the order in which the container gives them, so the expected lists
    // are written in that order.
    for (const auto& [written, unified] : corpus.keyIndex.unification)
        gotRules.append(utf8ToQString(written) + QLatin1Char('=') + utf8ToQString(unified));
    QCOMPARE(gotRules, rules);
    QStringList gotDisabled;
    for (const std::string& name : corpus.disabled)
        gotDisabled.append(QString::fromStdString(name));
    QCOMPARE(gotDisabled, disabled);
}

void TestReading::configurationSectionTwoError_data() {
    QTest::addColumn<QByteArray>("file");
    // The valid names before and after it do not help: one wrong line ends the loading.
    QTest::newRow("a name without B_") << QByteArray("[disable_fragment]\nB_1\nC_2\nB_3\n");
    // There is no way back to the rules: in section 2 this heading is just a line that lacks B_.
    QTest::newRow("[unification] after [disable_fragment]")
        << QByteArray("[disable_fragment]\n[unification]\n");
}

void TestReading::configurationSectionTwoError() {
    QFETCH(QByteArray, file);
    // The Greek text has a word that is no UTF-8: read, it would be reported.
    const LoadResult loaded = loadCorpus(CorpusBuilder("---Frag: B_1\nNote: \xff\n", ExampleBlock, file).inMemory());
    QVERIFY(!loaded.corpus && loaded.stop);
    QVERIFY(!loaded.stop->aborts); // the program exits with status 1
    const std::string report = stopReport(*loaded.stop);
    QVERIFY2(prefixIs(report, "ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:"), report.c_str());
    // The report is a single line and ends its own line, so nothing needs to be added when it is
    // printed.
    QCOMPARE(std::count(report.begin(), report.end(), '\n'), 1L);
    QCOMPARE(loaded.diagnostics, std::string()); // no text is read after the error
}

void TestReading::disabledFragmentStaysLoaded() {
    // The name disabled is that of the one block in both texts.
    CorpusBuilder fixture(ExampleBlock, ExampleBlock, "[disable_fragment]\nB_7\n");
    Corpus corpus;
    QVERIFY(fixture.load(corpus));
    QCOMPARE(names(corpus.greek), QStringList{"B_7"});
    QCOMPARE(names(corpus.czech), QStringList{"B_7"});
    // The keys vortos, selis and mona are registered although their fragment is disabled.
    QCOMPARE(corpus.keyIndex.keys.size(), std::size_t(3));
    // Disabling shows in the level of the tokens: words and brackets fall below LevelText. Full
    // stops and line ends are left out of the check.
    for (const Token& token : corpus.czech[0].lines)
        if (!token.text().empty() && token.text() != U"." && token.text() != U"\n")
            QVERIFY(token.level < LevelText);
}

void TestReading::secondAuthorNames() {
    Corpus corpus;
    // The argument chooses the language, false for Greek and true for Czech; the field firstAuthor
    // chooses the set of names.
    QCOMPARE(corpus.variantName(false), std::string("../Bgr"));
    QCOMPARE(corpus.variantName(true), std::string("../Bcz"));
    corpus.firstAuthor = false;
    QCOMPARE(corpus.variantName(false), std::string("../velmirodan_Bgr"));
    QCOMPARE(corpus.variantName(true), std::string("../velmirodan_Bcz"));

    // The second author reads its own texts and configuration file, never the first author's.
    QTemporaryDir dir;
    // The two files disable different fragments, so the list in the loaded corpus tells which of
    // them was read.
    writeFileBytes(dir.filePath(QStringLiteral("fragments_config")), "[disable_fragment]\nB_1\n");
    writeFileBytes(dir.filePath(QStringLiteral("velmirodan_fragments_config")), "[disable_fragment]\nB_2\n");
    // The empty directory for the texts leads to the built-in ones, whose names start with ":/" as
    // Qt resources do.
    const CorpusSource source = CorpusSource::files(false, QString(), dir.path());
    QCOMPARE(source.text(false).shown, std::string(":/velmirodan_Bgr"));
    QCOMPARE(source.text(true).shown, std::string(":/velmirodan_Bcz"));
    const LoadResult loaded = loadCorpus(source);
    QVERIFY(loaded.corpus);
    QVERIFY(!loaded.corpus->firstAuthor);
    QCOMPARE(loaded.corpus->disabled, std::vector<std::string>{"B_2"});
    QCOMPARE(loaded.corpus->greek.size(), std::size_t(26));
}

void TestReading::lookups() {
    // B_1 comes twice with different notes, so a lookup shows which of them it took. Its open
    // bracket is never closed, and B_2 has no Czech counterpart.
    const QByteArray greek =
        "---Frag: B_1\nNote: n\n---prelude:\n\tp{pre}\n---lines:\n1\t[a{k} b{k}\n---refs:\n1\tr\n---\n"
        "---Frag: B_1\nNote: duplicate\n---lines:\n---refs:\n---\n"
        "---Frag: B_2\nNote: n\n---lines:\n1\tc{k}\n---refs:\n---\n";
    const QByteArray czech = "---Frag: B_1\nNote: cz\n---lines:\n1\tá{k}\n---refs:\n---\n";
    CorpusBuilder fixture(greek, czech);
    Corpus corpus;
    QVERIFY(fixture.load(corpus));

    // Set up before the first lookup, because failed lookups write to standard error. The captured
    // text grows from check to check, so the later comparison repeats the earlier messages.
    StderrCapture capture;
    // The first fragment of a name wins; each variant is searched on its own.
    QCOMPARE(ucs4ToQString(corpus.fragment(false, "B_1")->note), QStringLiteral("n"));
    QCOMPARE(ucs4ToQString(corpus.fragment(true, "B_1")->note), QStringLiteral("cz"));
    // Names are compared exactly: a trailing space makes another name, and the message shows it.
    QVERIFY(!corpus.fragment(false, "B_1 "));
    QVERIFY(!corpus.fragment(true, "B_2"));
    QCOMPARE(capture.text(), std::string("Error accessing fragment: B_1 \nError accessing fragment: B_2\n"));

    const Fragment& f = *corpus.fragment(false, "B_1");
    // Line ends, brackets before the word that shares their number, prelude tokens.
    QCOMPARE(f.tokenAt(f.prelude[1].number)->text(), Ucs4String(U"\n"));
    // The bracket and the word after it share one number, and the lookup gives the first of the
    // two.
    const Token* bracket = f.tokenAt(f.lines[0].number);
    QCOMPARE(bracket->text(), Ucs4String(U"["));
    QCOMPARE(f.tokenAt(f.prelude[0].number)->text(), Ucs4String(U"p"));
    QCOMPARE(f.tokenAt(f.refs[0].number)->text(), Ucs4String(U"r"));
    QVERIFY(!f.tokenAt(1000));
    QVERIFY(!f.tokenAt(3)); // the number skipped by the bracketed chunk
    QCOMPARE(capture.text(), std::string("Error accessing fragment: B_1 \nError accessing fragment: B_2\n"
                                         "Error: trying to access nonexistent B_1:1000\n"
                                         "Error: trying to access nonexistent B_1:3\n"));

    // The set starts with a name that is not in the corpus, to show that the function adds to it
    // and does not clear it.
    std::set<std::string> found{"B_0"};
    corpus.keyIndex.collectFragments("k", corpus.greek, found);
    QCOMPARE(found, (std::set<std::string>{"B_0", "B_1", "B_2"}));
    // An unknown key leaves the set as it was, with its three names.
    corpus.keyIndex.collectFragments("missing", corpus.greek, found);
    QCOMPARE(found.size(), std::size_t(3));
    // Without a rule for it, a key comes back unchanged.
    QCOMPARE(corpus.keyIndex.unify("k"), std::string("k"));
    // Indexes follow the order in which keys are first met, and the prelude is read before the
    // lines, so pre gets 0 and k gets 1.
    QCOMPARE(corpus.keyIndex.indexOf("pre"), 0);
    QCOMPARE(corpus.keyIndex.indexOf("k"), 1);
    QVERIFY(!corpus.keyIndex.contains("missing"));
    Token token;
    // A token without a key gives a null entry, so callers have to test the result before using
    // it.
    QVERIFY(!token.keyEntry(corpus.keyIndex));
    token.key = 1;
    QCOMPARE(token.keyEntry(corpus.keyIndex)->key, std::string("k"));
    // A new key goes to the end: indexes once given never change.
    QCOMPARE(corpus.keyIndex.registerOccurrence("new", 2, 1), 2);
    QCOMPARE(corpus.keyIndex.indexOf("k"), 1);
}

QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
