// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// String functions, encoding conversions and diagnostics.

#include "support/support.h"
#include "testsupport.h"

#include <QTest>

namespace {

// The first line of a report, without what the C runtime adds after it.
std::string firstLine(const std::string& text) {
    // When the text has no newline, find returns npos, npos + 1 wraps to 0 and the result is
    // empty. The newline itself is kept: "ab\ncd" gives "ab\n".
    return text.substr(0, text.find('\n') + 1);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named with _data fills a
// table, and the slot of the same name then runs once for each row, fetching the columns by name.
// A column renamed in one of the two must be renamed in the other.
class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void prefixAndSuffix_data();
    void prefixAndSuffix();
    void trims_data();
    void trims();
    void trimUcs4();
    void replaceAllCases_data();
    void replaceAllCases();
    void splitAtCases_data();
    void splitAtCases();
    void afterFirstCases();
    void utf8ToIntCases_data();
    void utf8ToIntCases();
    void intToUtf8Cases();
    void asciiHelpers();
    void replaceCharCase();

    void conversionsRoundTrip();
    void emptyConversionsTouchNoConverter();
    void invalidInputReportsAndRecovers_data();
    void invalidInputReportsAndRecovers();
    void sharedBufferGrowsExactlyAndNeverShrinks();
    void unsupportedEncodingReportsEveryTime();
    void maxBytesPerCharTable();
    void qstringBorder();

    void errStreamChainsWithoutSeparators();
    void assertionReportsAndAborts_data();
    void assertionReportsAndAborts();
};

void TestSupport::prefixAndSuffix_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("affix");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<bool>("suffix");
    // The two functions treat empty strings differently: an empty affix is a suffix of the empty
    // string but not a prefix of it. On non-empty text, as in the next row, it is both.
    QTest::newRow("both empty: no prefix, empty suffix") << ""
                                                         << "" << false << true;
    QTest::newRow("empty affix on text") << "abc"
                                         << "" << true << true;
    // Guards the length check: 2 - 3 in unsigned arithmetic would wrap around to a huge offset.
    QTest::newRow("affix longer than text") << "ab"
                                            << "abc" << false << false;
    QTest::newRow("equal") << "abc"
                           << "abc" << true << true;
    QTest::newRow("begins only") << "---lines: x"
                                 << "---lines:" << true << false;
    QTest::newRow("ends only") << "word}"
                               << "}" << false << true;
    QTest::newRow("neither") << "B_12"
                             << "C" << false << false;
}

void TestSupport::prefixAndSuffix() {
    QFETCH(QString, s);
    QFETCH(QString, affix);
    QFETCH(bool, prefix);
    QFETCH(bool, suffix);
    QCOMPARE(prefixIs(s.toStdString(), affix.toStdString()), prefix);
    QCOMPARE(suffixIs(s.toStdString(), affix.toStdString()), suffix);
}

void TestSupport::trims_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // The whole run of set characters goes, not just one, and each one-sided function leaves the
    // other end alone.
    QTest::newRow("run of brackets at the end") << "word]]]"
                                                << "]"
                                                << "word"
                                                << "word]]]"
                                                << "word";
    QTest::newRow("set characters only") << "]]"
                                         << "]"
                                         << ""
                                         << ""
                                         << "";
    // An empty set is allowed and removes nothing; blanks are not trimmed by default. A null set
    // is a different matter and aborts, see assertionReportsAndAborts.
    QTest::newRow("empty set keeps blanks") << "  a  "
                                            << ""
                                            << "  a  "
                                            << "  a  "
                                            << "  a  ";
    // Trimming stops at the first character outside the set, so the slash stays and any dots after
    // it would too.
    QTest::newRow("leading dots of a resource name") << "../Bcz"
                                                     << "."
                                                     << "/Bcz"
                                                     << "/Bcz"
                                                     << "../Bcz";
    QTest::newRow("order and repetition in the set do not matter") << "}|a|}"
                                                                   << "|}|"
                                                                   << "a"
                                                                   << "a|}"
                                                                   << "}|a";
    QTest::newRow("empty input") << ""
                                 << "x"
                                 << ""
                                 << ""
                                 << "";
}

void TestSupport::trims() {
    QFETCH(QString, s);
    QFETCH(QString, set);
    QFETCH(QString, both);
    QFETCH(QString, left);
    QFETCH(QString, right);
    const std::string in = s.toStdString();
    // The set is passed as a C string, so this copy has to live as long as the pointers taken from
    // it below.
    const std::string p = set.toStdString();
    QCOMPARE(QString::fromStdString(trim(in, p.c_str())), both);
    QCOMPARE(QString::fromStdString(trimLeft(in, p.c_str())), left);
    QCOMPARE(QString::fromStdString(trimRight(in, p.c_str())), right);
}

void TestSupport::trimUcs4() {
    // The UCS-4 overload still takes its set as plain ASCII text. The Greek between the brackets
    // must come through unit for unit.
    QCOMPARE(trim(utf8ToUcs4("((Ἡράκλειτος))"), "()"), utf8ToUcs4("Ἡράκλειτος"));
    QCOMPARE(trim(utf8ToUcs4("()"), "()"), Ucs4String());
    QCOMPARE(trim(Ucs4String(), "()"), Ucs4String());
}

void TestSupport::replaceAllCases_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("oldstr");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // The search has to go on behind the inserted text. If it looked at the replacement again, the
    // first "|" would become "||", which holds another "|", and the loop would not end.
    QTest::newRow("doubling terminates") << "a|b|"
                                         << "|"
                                         << "||"
                                         << "a||b||";
    QTest::newRow("absent: copy equals input") << "abc"
                                               << "x"
                                               << "y"
                                               << "abc";
    // The match at 0 uses up two letters and leaves one, which is too short to match: "b" + "a".
    QTest::newRow("non-overlapping, left to right") << "aaa"
                                                    << "aa"
                                                    << "b"
                                                    << "ba";
    QTest::newRow("placeholder to key name") << "|"
                                             << "|"
                                             << "<logos>"
                                             << "<logos>";
    QTest::newRow("replace by nothing") << "a_b_c"
                                        << "_"
                                        << ""
                                        << "abc";
}

void TestSupport::replaceAllCases() {
    QFETCH(QString, s);
    QFETCH(QString, oldstr);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(
        QString::fromStdString(replaceAll(s.toStdString(), oldstr.toStdString(), replacement.toStdString())),
        expected);
}

void TestSupport::splitAtCases_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("rest");
    QTest::newRow("two delimiters: second stays in the rest") << "a\tb\tc"
                                                              << "a"
                                                              << "b\tc";
    // Gives the same head and rest as the row without a delimiter, so a caller cannot tell from
    // the result whether the delimiter was there.
    QTest::newRow("delimiter last") << "abc\t"
                                    << "abc"
                                    << "";
    QTest::newRow("delimiter first") << "\tabc"
                                     << ""
                                     << "abc";
    QTest::newRow("no delimiter") << "abc"
                                  << "abc"
                                  << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestSupport::splitAtCases() {
    QFETCH(QString, s);
    QFETCH(QString, head);
    QFETCH(QString, rest);
    // Starts with a value no row expects, so a splitAt that left the head untouched for empty
    // input or a leading delimiter would fail.
    std::string gotHead = "stale";
    const std::string gotRest = splitAt(s.toStdString(), gotHead, '\t');
    QCOMPARE(QString::fromStdString(gotHead), head);
    QCOMPARE(QString::fromStdString(gotRest), rest);
}

// Unlike splitAt, which hands back the whole text as head, afterFirst gives nothing when the
// delimiter is absent. That looks the same as a delimiter at the very end.
void TestSupport::afterFirstCases() {
    QCOMPARE(afterFirst("1 vortos vorta", ' '), std::string("vortos vorta"));
    QCOMPARE(afterFirst("novalue", ' '), std::string());
    QCOMPARE(afterFirst("x ", ' '), std::string());
}

void TestSupport::utf8ToIntCases_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("value");
    QTest::newRow("digits then letters") << "12a" << 12;
    QTest::newRow("leading blanks and minus") << "  -7" << -7;
    QTest::newRow("plus sign") << "+5" << 5;
    // Conversion stops at the first character that cannot belong to a number. Here that is the
    // opening bracket, so the result is 0 with no sign of failure, just as for empty text.
    QTest::newRow("locator in parentheses") << "(12,3)" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("above int clamps") << "99999999999" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int. Negating that literal would
    // give a wider type, and Qt Test rejects a value whose type differs from its column.
    QTest::newRow("below int clamps") << "-99999999999" << -2147483647 - 1;
}

void TestSupport::utf8ToIntCases() {
    QFETCH(QString, s);
    QFETCH(int, value);
    QCOMPARE(utf8ToInt(s.toStdString()), value);
}

void TestSupport::intToUtf8Cases() {
    QCOMPARE(intToUtf8(0), std::string("0"));
    QCOMPARE(intToUtf8(-42), std::string("-42"));
    QCOMPARE(intToUtf8(2147483647), std::string("2147483647"));
}

void TestSupport::asciiHelpers() {
    QCOMPARE(asciiToUcs4("a\n"), Ucs4String(U"a\n"));
    QCOMPARE(asciiToUcs4(""), Ucs4String());
    QVERIFY(equalsAscii(U"\n", "\n"));
    QVERIFY(equalsAscii(U"", ""));
    // Comparing only up to the shorter length would accept this pair and the next one.
    QVERIFY(!equalsAscii(U"ab", "abc")); // either side a proper prefix of the other
    QVERIFY(!equalsAscii(U"abc", "ab"));
    QVERIFY(!equalsAscii(U"ab", "ax"));
}

void TestSupport::replaceCharCase() {
    QCOMPARE(replaceChar("ho_logos_tou", '_', ' '), std::string("ho logos tou"));
}

void TestSupport::conversionsRoundTrip() {
    // A two-byte and a three-byte character followed by one ASCII letter: three units.
    const std::string mixed = "\xc3\xa9\xe1\xbc\x80z"; // é ἀ z
    // Six bytes (2 + 3 + 1) become three units, and converting back must restore the same six
    // bytes.
    const Ucs4String units = utf8ToUcs4(mixed);
    QCOMPARE(units, Ucs4String(U"\u00e9\u1f00z"));
    QCOMPARE(ucs4ToUtf8(units), mixed);
    const std::string text = "ψυχῆς πείρατα ἰὼν οὐκ ἂν ἐξεύροιο · žluťoučký kůň";
    QCOMPARE(ucs4ToUtf8(utf8ToUcs4(text)), text);
    // Embedded NUL bytes are converted like any other character.
    QCOMPARE(utf8ToUcs4(std::string("a\0b", 3)).size(), std::size_t(3));
}

// Empty input has to return before any converter is opened, in the two free functions as well as
// in the class.
void TestSupport::emptyConversionsTouchNoConverter() {
    StderrCapture capture;
    QCOMPARE(utf8ToUcs4(""), Ucs4String());
    QCOMPARE(ucs4ToUtf8(Ucs4String()), std::string());
    // The target encoding comes first and the source second, the reverse of the order in which the
    // error reports name them.
    CharsetConverter converter("UCS-4LE", "UTF-8");
    char out[4];
    QCOMPARE(converter.convert("", 0, out, sizeof out), 0L);
    // The constructor only stores the names; the descriptor is opened by a conversion that has
    // something to convert.
    QVERIFY(!converter.isOpen());
    QCOMPARE(capture.text(), std::string());
}

void TestSupport::invalidInputReportsAndRecovers_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("report");
    // The last two bytes begin a three-byte character whose third byte is absent. The columns are
    // QByteArray because the bytes are not valid UTF-8 and would not survive a QString.
    QTest::newRow("cut inside a character")
        << QByteArray("ab\xe1\xbc")
        << QByteArray("Error returned from iconv\n"
                      "EINVAL An incomplete multibyte sequence has been encountered in the input.\n"
                      "When converting from UTF-8 to UCS-4LE.\n"
                      "Input:\n");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, so
    // "\xffb" would be read as one oversized character.
    QTest::newRow("invalid byte")
        << QByteArray("a\xff"
                      "b")
        << QByteArray("Error returned from iconv\n"
                      "EILSEQ An invalid multibyte sequence has been encountered in the input.\n"
                      "When converting from UTF-8 to UCS-4LE.\n"
                      "Input:\n");
}

void TestSupport::invalidInputReportsAndRecovers() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, report);
    StderrCapture capture;
    // A failed conversion yields an empty string, not the part before the error: "ab" is dropped
    // as well.
    QCOMPARE(utf8ToUcs4(input.toStdString()), Ucs4String());
    QCOMPARE(QByteArray::fromStdString(capture.text()), report);
    // The next conversion works through a freshly opened descriptor.
    QCOMPARE(utf8ToUcs4("ok"), Ucs4String(U"ok"));
    // The capture returns all text since it began, so an unchanged value shows that the successful
    // conversion printed nothing.
    QCOMPARE(QByteArray::fromStdString(capture.text()), report);
}

// The buffer is shared by the whole process and keeps its largest size, so this slot depends on
// what ran before it. An earlier ucs4ToUtf8 call with more than 2048 units (2048 * 16 = 32768)
// would make the first size check fail.
void TestSupport::sharedBufferGrowsExactlyAndNeverShrinks() {
    QCOMPARE(ucs4ToUtf8(U"a"), std::string("a"));
    QCOMPARE(sharedOutputBufferSize(), std::size_t(32768));
    const Ucs4String long3000(3000, U'\u1f00');
    // U+1F00 takes three bytes in UTF-8, hence 9000. The buffer is sized for the worst case and
    // not for this result.
    QCOMPARE(ucs4ToUtf8(long3000).size(), std::size_t(9000));
    QCOMPARE(sharedOutputBufferSize(), std::size_t(48000)); // 3000 units * 4 bytes * 4 per char
    QCOMPARE(ucs4ToUtf8(U"short"), std::string("short"));
    QCOMPARE(sharedOutputBufferSize(), std::size_t(48000));
}

void TestSupport::unsupportedEncodingReportsEveryTime() {
    StderrCapture capture;
    CharsetConverter converter("NO-SUCH-ENCODING", "UTF-8");
    char out[16];
    // The failure shows up here and not in the constructor. Each call tries to open the descriptor
    // again and reports again, which is why the expected text is doubled below.
    QCOMPARE(converter.convert("a", 1, out, sizeof out), -1L);
    QCOMPARE(converter.convert("a", 1, out, sizeof out), -1L);
    const std::string once = "Error returned from iconv_open\n"
                             "EINVAL The conversion from UTF-8 to NO-SUCH-ENCODING is not supported by the "
                             "implementation.\n";
    QCOMPARE(capture.text(), once + once);
    QCOMPARE(converter.targetEncoding(), std::string("NO-SUCH-ENCODING"));
}

void TestSupport::maxBytesPerCharTable() {
    QCOMPARE(maxBytesPerChar("UTF-8"), 4);
    QCOMPARE(maxBytesPerChar("EUC-TW"), 4);
    QCOMPARE(maxBytesPerChar("EUC-JP"), 3);
    QCOMPARE(maxBytesPerChar("ISO-2022-JP"), 8);
    QCOMPARE(maxBytesPerChar("SJIS"), 2);
    // A name the table does not know counts as one byte per character and raises no error, so a
    // different spelling of UTF-8 gives 1 instead of 4.
    QCOMPARE(maxBytesPerChar("utf-8"), 1); // names are compared exactly
}

void TestSupport::qstringBorder() {
    // Text with a NUL inside is cut there on the way from UTF-8 to QString, and also from QString
    // to UTF-8 below. ucs4ToQString keeps it, so "a\0b" remains three characters long. The
    // explicit lengths are needed because a plain literal would end at the NUL.
    QCOMPARE(utf8ToQString(std::string("ab\0cd", 5)), QStringLiteral("ab"));
    QCOMPARE(ucs4ToQString(Ucs4String(U"a\0b", 3)).size(), 3);
    QCOMPARE(ucs4ToQString(utf8ToUcs4("ἀρχή")), QStringLiteral("ἀρχή"));
    QVERIFY(ucs4ToQString(Ucs4String()).isEmpty());
    QCOMPARE(qstringToUtf8(QStringLiteral("řeč")), std::string("řeč"));
    QCOMPARE(qstringToUtf8(QString::fromUtf8("x\0y", 3)), std::string("x"));
    QCOMPARE(qstringToUtf8(QString()), std::string());
}

void TestSupport::errStreamChainsWithoutSeparators() {
    StderrCapture capture;
    // Mixes the argument types and puts two empty strings in the chain. Neither may leave a blank
    // or any other trace in the output.
    errStream << "Error: " << std::string("B_4/1") << -12 << std::string() << ""
              << "\n";
    QCOMPARE(capture.text(), std::string("Error: B_4/1-12\n"));
}

// The site number selects the case in the switch below, so the two must be changed together. The
// condition is the asserted expression as spelled in the source; rewording an assertion means
// updating its row.
void TestSupport::assertionReportsAndAborts_data() {
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("condition");
    QTest::newRow("direct report") << 0 << "found!=keys.end()";
    QTest::newRow("replaceAll with an empty oldstr") << 1 << "!oldstr.empty()";
    QTest::newRow("null trim set") << 2 << "p";
    QTest::newRow("non-ASCII to asciiToUcs4") << 3 << "static_cast<unsigned char>(ascii[n]) < 0x80";
    QTest::newRow("non-ASCII to equalsAscii") << 4 << "static_cast<unsigned char>(*r) < 0x80";
}

void TestSupport::assertionReportsAndAborts() {
    QFETCH(int, site);
    QFETCH(QString, condition);
    // A violated assertion ends the process, so each site runs in a child and the test itself
    // survives to examine the output. A site that did not abort would simply return from the
    // lambda and fail the check on child.aborted.
    const ChildResult child = runInChild([site] {
        switch (site) {
        case 0:
            // There is no break here: the case relies on assertViolated not returning.
            assertViolated("found!=keys.end()", "corpus/Fragment.h", 7);
        case 1:
            replaceAll("abc", "", "x");
            break;
        case 2:
            trim(std::string("abc"), nullptr);
            break;
        case 3:
            asciiToUcs4("\xc3\xa9");
            break;
        case 4:
            equalsAscii(U"a", "\xc3");
            break;
        }
    });
    QVERIFY(child.aborted);
    // One line naming the condition and the place, the line number in plain decimal.
    const std::string line = firstLine(child.err);
    // The direct report passes its own file name and the other sites fail inside support.cpp. Only
    // the file is fixed for those, so moving code within it does not break the test.
    const std::string file = site == 0 ? "corpus/Fragment.h" : "support/support.cpp";
    const std::string expectedStart = "ASSERTION " + condition.toStdString() + " VIOLATED IN " + file + ":";
    // Must come before the substr below, which throws if the line is shorter than the expected
    // start.
    QVERIFY2(prefixIs(line, expectedStart), line.c_str());
    const std::string number = trimRight(line.substr(expectedStart.size()), "\n");
    // The round trip accepts only plain decimal digits: "7" gives 7 and then "7" again, while
    // "1,234" would be read as 1 and come back as "1".
    QCOMPARE(intToUtf8(utf8ToInt(number)), number);
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSupport)
#include "tst_support.moc"
