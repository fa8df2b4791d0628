// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of the corpus format: what it tells of small texts, configuration files and
// lines of markup, event by event, where loading stops or ends included.

#include "corpus/CorpusReader.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Tabs and carriage returns come out as a visible backslash and letter, so an expected string can
// show where they stand; the bytes are read as UTF-8.
QString shown(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new section. The return after it serves a value outside the three.
const char* sectionName(TextSection section) {
    switch (section) {
    case TextSection::Prelude:
        return "prelude";
    case TextSection::Lines:
        return "lines";
    case TextSection::References:
        return "refs";
    }
    return "";
}

// Draws every event as "line: what", in order. stopsAt ends the reading at the first event
// of that name, as loading does at its stops.
class Recorder final : public CorpusTextVisitor, public ConfigurationVisitor {
public:
    // An empty stopsAt means that the recorder never ends the reading.
    explicit Recorder(const QString& stopsAt = QString()) : stopsAt(stopsAt) {}
    QStringList events;

    // This callback returns nothing, so it cannot end the reading, whatever stopsAt says. The
    // length leaves out the line feed: a line of 4100 bytes with a feed after it is drawn as "long
    // 4100".
    void longLine(int line, std::size_t length, bool hasFeed) override {
        add(line, QStringLiteral("long %1%2").arg(length).arg(hasFeed ? "" : " no feed"));
    }
    bool header(std::string_view name, int line) override { return add(line, "header " + shown(name)); }
    bool note(std::string_view note, int line) override { return add(line, "note " + shown(note)); }
    // The third argument is the name that stopsAt is compared with. Events that pass none, such as
    // header and note, cannot be chosen as a stop.
    bool noteMissing(std::string_view found, int line) override {
        return add(line, "NO NOTE " + shown(found), "noteMissing");
    }
    // Section events come without a line number; the 0 makes add leave out the "N: " prefix.
    bool sectionStarts(TextSection section) override {
        return add(0, QLatin1String(sectionName(section)) + QLatin1Char('{'));
    }
    // Draws "label|text", then what else the reader found out about the line. The section is not
    // drawn here, since the "lines{" and "}lines" events around it already show it.
    bool textLine(TextSection, const NumberedLine& line) override {
        QString drawn = shown(line.label) + QLatin1Char('|') + shown(line.text);
        if (line.continuesLine)
            drawn += QLatin1String(" (goes on)");
        if (line.shape == NumberedLine::Shape::Header)
            drawn += " (header " + shown(line.headerName) + ")";
        if (line.shape == NumberedLine::Shape::Marker)
            drawn += QLatin1String(" (marker)");
        return add(line.line, drawn);
    }
    bool sectionEnds(TextSection section) override {
        return add(0, QLatin1Char('}') + QLatin1String(sectionName(section)));
    }
    // The enum's value is the index, so the strings must stand in the order of the enumerators. A
    // new enumerator without a string here would read past the end of the array.
    bool linesMarkerMissing(MissingLinesMarker what, std::string_view found, int line) override {
        const char* kinds[] = {"next header", "other marker", "text"};
        return add(line, QStringLiteral("NO LINES (%1) ").arg(QLatin1String(kinds[int(what)])) + shown(found),
                   "linesMarkerMissing");
    }
    // As with the missing marker, the order of these eight strings must follow the enum.
    bool blockCut(BlockCut where) override {
        const char* places[] = {"after header",    "after note", "at prelude",     "in prelude",
                                "after ---lines:", "in lines",   "after ---refs:", "in refs"};
        return add(0, QStringLiteral("cut %1").arg(QLatin1String(places[int(where)])));
    }
    bool blockEnds() override { return add(0, QStringLiteral("end")); }
    bool headerEndsBlock(std::string_view name, int line) override {
        return add(line, "header ends block, loses " + shown(name));
    }
    // The names are collected from the text that is still to be read, so they show which fragments
    // a stop here would lose. With no header ahead the list is empty and the event ends in "before
    // ".
    bool strayLine(std::string_view found, int line, std::string_view rest) override {
        QStringList names;
        for (const std::string_view name : fragmentNamesIn(rest))
            names << shown(name);
        return add(line, "STRAY " + shown(found) + " before " + names.join(QLatin1Char(',')), "strayLine");
    }

    bool rule(std::string_view, std::string_view written, std::string_view unified, int line) override {
        return add(line, "rule " + shown(written) + "=" + shown(unified));
    }
    bool disabledName(std::string_view name, int line) override {
        return add(line, "disable " + shown(name));
    }
    // The flag tells a [unification] header standing among the names from other text that is no
    // name.
    bool notAName(std::string_view found, bool unificationHeader, int line) override {
        return add(line,
                   QStringLiteral("NOT A NAME%1 ").arg(unificationHeader ? " (header)" : "") + shown(found),
                   "notAName");
    }

private:
    // Records the event first and only then decides, so the event that stops the reading is the
    // last in the list. True means read on. The test for an empty stopsAt is needed: without it,
    // an empty stopsAt would equal the default empty name and end the reading at the first event.
    bool add(int line, const QString& what, const char* name = "") {
        events << (line ? QStringLiteral("%1: ").arg(line) : QString()) + what;
        return stopsAt.isEmpty() || stopsAt != QLatin1String(name);
    }
    QString stopsAt;
};

// The view is built from pointer and size, so a NUL inside the text reaches the reader instead of
// cutting the text short. It borrows the bytes of text, which live until the call returns.
QStringList eventsOf(const QByteArray& text, const QString& stopsAt = QString()) {
    Recorder recorder(stopsAt);
    readCorpusText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), recorder);
    return recorder.events;
}

// A line of 4100 bytes in the lines section: one read takes 3999 of them.
const QByteArray LongLine = "1\t" + QByteArray(4098, 'a');

} // namespace

// Qt Test runs each slot ending in _data before the slot it is named after, and then calls that
// slot once for each row. Renaming one of a pair means renaming the other.
class TestCorpusReader : public QObject {
    Q_OBJECT
private slots:
    void textEvents_data();
    void textEvents();
    void loadingEndsAtItsFirstStop();
    void configurationEvents_data();
    void configurationEvents();
    void chunks_data();
    void chunks();
};

// The values of a row must follow the columns in order and type. Each row lists the complete
// sequence of events, so an additional event fails the test as much as a missing one.
void TestCorpusReader::textEvents_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("events");

    // Line numbers count from 1 and include the marker lines, so the prelude's text is at 4. A
    // label ends at the first tab only: "1\tAuthor\tIII" keeps its second tab in the text. A line
    // with nothing after its tab is still reported.
    QTest::newRow("a block with all sections")
        << QByteArray(
               "---Frag: B_7\nNote: (Editor II)\n---prelude:\n(1)\tp\n---lines:\n1\ta{k}\n2\t\n---refs:\n"
               "1\tAuthor\tIII\n---\n")
        << QStringList{"1: header B_7",
                       "2: note (Editor II)",
                       "prelude{",
                       "4: (1)|p",
                       "}prelude",
                       "lines{",
                       "6: 1|a{k}",
                       "7: 2|",
                       "}lines",
                       "refs{",
                       "9: 1|Author\\tIII",
                       "}refs",
                       "end"};
    // In "Note:x" the x stands where the space would be, and the note comes out empty: its text
    // begins one character past the colon. The line "5" has no tab, so all of it is the label.
    QTest::newRow("markers by prefix, a line without a tab, no line feed at the end")
        << QByteArray("---Frag: B_1\nNote:x\n---lines: more\n5\n---refs:x\n--- end")
        << QStringList{"1: header B_1", "2: note ", "lines{", "4: 5|", "}lines", "refs{", "}refs", "end"};
    QTest::newRow("two blocks, CR kept, NUL ends the content")
        << "---Frag: B_1\r\nNote: n\n---lines:\n1\ta" + QByteArray("\0b", 2) +
               "\n---refs:\n---\n---Frag: B_2\nNote: m\n---lines:\n---refs:\n---\n"
        << QStringList{"1: header B_1\\r", "2: note n", "lines{", "4: 1|a", "}lines", "refs{", "}refs", "end",
                       "7: header B_2",    "8: note m", "lines{", "}lines", "refs{",  "}refs", "end"};
    // Were the three bytes kept, the first line would not begin with "---Frag:" and would be
    // reported as stray.
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF---Frag: B_1\nNote: n\n---lines:\n---refs:\n---\n")
        << QStringList{"1: header B_1", "2: note n", "lines{", "}lines", "refs{", "}refs", "end"};
    // The first read takes 3999 bytes, the label, the tab and 3997 letters; 4100 - 3999 = 101 are
    // left. The second piece has no tab, so its letters arrive as a label. Both pieces keep line
    // number 4.
    QTest::newRow("an overlong line arrives in two pieces")
        << "---Frag: B_1\nNote: n\n---lines:\n" + LongLine + "\n---refs:\n---\n"
        << QStringList{"1: header B_1",
                       "2: note n",
                       "lines{",
                       "4: long 4100",
                       "4: 1|" + QString(3997, u'a'),
                       "4: " + QString(101, u'a') + "| (goes on)",
                       "}lines",
                       "refs{",
                       "}refs",
                       "end"};

    // Where loading stops, the reader reads on as if the marker were there.
    QTest::newRow("no note line: a text line is taken as the note")
        << QByteArray("---Frag: B_1\n1\tx\n---lines:\n---refs:\n---\n")
        << QStringList{"1: header B_1", "2: NO NOTE 1\\tx", "lines{", "}lines", "refs{", "}refs", "end"};
    // Unlike a text line, the marker is not used up as the note: "---lines:" is reported as found
    // and then still opens the section.
    QTest::newRow("no note line: a marker stays for what follows")
        << QByteArray("---Frag: B_1\n---lines:\n1\ta\n---refs:\n---\n")
        << QStringList{"1: header B_1", "2: NO NOTE ---lines:",
                       "lines{",        "3: 1|a",
                       "}lines",        "refs{",
                       "}refs",         "end"};
    QTest::newRow("no ---lines:, a text line begins the lines")
        << QByteArray("---Frag: B_1\nNote: n\n1\ta\n---refs:\n---\n")
        << QStringList{"1: header B_1", "2: note n", "3: NO LINES (text) 1\\ta",
                       "lines{",        "3: 1|a",    "}lines",
                       "refs{",         "}refs",     "end"};
    QTest::newRow("a misspelt ---lines: is read as one")
        << QByteArray("---Frag: B_1\nNote: n\n---line:\n1\ta\n---refs:\n---\n")
        << QStringList{"1: header B_1", "2: note n", "3: NO LINES (other marker) ---line:",
                       "lines{",        "4: 1|a",    "}lines",
                       "refs{",         "}refs",     "end"};
    QTest::newRow("no ---lines: before the next header: the header begins the next block")
        << QByteArray("---Frag: B_1\nNote: n\n---Frag: B_2\nNote: m\n---lines:\n---refs:\n---\n")
        << QStringList{"1: header B_1",
                       "2: note n",
                       "3: NO LINES (next header) ---Frag: B_2",
                       "3: header B_2",
                       "4: note m",
                       "lines{",
                       "}lines",
                       "refs{",
                       "}refs",
                       "end"};

    // Where the text ends inside a block.
    QTest::newRow("cut after the header")
        << QByteArray("---Frag: B_1\n") << QStringList{"1: header B_1", "cut after header"};
    // A section that was opened is closed before the cut is told. The line starts with a tab, so
    // its label is empty.
    QTest::newRow("cut in the prelude")
        << QByteArray("---Frag: B_1\nNote: n\n---prelude:\n\t[p\n")
        << QStringList{"1: header B_1", "2: note n", "prelude{", "4: |[p", "}prelude", "cut in prelude"};
    // There is no "refs{" here: when the text ends right after the marker, the section is never
    // opened.
    QTest::newRow("cut after ---refs:")
        << QByteArray("---Frag: B_1\nNote: n\n---lines:\n---refs:")
        << QStringList{"1: header B_1", "2: note n", "lines{", "}lines", "cut after ---refs:"};

    // Headers and other lines where they do not belong.
    QTest::newRow("a header in the lines is read as text")
        << QByteArray("---Frag: B_1\nNote: n\n---lines:\n---Frag: B_2\n---x\n---refs:\n---\n")
        << QStringList{"1: header B_1",
                       "2: note n",
                       "lines{",
                       "4: ---Frag: B_2| (header B_2)",
                       "5: ---x| (marker)",
                       "}lines",
                       "refs{",
                       "}refs",
                       "end"};
    QTest::newRow("a header as end marker, then a line where a header must stand")
        << QByteArray(
               "---Frag: B_1\nNote: n\n---lines:\n---refs:\n---Frag: B_2\nNote: m\n---Frag: B_3\nNote: o\n"
               "---lines:\n---refs:\n---\n")
        << QStringList{"1: header B_1",
                       "2: note n",
                       "lines{",
                       "}lines",
                       "refs{",
                       "}refs",
                       "5: header ends block, loses B_2",
                       "6: STRAY Note: m before B_3",
                       "7: header B_3",
                       "8: note o",
                       "lines{",
                       "}lines",
                       "refs{",
                       "}refs",
                       "end"};
    QTest::newRow("no header on the first line: the reader goes on at the next header")
        << QByteArray("preface\n\n---Frag: B_1\nNote: n\n---lines:\n---refs:\n---\n")
        << QStringList{"1: STRAY preface before B_1",
                       "3: header B_1",
                       "4: note n",
                       "lines{",
                       "}lines",
                       "refs{",
                       "}refs",
                       "end"};
    // The line number is 0, hence no prefix. The two spaces after STRAY enclose the empty text
    // that was found.
    QTest::newRow("empty text: one empty line, at no line of the file")
        << QByteArray() << QStringList{"STRAY  before "};
}

void TestCorpusReader::textEvents() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, events);
    QCOMPARE(eventsOf(text), events);
}

void TestCorpusReader::loadingEndsAtItsFirstStop() {
    // A visitor that ends the reading hears nothing after it, as loading does.
    const QByteArray text = "---Frag: B_1\n---lines:\n---refs:\n---\n---Frag: B_2\nNote: n\n";
    // Read without a stop, the same text would go on to "lines{". The stopping event itself is
    // still in the list.
    QCOMPARE(eventsOf(text, QStringLiteral("noteMissing")),
             (QStringList{"1: header B_1", "2: NO NOTE ---lines:"}));
    // The stop comes before B_1 is opened, so its missing note is not reported. Both names come
    // from the search through the rest of the text.
    QCOMPARE(eventsOf("stray\n" + text, QStringLiteral("strayLine")),
             QStringList{"1: STRAY stray before B_1,B_2"});
}

void TestCorpusReader::configurationEvents_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("events");
    // Comments, empty lines, section headers and rules beginning with 0 give no event. "1 a b c"
    // is split at its first two spaces, so the unified side is "b c". Incomplete lines are still
    // reported as rules: "1 lone" has an empty second side, and "x" has two empty ones.
    QTest::newRow("rules, comments, switched-off rules, names")
        << QByteArray(
               "# c\n[unification]\n1 vortos vorta\n0 selis sela\n\n1 a b c\n1 lone\nx\n[disable_fragment]\n"
               "B_12\n# c\n[disable_fragment]\nB_1\r\n")
        << QStringList{"3: rule vortos=vorta", "6: rule a=b c",     "7: rule lone=", "8: rule =",
                       "10: disable B_12",     "13: disable B_1\\r"};
    // Once the names have begun, [unification] does not lead back to rules: B_2 after it is still
    // read as a disabled name.
    QTest::newRow("lines that are no names, read on past them")
        << QByteArray("[disable_fragment]\nB77a\n[unification]\nB_2\n")
        << QStringList{"2: NOT A NAME B77a", "3: NOT A NAME (header) [unification]", "4: disable B_2"};
    QTest::newRow("an overlong rule is read in pieces")
        << "1 k " + QByteArray(4000, 'x')
        << QStringList{"1: long 4004 no feed", "1: rule k=" + QString(3995, u'x'), "1: rule ="};
}

// The same Recorder serves both readers, as it implements both visitor interfaces; built without
// an argument, it never stops.
void TestCorpusReader::configurationEvents() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, events);
    Recorder recorder;
    readConfiguration(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), recorder);
    QCOMPARE(recorder.events, events);
}

void TestCorpusReader::chunks_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("inLines");
    // Each chunk as "[" (opens), the word, "/key" ("/}" without "{"), "|" (marked), "]" (closes)
    // and the mark, then "~" and the word as the markup leaves it when that differs.
    QTest::addColumn<QString>("chunks");
    // The second space in a row yields an empty chunk, while the one at the end yields nothing.
    QTest::newRow("plain words, two spaces, a space at the end") << QByteArray("a  b ") << true << "a,,b";
    QTest::newRow("[word{key}|") << QByteArray("[word{key}|") << true << "[word/key|";
    QTest::newRow("word} keys the empty key") << QByteArray("word}") << true << "word/}";
    // The bracket and the full stop before the brace are taken off the word, although the key
    // comes after them; the form left by the markup, "word].", keeps both.
    QTest::newRow("word].{key} in the lines") << QByteArray("word].{key}") << true << "word/key].~word].";
    // With inLines false the same ending is left on the word, so neither a closing bracket nor a
    // mark is drawn.
    QTest::newRow("word]. in the references stays one word") << QByteArray("word].") << false << "word].";
    // The braces count as a key only at the end of the chunk. Here a bracket follows, so they stay
    // in the word and only the bracket is taken off.
    QTest::newRow("word{key}]: no key") << QByteArray("word{key}]") << true << "word{key}]~word{key}]";
    // In "x],]." the full stop stands last, yet the mark drawn is the comma. The commas in the
    // expected string are thus both marks and separators between chunks.
    QTest::newRow("word?] keeps its ?, a run of ] closes once, the last mark found wins")
        << QByteArray("word?] w]] x],].") << true << "word?]~word?],w]~w]],x],~x],].";
}

void TestCorpusReader::chunks() {
    QFETCH(QByteArray, text);
    QFETCH(bool, inLines);
    QFETCH(QString, chunks);
    // The reader is given a view into text, which must stay unchanged until the loop ends.
    MarkupChunks reader(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), inLines);
    MarkupChunk chunk;
    QStringList drawn;
    // One chunk object serves all the calls, so each is drawn before next fills it again.
    while (reader.next(chunk)) {
        QString item = (chunk.opens ? "[" : "") + shown(chunk.word);
        // A key without an opening brace is drawn as "/}", which keeps it apart from an empty key
        // in braces, drawn as a bare "/".
        if (chunk.keyed)
            item += chunk.braced ? "/" + shown(chunk.key) : QStringLiteral("/}");
        if (chunk.marked)
            item += QLatin1Char('|');
        if (chunk.closes)
            item += QLatin1Char(']');
        if (chunk.mark)
            item += QLatin1Char(chunk.mark);
        // Drawn only when it differs, so a row without "~" also states that the two forms are
        // equal.
        if (chunk.markedUp != chunk.word)
            item += "~" + shown(chunk.markedUp);
        drawn << item;
    }
    QCOMPARE(drawn.join(QLatin1Char(',')), chunks);
}

// Creates a QCoreApplication only, so the test runs without a display. The moc include after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCorpusReader)
#include "tst_corpusreader.moc"
