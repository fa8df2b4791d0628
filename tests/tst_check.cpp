// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The corpus checker: a table of mistaken corpora and configuration files, one mistake each,
// against the exact report and status; the checker's stopping errors against a load that
// really stops; the built-in corpora; the byte-order mark and the corpus directory mends; and
// --graph on the same corpora, which keeps its stops.

#include "app/CommandLine.h"
#include "corpus/Check.h"
#include "corpus/CorpusSource.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

#include <random>
#include <sstream>

namespace {

// A corpus of three fragments that checks clean: both variants, a prelude, references,
// brackets, a marked key and a full stop before a key.
const QByteArray Greek = "---Frag: B_1\n"
                         "Note: (Editor I)\n"
                         "---prelude:\n"
                         "(1)\tscholion [on the river]\n"
                         "---lines:\n"
                         "1\tmalo vorta{vortos} rhei{rheo}\n"
                         "2\t[pera] mon.{mona} selin{selis}|\n"
                         "---refs:\n"
                         "1\tAuthor, Book III, 4\n"
                         "---\n"
                         "---Frag: B_2\n"
                         "Note: (Editor II)\n"
                         "---lines:\n"
                         "1\tselin{selis} vorta{vortos}\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_3\n"
                         "Note: \n"
                         "---lines:\n"
                         "1\tmon{mona} rhei{rheo}\n"
                         "---refs:\n"
                         "---\n";
// Keeps the Greek text's fragment names and line layout, so a line number means the same place in
// both texts. Its four keys (vortos, rheo, mona, selis) must each be used in the Greek. Greek B_1
// alone uses the four, so a row that loses a later Greek fragment still reports only its own
// mistake.
const QByteArray Czech = "---Frag: B_1\n"
                         "Note: (Editor I)\n"
                         "---prelude:\n"
                         "(1)\tscholion [o řece]\n"
                         "---lines:\n"
                         "1\tmalé vorty{vortos} plyne{rheo}\n"
                         "2\t[pera] měsíc.{mona} selin{selis}|\n"
                         "---refs:\n"
                         "1\tAutor, Kniha III, 4\n"
                         "---\n"
                         "---Frag: B_2\n"
                         "Note: (Editor II)\n"
                         "---lines:\n"
                         "1\tselin{selis} vorty{vortos}\n"
                         "---refs:\n"
                         "---\n"
                         "---Frag: B_3\n"
                         "Note: \n"
                         "---lines:\n"
                         "1\tměsíc{mona} plyne{rheo}\n"
                         "---refs:\n"
                         "---\n";

// text with its first `before` replaced by `after`.
QByteArray replaced(const QByteArray& text, const QByteArray& before, const QByteArray& after) {
    QByteArray result = text;
    const qsizetype at = result.indexOf(before);
    // When the search text does not occur, the corpus comes back unchanged. A row whose search
    // text has gone stale then shows up in mistakes() as a clean report where a finding was
    // expected.
    if (at >= 0)
        result.replace(at, before.size(), after);
    return result;
}

// Runs the checker in-process on the fixture's files; paths of the fixture read as DIR.
QByteArray checkOutput(CorpusBuilder& fixture, int& status) {
    std::ostringstream out;
    status = checkCorpus(fixture.inDirectory(), out);
    return QByteArray::fromStdString(out.str()).replace(QFile::encodeName(fixture.path()), "DIR");
}

// Marks the findings that foretell a stopped load. Errors that only lose text are worded
// differently ("reading stops here") and must not contain this phrase, since the tests below
// compare its presence with what loading really does.
const char StopPhrase[] = "the program stops here";

// Lines that a careless edit leaves where they do harm.
const char* const HazardousLines[] = {
    "",          "---",      "---Frag: B_9",   "Note: x",  "---prelude:",
    "---lines:", "---refs:", "1\tplyne{rhoe}", "1\t[pera",
};

// text after one to three random edits: a line deleted, doubled, moved down, replaced by a
// hazardous one, or the text cut at a byte.
QByteArray mutated(const QByteArray& text, std::mt19937& random) {
    // A text that ends in a line feed yields an empty last element here, so the join at the end
    // restores that final line feed.
    QList<QByteArray> lines = text.split('\n');
    // Gives an index from 0 to size - 1. Raising the size to at least 1 keeps the remainder from
    // dividing by zero; a size of 0 gives 0.
    const auto pick = [&random](qsizetype size) {
        return static_cast<qsizetype>(random() % static_cast<unsigned>(std::max<qsizetype>(size, 1)));
    };
    const int edits = 1 + static_cast<int>(random() % 3);
    // Later edits work on the result of earlier ones, so an edit may hit a line that was just
    // doubled or replaced. The emptiness test keeps the edits below from indexing into an empty
    // list.
    for (int n = 0; n < edits && !lines.isEmpty(); ++n) {
        const qsizetype at = pick(lines.size());
        switch (random() % 5) {
        case 0:
            lines.removeAt(at);
            break;
        case 1:
            // The copy goes in directly before its original, so a doubled header or marker stands
            // on two neighbouring lines.
            lines.insert(at, lines[at]);
            break;
        case 2:
            // The last line has no neighbour to change places with, so picking it leaves the text
            // as it was and still counts as an edit.
            if (at + 1 < lines.size())
                lines.swapItemsAt(at, at + 1);
            break;
        case 3:
            // The hazardous lines include section markers in the wrong place, a key that no clean
            // text defines ({rhoe}) and an unclosed bracket, so one replacement can shift the
            // sections or break a key.
            lines[at] = HazardousLines[random() % std::size(HazardousLines)];
            break;
        default:
            // Cuts this one line and keeps the lines after it. Adding 1 to the size lets the new
            // length run from 0 (an emptied line) to the full length (no change). The cut counts
            // bytes, so it can fall inside a two-byte letter such as the ř of the Czech text and
            // leave invalid UTF-8.
            lines[at].truncate(pick(lines[at].size() + 1));
            break;
        }
    }
    return lines.join('\n');
}

} // namespace

// Qt Test runs a slot named with _data before the test of the same name and then calls the test
// once per row. Three of the tests share one table, so a new row in mistakes_data() also checks
// the agreement with the loader and the behaviour of --graph.
class TestCheck : public QObject {
    Q_OBJECT
private slots:
    void mistakes_data();
    void mistakes();
    // Reuses the table for its three input columns; the expected report and status are not fetched
    // by this test, which asks the loader instead.
    void stopsExactlyWhenLoadingStops_data() { mistakes_data(); }
    void stopsExactlyWhenLoadingStops();
    void stopsAsLoadingStopsOnEditedCorpora();
    // Each row of the shared table starts the program once here, so this is where a longer table
    // costs running time.
    void graphKeepsItsStops_data() { mistakes_data(); }
    void graphKeepsItsStops();
    void builtInCorporaCheckClean_data();
    void builtInCorporaCheckClean();
    void byteOrderMarkIsSkipped();
    void checkAsAProcess();
    void corpusDirectoryThatIsNoDirectory_data();
    void corpusDirectoryThatIsNoDirectory();
};

// Rows are built from the clean corpora by small replacements, so that each finding can be traced
// to the edit in its row. Reports are compared byte for byte, including line numbers, order and
// the closing count. The expected status is 1 where the report counts at least one error and 0
// where it has only warnings or nothing.
void TestCheck::mistakes_data() {
    QTest::addColumn<QByteArray>("greek");
    QTest::addColumn<QByteArray>("czech");
    QTest::addColumn<QByteArray>("configuration"); // null: no file
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("status");

    // A default-constructed QByteArray is null, which differs from an empty one:
    // graphKeepsItsStops() uses isNull() to tell a row without a configuration file from one that
    // has it.
    const QByteArray none;
    // The baseline for the other rows: if the unedited texts drew a finding of their own, it would
    // turn up in many of the reports below as well.
    QTest::newRow("clean") << Greek << Czech << none << QByteArray("0 errors, 0 warnings\n") << 0;

    // Corpus texts.
    QTest::newRow("Czech key the Greek lacks: plyne{rhoe} for rheo")
        << Greek << replaced(Czech, "plyne{rheo}", "plyne{rhoe}") << none
        << QByteArray(
               "DIR/Bcz:6: error: B_1: key \"rhoe\" is not used in the Greek text (keys are defined by Bgr); "
               "the program stops here. Use the key of the Greek word, or check its spelling\n"
               "1 error, 0 warnings\n")
        << 1;
    // B_2 has no prelude, so its text marker must follow the note directly. With nothing open that
    // could take the line in as text, the misspelling stops the program, unlike the next row.
    QTest::newRow("---line: for ---lines: after the note")
        << replaced(Greek, "(Editor II)\n---lines:", "(Editor II)\n---line:") << Czech << none
        << QByteArray("DIR/Bgr:13: error: B_2: \"---line:\" stands where ---lines: must; the program stops "
                      "here. Write ---lines:\n"
                      "1 error, 0 warnings\n")
        << 1;
    QTest::newRow("---line: for ---lines: after a prelude (the prelude swallows the next header)")
        << replaced(Greek, "---lines:", "---line:") << Czech << none
        << QByteArray(
               "DIR/Bgr:5: warning: B_1: \"---line:\" is not a section marker here and is read as text of "
               "the prelude; the markers are ---prelude:, ---lines:, ---refs: and --- in this order\n"
               "DIR/Bgr:11: error: B_1: no ---lines: line ends the prelude, so this header is read as text "
               "of the prelude and B_2 is lost. Add the missing ---lines: line above\n"
               "1 error, 1 warning\n")
        << 1;
    QTest::newRow("---ref: for ---refs: (the lines swallow the next header)")
        << Greek << replaced(Czech, "---refs:", "---ref:") << none
        << QByteArray(
               "DIR/Bcz:8: warning: B_1: \"---ref:\" is not a section marker here and is read as text of the "
               "lines section; the markers are ---prelude:, ---lines:, ---refs: and --- in this order\n"
               "DIR/Bcz:11: error: B_1: no ---refs: line ends the lines section, so this header is read as "
               "text of the lines section and B_2 is lost. Add the missing ---refs: line above\n"
               "1 error, 1 warning\n")
        << 1;
    QTest::newRow("no --- after a block (the next header ends it, reading stops)")
        << replaced(Greek, "Book III, 4\n---\n", "Book III, 4\n") << Czech << none
        << QByteArray("DIR/Bgr:10: error: B_1 has no --- line, so this header ends it and B_2 is lost; "
                      "reading stops at the next line and the 11 lines after this one are never read "
                      "(fragments B_3). Put a line --- before this header\n"
                      "1 error, 0 warnings\n")
        << 1;
    QTest::newRow("no --- after the last block")
        << Greek.chopped(4) << Czech << none
        << QByteArray(
               "DIR/Bgr:17: warning: B_3: the text ends inside this block, before its --- line. Add ---\n"
               "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("a header without its note line")
        << Greek << replaced(Czech, "Note: (Editor II)\n", "") << none
        << QByteArray("DIR/Bcz:12: error: B_2: the header must be followed by a note line (Note: TEXT), not "
                      "\"---lines:\"; the program stops here. Add a line \"Note: \" (the note may be empty)\n"
                      "1 error, 0 warnings\n")
        << 1;
    QTest::newRow("a blank line between blocks (reading stops)")
        << replaced(Greek, "---\n---Frag: B_2", "---\n\n---Frag: B_2") << Czech << none
        << QByteArray("DIR/Bgr:11: error: an empty line stands where a fragment header (---Frag: NAME) must; "
                      "reading stops here and the 12 lines after it are never read (fragments B_2, B_3). "
                      "Begin a block here or remove the line\n"
                      "1 error, 0 warnings\n")
        << 1;
    // The counterpart of the row above: an empty line where a header must stand is no finding when
    // no fragment comes after it.
    QTest::newRow("blank lines after the last block (nothing lost)")
        << Greek + "\n\n"
        << Czech << none << QByteArray("0 errors, 0 warnings\n") << 0;
    QTest::newRow("a missing }") << replaced(Greek, "selin{selis} vorta", "selin{selis vorta") << Czech
                                 << none
                                 << QByteArray(
                                        "DIR/Bgr:14: warning: B_2: unbalanced braces in \"selin{selis\", so "
                                        "the markup shows as text; a key is written word{key}\n"
                                        "0 errors, 1 warning\n")
                                 << 0;
    QTest::newRow("a full stop after a key: mon{mona}.")
        << replaced(Greek, "mon{mona} rhei", "mon{mona}. rhei") << Czech << none
        << QByteArray("DIR/Bgr:20: warning: B_3: \"mon{mona}.\" is not read as a key, because the key must "
                      "end the word; write \"mon.{mona}\"\n"
                      "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("a full stop after every Greek use of a key the Czech uses")
        << replaced(replaced(Greek, "mon.{mona}", "mon{mona}."), "mon{mona} rhei", "mon{mona}. rhei") << Czech
        << none
        << QByteArray(
               "DIR/Bgr:7: warning: B_1: \"mon{mona}.\" is not read as a key, because the key must end the "
               "word; write \"mon.{mona}\"\n"
               "DIR/Bgr:20: warning: B_3: \"mon{mona}.\" is not read as a key, because the key must end the "
               "word; write \"mon.{mona}\"\n"
               "DIR/Bcz:7: error: B_1: key \"mona\" is not used in the Greek text (keys are defined by Bgr); "
               "the program stops here. Use the key of the Greek word, or check its spelling\n"
               "DIR/Bcz:20: error: B_3: key \"mona\" is not used in the Greek text (keys are defined by "
               "Bgr); the program stops here. Use the key of the Greek word, or check its spelling\n"
               "2 errors, 2 warnings\n")
        << 1;
    QTest::newRow("an unclosed [")
        << replaced(Greek, "[pera]", "[pera") << Czech << none
        << QByteArray("DIR/Bgr:7: warning: B_1: \"[\" has no closing \"]\" in the lines section, so "
                      "everything after it shows as commentary. Add the \"]\"\n"
                      "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("a ] without [")
        << Greek << replaced(Czech, "malé", "malé]") << none
        << QByteArray(
               "DIR/Bcz:6: warning: B_1: \"]\" without an opening \"[\" in the lines section. Add the \"[\"\n"
               "0 errors, 1 warning\n")
        << 0;
    // The literal is broken before "c" because a hex escape takes in each hex digit that follows,
    // so \xed and c written together would be read as one number. The word is lost but its key is
    // still read, so this is an error without a stop.
    QTest::newRow("Czech saved as ISO-8859-2")
        << Greek
        << replaced(Czech, "měsíc.{mona}",
                    "m\xec"
                    "s\xed"
                    "c.{mona}")
        << none
        << QByteArray("DIR/Bcz:7: error: B_1: not UTF-8, so this word is lost (shown empty): "
                      "\"m\\xECs\\xEDc.\"; save the file as UTF-8\n"
                      "1 error, 0 warnings\n")
        << 1;
    QTest::newRow("a note that is not UTF-8")
        << Greek << replaced(Czech, "(Editor II)", "(Edit\xf8r II)") << none
        << QByteArray("DIR/Bcz:12: error: B_2: the note \"(Edit\\xF8r II)\" is not UTF-8, so it is lost "
                      "(shown empty); save the file as UTF-8\n"
                      "1 error, 0 warnings\n")
        << 1;
    QTest::newRow("a fragment in the Greek text only")
        << Greek << Czech.left(Czech.indexOf("---Frag: B_3")) << none
        << QByteArray("DIR/Bgr:17: warning: B_3 is in Bgr but not in Bcz; add its translation to Bcz\n"
                      "0 errors, 1 warning\n")
        << 0;
    // Both texts are renamed alike. Renaming only the Czech one would leave the Greek B_3 without
    // a translation and add the warning of the row above.
    QTest::newRow("a duplicate fragment name")
        << replaced(Greek, "---Frag: B_3", "---Frag: B_2") << replaced(Czech, "---Frag: B_3", "---Frag: B_2")
        << none
        << QByteArray("DIR/Bgr:17: warning: B_2 is already a fragment of this text (line 11); only the first "
                      "is used. Rename or remove this one\n"
                      "DIR/Bcz:17: warning: B_2 is already a fragment of this text (line 11); only the first "
                      "is used. Rename or remove this one\n"
                      "0 errors, 2 warnings\n")
        << 0;
    QTest::newRow("a name without B_")
        << replaced(Greek, "B_3", "3") << replaced(Czech, "B_3", "3") << none
        << QByteArray("DIR/Bgr:17: warning: fragment name \"3\" does not begin with B_; the reader and the "
                      "configuration file expect names like B_12\n"
                      "DIR/Bcz:17: warning: fragment name \"3\" does not begin with B_; the reader and the "
                      "configuration file expect names like B_12\n"
                      "0 errors, 2 warnings\n")
        << 0;
    // The length is 2 bytes for "1" and the tab, 4100 letters, 10 for " mon{mona}" and 11 for "
    // rhei{rheo}": 4123 in total. One read takes 3999 bytes and a second the remaining 124, hence
    // 2 lines.
    QTest::newRow("a line longer than the read limit")
        << replaced(Greek, "1\tmon{mona}", "1\t" + QByteArray(4100, 'a') + " mon{mona}") << Czech << none
        << QByteArray("DIR/Bgr:20: warning: a line of 4123 bytes; the reader takes at most 3999 bytes at a "
                      "time, so it is read as 2 lines. Break it into shorter lines\n"
                      "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("a line of exactly the read limit (its line feed is read as an empty line)")
        << Greek
        << replaced(Czech, "1\tselin{selis} vorty", "2\t" + QByteArray(3997, 'a') + "\n1\tselin{selis} vorty")
        << none
        << QByteArray("DIR/Bcz:14: warning: a line of 3999 bytes; the reader takes at most 3999 bytes at a "
                      "time, so it "
                      "is read as 2 lines. Break it into shorter lines\n0 errors, 1 warning\n")
        << 0;
    // An unterminated last line is accepted in both texts; the closing --- still ends its block.
    QTest::newRow("the last line without a line feed")
        << Greek.chopped(1) << Czech.chopped(1) << none << QByteArray("0 errors, 0 warnings\n") << 0;
    QTest::newRow("CR LF line ends in a text")
        << Greek << QByteArray(Czech).replace("\n", "\r\n") << none
        << QByteArray("DIR/Bcz:1: warning: CR LF line ends; the CR stays part of every line, so keys and "
                      "fragment names at a line's end do not match. Save the file with LF line ends\n"
                      "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("---prelude: inside the lines")
        << replaced(Greek, "1\tmon{mona}", "---prelude:\n1\tmon{mona}") << Czech << none
        << QByteArray("DIR/Bgr:20: warning: B_3: \"---prelude:\" is not a section marker here and is read as "
                      "text of the lines section; the markers are ---prelude:, ---lines:, ---refs: and --- "
                      "in this order\n"
                      "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("the text ends inside a block")
        << Greek << Czech.left(Czech.indexOf("---refs:\n---\n---Frag: B_3")) << none
        << QByteArray("DIR/Bgr:17: warning: B_3 is in Bgr but not in Bcz; add its translation to Bcz\n"
                      "DIR/Bcz:11: warning: B_2: the text ends inside this block, before its ---refs: line. "
                      "Add ---refs: and ---\n"
                      "0 errors, 2 warnings\n")
        << 0;
    // The order of findings: causes first.
    QTest::newRow("order: the configuration file, then Bgr, then Bcz, each by line")
        << replaced(Greek, "mon{mona} rhei", "mon{mona}. rhei")
        << replaced(Czech, "plyne{rheo}", "plyne{rhoe}") << QByteArray("[unification]\n1 seliss sela\n")
        << QByteArray(
               "DIR/fragments_config:2: warning: the rule for \"seliss\" changes nothing: no text uses "
               "the key {seliss}; check its spelling\n"
               "DIR/Bgr:20: warning: B_3: \"mon{mona}.\" is not read as a key, because the key must "
               "end the word; write \"mon.{mona}\"\n"
               "DIR/Bcz:6: error: B_1: key \"rhoe\" is not used in the Greek text (keys are defined by "
               "Bgr); the program stops here. Use the key of the Greek word, or check its spelling\n"
               "1 error, 2 warnings\n")
        << 1;
    QTest::newRow("order: by line, whenever found; two findings of one line as the line reads")
        << replaced(Greek, "mon{mona} rhei{rheo}", "mon{mona}. rhei{rheo} ]")
        << Czech.left(Czech.indexOf("---Frag: B_3")) << none
        << QByteArray(
               "DIR/Bgr:17: warning: B_3 is in Bgr but not in Bcz; add its translation to Bcz\n"
               "DIR/Bgr:20: warning: B_3: \"mon{mona}.\" is not read as a key, because the key must "
               "end the word; write \"mon.{mona}\"\n"
               "DIR/Bgr:20: warning: B_3: \"]\" without an opening \"[\" in the lines section. Add the "
               "\"[\"\n"
               "0 errors, 3 warnings\n")
        << 0;
    // A null text leaves the file out altogether. The finding carries no line number, and the
    // fragments without a translation are not listed one by one.
    QTest::newRow("Czech file missing") << Greek << QByteArray() << none
                                        << QByteArray("DIR/Bcz: warning: file missing; it reads as empty "
                                                      "(the corpus directory should hold Bgr and Bcz)\n"
                                                      "0 errors, 1 warning\n")
                                        << 0;

    // Configuration files.
    QTest::newRow("config: B77a under [disable_fragment]")
        << Greek << Czech << QByteArray("[disable_fragment]\nB77a\n")
        << QByteArray("DIR/fragments_config:2: error: \"B77a\" under [disable_fragment] is not a fragment name "
                      "(names begin with B_); the program stops here and reads no text. Write the name as "
                      "the text does, e.g. B_12, or begin the line with # to make it a comment\n"
                      "1 error, 0 warnings\n")
        << 1;
    // The program would stop at the first of these, but the checker reads on and reports both.
    // Under [disable_fragment] the late header and the rule below it are each taken as a name that
    // does not begin with B_.
    QTest::newRow("config: [unification] after [disable_fragment]")
        << Greek << Czech << QByteArray("[disable_fragment]\nB_2\n[unification]\n1 selis sela\n")
        << QByteArray(
               "DIR/fragments_config:3: error: [unification] stands after [disable_fragment]; the program stops "
               "here and reads no text. Move the rules and their header before [disable_fragment]\n"
               "DIR/fragments_config:4: error: \"1 selis sela\" under [disable_fragment] is not a fragment name "
               "(names begin with B_); the program stops here and reads no text. Write the name as the text "
               "does, e.g. B_12, or begin the line with # to make it a comment\n"
               "2 errors, 0 warnings\n")
        << 1;
    QTest::newRow("config: B_999 names nothing")
        << Greek << Czech << QByteArray("[disable_fragment]\nB_999\n")
        << QByteArray("DIR/fragments_config:2: warning: \"B_999\" names no fragment of the texts, so it disables "
                      "nothing; check the name\n"
                      "0 errors, 1 warning\n")
        << 0;
    // The header with its CR is still recognised, but the name is not: "B_2\r" differs from B_2,
    // so the fragment stays enabled. The report escapes the CR to make it visible.
    QTest::newRow("config: CR LF line ends")
        << Greek << Czech << QByteArray("[unification]\r\n1 selis sela\r\n[disable_fragment]\r\nB_2\r\n")
        << QByteArray(
               "DIR/fragments_config:1: warning: CR LF line ends; the CR stays part of every line, so keys and "
               "fragment names at a line's end do not match. Save the file with LF line ends\n"
               "DIR/fragments_config:4: warning: \"B_2\\r\" names no fragment of the texts, so it disables "
               "nothing; check the name\n"
               "0 errors, 2 warnings\n")
        << 0;
    // The misspelled header costs nothing more, because rules are read from the top of the file
    // without a header; the rule on the next line draws no finding.
    QTest::newRow("config: [unifcation]")
        << Greek << Czech << QByteArray("[unifcation]\n1 selis sela\n")
        << QByteArray("DIR/fragments_config:1: warning: unknown section header \"[unifcation]\", read as a rule "
                      "that changes nothing; the headers are [unification] and [disable_fragment]\n"
                      "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("config: a rule with a missing field")
        << Greek << Czech << QByteArray("[unification]\n1 selis\n")
        << QByteArray(
               "DIR/fragments_config:2: warning: rule \"1 selis\" has a missing field; a rule is a number, the "
               "key as written and the key it becomes, separated by single spaces (e.g. 1 selis sela)\n"
               "0 errors, 1 warning\n")
        << 0;
    QTest::newRow("config: a rule for a key no text uses")
        << Greek << Czech << QByteArray("[unification]\n1 seliss sela\n")
        << QByteArray("DIR/fragments_config:2: warning: the rule for \"seliss\" changes nothing: no text uses "
                      "the key {seliss}; check its spelling\n"
                      "0 errors, 1 warning\n")
        << 0;
    // Lines before [disable_fragment] are read as rules, so a bare name there has no effect and is
    // only a warning.
    QTest::newRow("config: a fragment name before [disable_fragment]")
        << Greek << Czech << QByteArray("B_2\n")
        << QByteArray("DIR/fragments_config:1: warning: \"B_2\" stands before [disable_fragment], so it is read "
                      "as a rule and disables nothing; put it after a line [disable_fragment]\n"
                      "0 errors, 1 warning\n")
        << 0;
}

// Compares the report before the status, so a failure shows the differing text first. The wording
// of the findings is pinned here; the other tests look mostly at the stop phrase or the status.
void TestCheck::mistakes() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, configuration);
    QFETCH(QByteArray, report);
    QFETCH(int, status);

    CorpusBuilder fixture(greek, czech, configuration);
    // Starts at a value that no row expects, so a status that was never set cannot pass for a real
    // one.
    int actualStatus = -1;
    const QByteArray actual = checkOutput(fixture, actualStatus);
    // With DUMP_CHECK set to a file name, each row's real report is written there under the row's
    // name, which helps when many expected texts change at once. It comes before the comparisons
    // because a failed QCOMPARE leaves the function. The file is appended to, so reports of
    // earlier runs stay in it.
    if (qEnvironmentVariableIsSet("DUMP_CHECK")) {
        QFile dump(QString::fromLocal8Bit(qgetenv("DUMP_CHECK")));
        dump.open(QIODevice::Append);
        dump.write(QByteArray(QTest::currentDataTag()) + "\n" + actual + "====\n");
    }
    QCOMPARE(actual, report);
    QCOMPARE(actualStatus, status);
}

void TestCheck::stopsExactlyWhenLoadingStops() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, configuration);

    CorpusBuilder fixture(greek, czech, configuration);
    int status = -1;
    const QByteArray report = checkOutput(fixture, status);
    // Loads the same files with the program's own loader, whose result holds a stop when loading
    // could not finish.
    const bool loaded = !loadCorpus(fixture.inDirectory()).stop;
    // The checker says the program stops exactly when loading does, and only with an error.
    QCOMPARE(report.contains(StopPhrase), !loaded);
    // Only this direction holds: a stop requires status 1, but status 1 does not mean a stop. Text
    // that is not UTF-8, for example, is an error and loads nevertheless.
    if (!loaded)
        QCOMPARE(status, 1);
}

// The same comparison on many corpora with random edits, several of them at once: the
// checker's reading must follow the loader's wherever an edit leads it.
void TestCheck::stopsAsLoadingStopsOnEditedCorpora() {
    // No file, a valid file with a rule and a disabled fragment, and one whose name B77a stops
    // loading whatever the texts contain.
    const QByteArray configurations[] = {QByteArray(),
                                         "[unification]\n1 selis sela\n[disable_fragment]\nB_2\n",
                                         "[disable_fragment]\nB_2\nB77a\n"};
    // The fixed seed gives the same 300 corpora on each run, so the round number of a failure is
    // enough to find it again. Adding, removing or reordering a draw from the generator changes
    // the corpora that follow.
    std::mt19937 random(20261215);
    for (int round = 0; round < 300; ++round) {
        // About three texts in four are edited and one stays clean, so there are also rounds where
        // only one text, or neither, has a mistake.
        const QByteArray greek = random() % 4 ? mutated(Greek, random) : Greek;
        const QByteArray czech = random() % 4 ? mutated(Czech, random) : Czech;
        const QByteArray& configuration = configurations[random() % std::size(configurations)];
        // The builder is a temporary that is gone after this statement, while the source is used
        // twice below. The source must therefore hold its texts without the builder.
        const CorpusSource source = CorpusBuilder(greek, czech, configuration).inMemory();
        std::ostringstream out;
        const int status = checkCorpus(source, out);
        const QByteArray report = QByteArray::fromStdString(out.str());
        const bool loaded = !loadCorpus(source).stop;
        // Fails when phrase and load disagree: equal values mean a stop foretold for a load that
        // finished (true, true) or a stop left out (false, false). The message prints both texts,
        // the configuration and the report, since a random corpus has no row name to look it up
        // by.
        if (report.contains(StopPhrase) == loaded || (!loaded && status != 1))
            QFAIL(qPrintable(
                QStringLiteral("round %1, loaded %2\n--- Bgr\n%3--- Bcz\n%4--- config\n%5--- report\n%6")
                    .arg(round)
                    .arg(loaded)
                    .arg(QString::fromUtf8(greek), QString::fromUtf8(czech), QString::fromUtf8(configuration),
                         QString::fromUtf8(report))));
    }
}

// Takes the checker's verdict first and then holds the real program to it, sorting the rows into
// three outcomes: no stop, a stop in the configuration file and a stop in a text.
void TestCheck::graphKeepsItsStops() {
    QFETCH(QByteArray, greek);
    QFETCH(QByteArray, czech);
    QFETCH(QByteArray, configuration);

    CorpusBuilder fixture(greek, czech, configuration);
    int status = -1;
    const bool stops = checkOutput(fixture, status).contains(StopPhrase);
    // The fixture's directory serves as both working directory and corpus directory, so the
    // program finds the same texts and fragments_config that the checker has just read.
    const ProcessResult result = runProgram({QStringLiteral("--graph")}, fixture.path(), fixture.path());
    QVERIFY(!result.timedOut);
    QCOMPARE(result.out, QByteArray());
    // A configuration file alone does not prove that it caused the stop: the row on the order of
    // findings has a valid one and stops at the Czech key rhoe. A crash is what marks a stop in a
    // text.
    const bool configurationStop = stops && !configuration.isNull() && !result.crashed;
    // Covers clean rows, rows with warnings and also rows with errors that only lose text; --graph
    // must finish normally on them.
    if (!stops) {
        QVERIFY2(!result.crashed && result.exitCode == 0, result.err.constData());
        QVERIFY(!result.err.contains("ASSERTION"));
    } else if (configurationStop) {
        // A malformed configuration file: the report line and status 1, as before.
        QCOMPARE(result.exitCode, 1);
        // The expected start ends at the colon after the file name, so the assertion may move to
        // another place in that file without breaking the test.
        QVERIFY2(result.err.startsWith("ASSERTION prefixIs(l,\"B_\") VIOLATED IN corpus/Fragment.cpp:"),
                 result.err.constData());
        // Exactly one line feed means the report line stands alone, without the runtime's abort
        // message after it.
        QCOMPARE(result.err.count('\n'), 1);
    } else {
        // A malformed text: the report line and the C runtime's abort, not the window's exit.
        QVERIFY(result.crashed);
        // Only the first word is compared, because the violated condition differs from row to row.
        // The ending checked next is the wording of glibc's assert.
        QVERIFY2(result.err.startsWith("ASSERTION "), result.err.constData());
        QVERIFY2(result.err.endsWith("Assertion `false' failed.\n"), result.err.constData());
    }
}

void TestCheck::builtInCorporaCheckClean_data() {
    QTest::addColumn<bool>("firstAuthor");
    QTest::newRow("Dorvanteus") << true;
    QTest::newRow("Velmirodan") << false;
}

// Checks the same source twice, first without a configuration file and then with the documented
// example beside it, so an example that no longer fits its corpus fails here.
void TestCheck::builtInCorporaCheckClean() {
    QFETCH(bool, firstAuthor);
    QTemporaryDir workingDirectory;
    const CorpusSource source = CorpusSource::files(firstAuthor, QString(), workingDirectory.path());
    std::ostringstream out;
    QCOMPARE(checkCorpus(source, out), 0);
    QCOMPARE(out.str(), std::string("0 errors, 0 warnings\n"));
    // And with the example configuration files of the documentation.
    const QString example =
        testDataPath(firstAuthor ? QStringLiteral("../../docs/fragments_config.example")
                                 : QStringLiteral("../../docs/velmirodan_fragments_config.example"));
    // The file must carry the name that the program looks for, which differs between the two
    // corpora. QFile::copy does not overwrite, which is no hindrance in a fresh directory.
    QVERIFY(QFile::copy(example, workingDirectory.filePath(firstAuthor ? QStringLiteral("fragments_config")
                                                                       : QStringLiteral("velmirodan_fragments_config"))));
    // Proves that the copied file is seen. Without this, a wrong file name would let the second
    // check pass on the corpus alone. It also requires the source to look for the file when asked,
    // since the source was created before the copy.
    QVERIFY(!source.configuration().missing);
    std::ostringstream configured;
    QCOMPARE(checkCorpus(source, configured), 0);
    QCOMPARE(configured.str(), std::string("0 errors, 0 warnings\n"));
}

// Loads the same corpus with and without the mark and expects equal results, then expects the
// checker to find nothing to report about the mark.
void TestCheck::byteOrderMarkIsSkipped() {
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray configuration = "[unification]\n1 selis vorta\n[disable_fragment]\nB_2\n";
    CorpusBuilder plain(Greek, Czech, configuration);
    // Each of the three files gets the mark, as each has a first line that matters: a header in
    // the texts and [unification] in the configuration.
    CorpusBuilder marked(mark + Greek, mark + Czech, mark + configuration);
    Corpus expected;
    QVERIFY(plain.load(expected));
    Corpus corpus;
    QVERIFY(marked.load(corpus));
    // A mark left on the first line would hide the header of B_1. The size is 3 although B_2 is
    // disabled: disabling records the fragment in the disabled list and does not remove it from
    // the corpus.
    QCOMPARE(corpus.greek.size(), std::size_t(3));
    QCOMPARE(corpus.czech.size(), std::size_t(3));
    // The configuration has a rule and a disabled name so that these comparisons have content;
    // with an empty configuration they would hold even if the file were ignored.
    QCOMPARE(corpus.disabled, expected.disabled);
    QCOMPARE(corpus.keyIndex.unification, expected.keyIndex.unification);
    QCOMPARE(corpus.keyIndex.keys.size(), expected.keyIndex.keys.size());
    int status = -1;
    QCOMPARE(checkOutput(marked, status), QByteArray("0 errors, 0 warnings\n"));
}

// The command line runs the checker without a display: standard output, the status and
// nothing on standard error.
void TestCheck::checkAsAProcess() {
    // An empty working directory keeps a configuration file from the place where the tests are
    // started out of the result.
    QTemporaryDir workingDirectory;
    for (const QStringList& arguments : {QStringList{"--check"}, QStringList{"--velmirodan", "--check"}}) {
        const ProcessResult result = runProgram(arguments, workingDirectory.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("0 errors, 0 warnings\n"));
        QCOMPARE(result.err, QByteArray());
    }
    CorpusBuilder fixture(Greek, replaced(Czech, "plyne{rheo}", "plyne{rhoe}"));
    int status = -1;
    // The expected text comes from the checker run in-process, so this test covers only what the
    // command line adds: output channel, exit status and quiet standard error.
    const QByteArray expected = checkOutput(fixture, status);
    const ProcessResult result = runProgram({QStringLiteral("--check")}, fixture.path(), fixture.path());
    // --check must end normally on a corpus whose mistake makes --graph abort.
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(QByteArray(result.out).replace(QFile::encodeName(fixture.path()), "DIR"), expected);
    QCOMPARE(result.err, QByteArray());
}

// The out column is what standard output must hold. Only --check reports there; the other modes
// leave it empty and use standard error alone.
void TestCheck::corpusDirectoryThatIsNoDirectory_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("--graph") << QStringList{"--graph"} << QByteArray();
    QTest::newRow("--velmirodan --graph") << QStringList{"--velmirodan", "--graph"} << QByteArray();
    QTest::newRow("--search") << QStringList{"--search", "vortos"} << QByteArray();
    // The file name is relative, so an export that went ahead would leave graph.out in the
    // temporary working directory, where the test looks for it at the end.
    QTest::newRow("--export-graph") << QStringList{"--export-graph", "graph.out"} << QByteArray();
    QTest::newRow("--check")
        << QStringList{"--check"}
        << QByteArray(
               "MISSING: error: SKARNAVOLI_CORPUS_DIR names no directory, so no text can be read; set it "
               "to the directory that holds Bgr and Bcz\n1 error, 0 warnings\n");
}

void TestCheck::corpusDirectoryThatIsNoDirectory() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QTemporaryDir workingDirectory;
    // A file and a path that does not exist are both no directory.
    const QString file = workingDirectory.filePath(QStringLiteral("a-file"));
    // The file holds a plausible header, so the refusal must come from its being a file and not
    // from unreadable content.
    writeFileBytes(file, "---Frag: B_1\n");
    for (const QString& path : {file, workingDirectory.filePath(QStringLiteral("missing"))}) {
        const ProcessResult result = runProgram(arguments, workingDirectory.path(), path);
        QVERIFY(!result.crashed && !result.timedOut);
        QCOMPARE(result.exitCode, 1);
        // The whole of standard error is compared, so the modes must give this one line and
        // nothing else, for the file as for the path that does not exist.
        QCOMPARE(result.err, "SKARNAVOLI_CORPUS_DIR is not a directory: " + QFile::encodeName(path) + "\n");
        QCOMPARE(QByteArray(result.out).replace(QFile::encodeName(path), "MISSING"), out);
    }
    // A refused corpus directory must end the program before --export-graph creates its output
    // file.
    QVERIFY(!QFile::exists(workingDirectory.filePath(QStringLiteral("graph.out"))));
}

// Sets up a QCoreApplication instead of a GUI application, so the tests run without a display. The
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
