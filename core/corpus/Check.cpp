// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Check.h"

#include "CorpusReader.h"
#include "CorpusSource.h"
#include "Fragment.h"

#include <QUtf8StringView>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// What a finding says when loading ends the process there.
const char ProgramStops[] = "the program stops here";
// How many names of fragments a reader never sees a finding lists.
const std::size_t ListedNames = 5;

// ---------------------------------------------------------------------------------------
// Words for messages

// s with control characters and bytes that are not UTF-8 escaped, so that a finding is one
// line of readable text.
std::string escaped(std::string_view s) {
    // Scans byte by byte, copying plain ASCII, writing CR and tab as \r and \t, and keeping whole
    // multi-byte characters. Backslashes and quotes already in s are copied as they stand, so the
    // result is for reading, not for turning back into bytes.
    std::string out;
    // Writes the high half of the byte first, so 0x1B becomes \x1B. The parameter is unsigned so
    // that the shift gives an index from 0 to 15 for bytes above 0x7F too.
    const auto escape = [&out](unsigned char byte) {
        static const char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    };
    std::size_t n = 0;
    while (n < s.size()) {
        // Without the cast, where char is signed, bytes from 0x80 up would be negative and pass
        // the control character test below.
        const unsigned char byte = static_cast<unsigned char>(s[n]);
        if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            // The longest well-formed sequence starting here, or one escaped byte.
            std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            // Cut to what is left of s, so the check never reads past its end. A lead byte 0xCF
            // standing last gets length 1 instead of 2 and is escaped.
            length = std::min(length, s.size() - n);
            if (QUtf8StringView(s.data() + n, static_cast<qsizetype>(length)).isValidUtf8() && length > 1) {
                out.append(s.data() + n, length);
                // The whole character is consumed here, and the continue skips the single step at
                // the end of the loop.
                n += length;
                continue;
            }
            // Only this one byte is given up; scanning resumes at the next, so a good character
            // after a broken one still shows. The bytes CF 61 come out as \xCFa.
            escape(byte);
        }
        ++n;
    }
    return out;
}

std::string inQuotes(std::string_view s) {
    return "\"" + escaped(s) + "\"";
}

// The empty string counts as well formed, so an empty note or word is not reported as lost.
bool isWellFormedUtf8(std::string_view s) {
    return QUtf8StringView(s.data(), static_cast<qsizetype>(s.size())).isValidUtf8();
}

// Only a count of exactly one takes the singular: "1 line", but "0 lines".
std::string counted(std::size_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// "B_3, B_4" or "B_3, B_4, ... and 7 more".
std::string listedNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t n = 0; n < names.size() && n < ListedNames; ++n)
        out += (n ? ", " : "") + escaped(names[n]);
    // With 12 names the first five are written out and this adds " and 7 more"; with exactly five
    // nothing is added.
    if (names.size() > ListedNames)
        out += " and " + std::to_string(names.size() - ListedNames) + " more";
    return out;
}

// True for the empty string too. CR is among the blanks, so the empty lines of a file with CR LF
// ends count as blank.
bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Counts line feeds, plus one for a last line without a feed: "a\nb" and "a\nb\n" are both 2
// lines, and the empty string is 0.
std::size_t lineCount(std::string_view s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) + (!s.empty() && s.back() != '\n');
}

// ---------------------------------------------------------------------------------------
// The checker

using Section = TextSection;

const char* sectionName(Section section) {
    switch (section) {
    case Section::Prelude:
        return "the prelude";
    case Section::Lines:
        return "the lines section";
    case Section::References:
        return "the references section";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a new section.
    return "";
}

// What the checker tells when the text ends inside a block, by where.
const char* missingParts(BlockCut where) {
    // Each text completes the sentence begun in blockCut, "the text ends inside this block, ", and
    // names the markers still to be added, in the order the block needs them.
    switch (where) {
    case BlockCut::AfterHeader:
        return "right after its header. Add its note, ---lines:, ---refs: and ---";
    case BlockCut::AfterNote:
        return "after its note. Add ---lines:, ---refs: and ---";
    case BlockCut::AtPrelude:
        return "in its prelude. Add ---lines:, ---refs: and ---";
    case BlockCut::InPrelude:
        return "in its prelude, before ---lines:. Add ---lines:, ---refs: and ---";
    case BlockCut::AfterLinesMarker:
        return "after ---lines:. Add ---refs: and ---";
    case BlockCut::InLines:
        return "before its ---refs: line. Add ---refs: and ---";
    case BlockCut::AfterRefsMarker:
    case BlockCut::InReferences:
        return "before its --- line. Add ---";
    }
    return "";
}

// A fragment header the reader met, where it stands.
struct HeaderPlace {
    std::string name;
    // Counted from 1; 0 means that no header is recorded, which is what the tests of
    // endedByHeader.line rely on.
    int line = 0;
};

using SourceFile = CorpusSource::File;

// Reads the configuration file and both texts through the reader, as loading does, but reads on
// where loading stops, and tells what it finds.
class Checker final : public CorpusTextVisitor, public ConfigurationVisitor {
public:
    // A Checker serves a single run: its findings, keys and names are gathered over all the files
    // and are not cleared between them.
    explicit Checker(bool firstAuthor) : firstAuthor(firstAuthor) {}
    // Reads the files of source.
    std::vector<Finding> run(const CorpusSource& source);

    // Both readers.
    void longLine(int line, std::size_t length, bool hasFeed) override;

    // The configuration file.
    bool rule(std::string_view line, std::string_view written, std::string_view unified,
              int lineNumber) override;
    bool disabledName(std::string_view name, int line) override;
    bool notAName(std::string_view found, bool unificationHeader, int line) override;

    // A text.
    bool header(std::string_view name, int line) override;
    bool note(std::string_view note, int line) override;
    bool noteMissing(std::string_view found, int line) override;
    bool sectionStarts(TextSection which) override;
    bool textLine(TextSection which, const NumberedLine& line) override;
    bool sectionEnds(TextSection which) override;
    bool linesMarkerMissing(MissingLinesMarker what, std::string_view found, int line) override;
    bool blockCut(BlockCut where) override;
    // A block closed by its own --- line needs no finding. Like the other callbacks with a result,
    // this one returns true, so that reading goes on whatever was reported.
    bool blockEnds() override { return true; }
    bool headerEndsBlock(std::string_view name, int line) override;
    bool strayLine(std::string_view found, int line, std::string_view rest) override;

private:
    void add(const std::string& file, int line, Severity severity, std::string message) {
        findings.push_back(Finding{file, line, severity, std::move(message)});
    }

    void checkConfiguration(const SourceFile& file);
    void checkConfigurationRule(const std::string& file, int line, std::string_view l,
                                std::string_view written, std::string_view unified);
    void checkVariant(const SourceFile& file, bool czech);
    void checkChunk(const MarkupChunk& chunk, int line, std::vector<std::string>& lostWords);
    void checkBrackets(std::string_view text, int line);
    void endSection();
    // The header that ended the block before, as its end marker, when the next block begins at
    // once or the text ends: the block it heads is lost.
    void reportHeaderAsEnd();
    void checkLineEnds(const SourceFile& file);
    void compareVariants();
    void checkConfigurationNames();

    // The short name of a text for use in advice. Findings themselves carry the shown name that
    // the source gives, which is kept in shownFiles.
    std::string variantFile(bool czech) const {
        return (firstAuthor ? std::string() : std::string("velmirodan_")) + (czech ? "Bcz" : "Bgr");
    }
    std::string fragmentLabel() const { return fragmentName + ": "; }
    // Where loading ends the process; past the line where the reader stopped quietly it is
    // never reached, but would be once that line is mended.
    std::string stopPhrase() const {
        // Depends on reaching at the moment of the call, so it must be asked while the faulty line
        // is being handled, not later.
        return reaching ? ProgramStops : "the program would stop here if the reader got this far";
    }

    bool firstAuthor;
    std::vector<Finding> findings;
    // The file being read, as findings name it.
    std::string file;

    // From the configuration file.
    std::map<std::string, std::string> unification;
    std::map<std::string, int> ruleLines; // written key -> line of its last rule
    // A list rather than a map, so a name disabled twice is checked, and if need be reported, at
    // both of its lines.
    std::vector<std::pair<std::string, int>> disabledNames;
    std::string configurationFile;

    // Reading one variant.
    bool czech = false;
    // False after the reader has stopped quietly: keys met after that are never registered.
    bool reaching = true;
    HeaderPlace endedByHeader; // a header that ended the previous block as its terminator
    // Already escaped, for use in messages only; the raw name is what the name sets hold.
    std::string fragmentName;
    int headerLine = 0;
    Section section = Section::Prelude;
    // Limits the warnings about misplaced markers to one for a block. It is reset by the next
    // header, not by the next section.
    bool sectionHeaderReported = false;
    std::vector<int> openBrackets; // lines of the open "[" of the section

    // Across both variants.
    std::unordered_set<std::string> registeredKeys;    // unified keys the Greek reading registers
    // Kept apart from registeredKeys so that a Czech key can be told to be missing from the Greek
    // text altogether or only from the part that loading reaches.
    std::unordered_set<std::string> greekKeys;         // every unified key of the Greek text
    std::unordered_set<std::string> writtenKeys;       // every key as written, in both texts
    std::map<std::string, HeaderPlace> firstBlocks[2]; // per variant: name -> first header
    // Like the other pairs here, indexed by the variant flag: 0 is the Greek text, 1 the Czech.
    // Names in it count as present in the text, so one mistake is not reported again as a missing
    // fragment.
    std::set<std::string> lostNames[2];                // swallowed or never read
    bool variantMissing[2] = {false, false};
    std::string shownFiles[2];
};

std::vector<Finding> Checker::run(const CorpusSource& source) {
    const SourceFile configuration = source.configuration();
    const std::string notFound = source.missingTextDirectory();
    // Set even when the file is missing, since the sorting below compares each finding's file with
    // it.
    configurationFile = configuration.shown;
    if (!configuration.missing)
        checkConfiguration(configuration);

    // A wrong directory gives one error in place of two missing files, and the reading and
    // comparing of the texts is left out.
    if (!notFound.empty()) {
        add(notFound, 0, Severity::Error,
            "SKARNAVOLI_CORPUS_DIR names no directory, so no text can be read; set it to the directory "
            "that holds " +
                variantFile(false) + " and " + variantFile(true));
    } else {
        // The Greek text has to come first: it fills registeredKeys, against which each key of the
        // Czech text is tested.
        for (const bool variant : {false, true}) {
            const SourceFile text = source.text(variant);
            // Recorded for compareVariants, which would otherwise report each fragment of the one
            // text as absent from the other.
            variantMissing[variant] = text.missing;
            shownFiles[variant] = text.shown;
            if (text.missing)
                add(text.shown, 0, Severity::Warning,
                    "file missing; it reads as empty (the corpus directory should hold " +
                        variantFile(false) + " and " + variantFile(true) + ")");
            else
                checkVariant(text, variant);
        }
        // Needs both texts read to their ends, because a name can be found as a lost one anywhere
        // in them.
        compareVariants();
    }
    // Without texts every rule and name would name nothing.
    if (!configuration.missing && notFound.empty())
        checkConfigurationNames();

    // Causes before their effects: loading reads the configuration file, then the Greek text
    // (which defines the keys), then the Czech text, so a mistake in an earlier file can show
    // up again in a later one. Within a file, by line; findings of one line keep the order
    // they were found in.
    const auto fileRank = [this](const Finding& finding) {
        if (finding.file == configurationFile)
            return 0;
        // Whatever is neither the configuration file nor the Czech text ranks in the middle: the
        // Greek text, or the directory that was not found.
        return finding.file == shownFiles[true] ? 2 : 1;
    };
    // The sort must be stable, as findings with the same file and line compare equal and std::sort
    // could swap them.
    std::stable_sort(findings.begin(), findings.end(), [&fileRank](const Finding& a, const Finding& b) {
        const int rankA = fileRank(a);
        const int rankB = fileRank(b);
        return rankA != rankB ? rankA < rankB : a.line < b.line;
    });
    return findings;
}

// The configuration file, read as loading reads it.
void Checker::checkConfiguration(const SourceFile& source) {
    // Set before reading, because the callbacks are told only line numbers and take the file's
    // name from here.
    file = source.shown;
    checkLineEnds(source);
    readConfiguration(source.text.bytes, *this);
}

bool Checker::rule(std::string_view l, std::string_view written, std::string_view unified, int line) {
    checkConfigurationRule(file, line, l, written, unified);
    // Entered also when the check above gave a warning. A later rule for the same written key
    // replaces the earlier one.
    unification[std::string(written)] = std::string(unified);
    return true;
}

bool Checker::disabledName(std::string_view name, int line) {
    disabledNames.emplace_back(name, line);
    return true;
}

bool Checker::notAName(std::string_view l, bool unificationHeader, int line) {
    // The reader hands both cases to this callback: a rules header that comes too late, and a line
    // that is no fragment name. Both are errors, since loading ends at either.
    if (unificationHeader)
        add(file, line, Severity::Error,
            "[unification] stands after [disable_fragment]; " + std::string(ProgramStops) +
                " and reads no text. Move the rules and their header before [disable_fragment]");
    else
        add(file, line, Severity::Error,
            inQuotes(l) + " under [disable_fragment] is not a fragment name (names begin with B_); " +
                ProgramStops +
                " and reads no text. Write the name as the text does, e.g. B_12, or begin "
                "the line with # to make it a comment");
    return true;
}

void Checker::checkConfigurationRule(const std::string& shown, int line, std::string_view l,
                                     std::string_view written, std::string_view unified) {
    // This test and the next return early, so such a line is neither reported a second time for a
    // missing field nor remembered as a rule that no text uses.
    if (prefixIs(l, "[")) {
        add(shown, line, Severity::Warning,
            "unknown section header " + inQuotes(l) +
                ", read as a rule that changes nothing; the headers are [unification] and "
                "[disable_fragment]");
        return;
    }
    if (prefixIs(l, "B_")) {
        add(shown, line, Severity::Warning,
            inQuotes(l) + " stands before [disable_fragment], so it is read as a rule and disables nothing; "
                          "put it after a line [disable_fragment]");
        return;
    }
    if (written.empty() || unified.empty()) {
        add(shown, line, Severity::Warning,
            "rule " + inQuotes(l) +
                " has a missing field; a rule is a number, the key as written and the key it becomes, "
                "separated by single spaces (e.g. 1 selis sela)");
        return;
    }
    // Only rules with both fields get here. For a key with several rules the last line is kept,
    // matching the rule that takes effect in unification.
    ruleLines[std::string(written)] = line;
}

void Checker::checkLineEnds(const SourceFile& source) {
    const std::string_view content = source.text.bytes;
    const std::size_t at = content.find('\r');
    // A CR as the very last byte has nothing after it, so the size is tested before the next byte
    // is read.
    if (at == std::string_view::npos || at + 1 >= content.size() || content[at + 1] != '\n')
        return;
    // The line feeds before the CR, plus one. In "a\nb\r\n" one feed stands before the CR, so the
    // line is 2.
    const int line = static_cast<int>(std::count(content.begin(),
                                                 content.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
                     1;
    add(source.shown, line, Severity::Warning,
        "CR LF line ends; the CR stays part of every line, so keys and fragment names at a line's end do "
        "not match. Save the file with LF line ends");
}

// One text, read as loading reads it.
void Checker::checkVariant(const SourceFile& source, bool isCzech) {
    checkLineEnds(source);
    file = source.shown;
    czech = isCzech;
    // What belongs to one text is reset here; the sets of keys and names are kept, as the second
    // text is compared with the first through them.
    reaching = true;
    endedByHeader = HeaderPlace();
    readCorpusText(source.text.bytes, *this);
    // When the text ends right after a header that closed a block, no further callback comes to
    // report that header, so it is done here.
    reportHeaderAsEnd();
}

void Checker::longLine(int line, std::size_t length, bool hasFeed) {
    // A read takes the line feed too, so a line of exactly that length leaves its line feed to
    // a read of its own: an empty line.
    const std::size_t bytes = length + (hasFeed ? 1 : 0);
    // The count of lines below is a division rounded up. If piece were 100, a line of 100 bytes
    // with its feed would make 101 bytes, and (101 + 99) / 100 gives 2 lines.
    const std::size_t piece = LineReader::ReadLimit - 1;
    add(file, line, Severity::Warning,
        "a line of " + std::to_string(length) + " bytes; the reader takes at most " + std::to_string(piece) +
            " bytes at a time, so it is read as " + std::to_string((bytes + piece - 1) / piece) +
            " lines. Break it into shorter lines");
}

// Does nothing unless a header is pending. The message names the block that header ended, so this
// must run before fragmentName changes.
void Checker::reportHeaderAsEnd() {
    if (endedByHeader.line <= 0)
        return;
    // The name does stand in the file, so neither the other text's fragment nor a configuration
    // entry of this name should be reported as unmatched.
    lostNames[czech].insert(endedByHeader.name);
    add(file, endedByHeader.line, Severity::Error,
        fragmentName + " has no --- line, so this header ends it and " + escaped(endedByHeader.name) +
            " is lost. Put a line --- before this header");
    // Cleared so that the same header is not reported again at the next header or at the end of
    // the text.
    endedByHeader = HeaderPlace();
}

// Where a header is expected and none stands, reading ends: everything after is never read.
bool Checker::strayLine(std::string_view l, int line, std::string_view rest) {
    std::vector<std::string> names;
    for (const std::string_view name : fragmentNamesIn(rest))
        names.emplace_back(name);
    // The names in the unread rest are kept as lost, so that compareVariants and
    // checkConfigurationNames do not report each of them again.
    lostNames[czech].insert(names.begin(), names.end());
    // Gives, for three lines, " and the 3 lines after it are never read (fragments B_3, B_4)"; the
    // bracket is left out when the rest holds no fragment names, and zero lines give an empty
    // text.
    const auto unseenLines = [&names](std::size_t count, const char* after) {
        if (count == 0)
            return std::string();
        return " and the " + counted(count, "line", "lines") + " after " + after +
               (count == 1 ? " is" : " are") + " never read" +
               (names.empty() ? std::string() : " (fragments " + listedNames(names) + ")");
    };
    const std::size_t unseen = lineCount(rest);
    // From here on keys of the Greek text go into greekKeys but no longer into registeredKeys, and
    // stopPhrase speaks of what would happen.
    reaching = false;
    if (endedByHeader.line > 0) {
        // The header before this line served as the previous block's terminator.
        lostNames[czech].insert(endedByHeader.name);
        // One finding covers both the lost header and the stop. The stray line itself is unread as
        // well, hence unseen + 1, counted from the header.
        add(file, endedByHeader.line, Severity::Error,
            fragmentName + " has no --- line, so this header ends it and " + escaped(endedByHeader.name) +
                " is lost; reading stops at the next line" + unseenLines(unseen + 1, "this one") +
                ". Put a line --- before this header");
        endedByHeader = HeaderPlace();
        return true;
    }
    // Both must be blank: an empty line with a block somewhere after it hides that block and is
    // reported below.
    if (isBlank(l) && isBlank(rest))
        return true; // blank lines at the end lose nothing
    add(file, line, Severity::Error,
        (l.empty() ? std::string("an empty line") : inQuotes(l)) +
            " stands where a fragment header (---Frag: NAME) must; reading stops here" +
            unseenLines(unseen, "it") + ". Begin a block here or remove the line");
    return true;
}

bool Checker::header(std::string_view headerName, int line) {
    // Must come first: the report names the block before, and fragmentName is overwritten just
    // below.
    reportHeaderAsEnd();
    headerLine = line;
    const std::string name(headerName);
    fragmentName = escaped(name);
    auto& blocks = firstBlocks[czech];
    const auto known = blocks.find(name);
    // The first header stays in the map, so a third block of the same name is also referred to the
    // first one's line. Names are compared as written, not escaped.
    if (known != blocks.end())
        add(file, headerLine, Severity::Warning,
            fragmentName + " is already a fragment of this text (line " + std::to_string(known->second.line) +
                "); only the first is used. Rename or remove this one");
    else
        blocks.emplace(name, HeaderPlace{name, headerLine});
    if (!prefixIs(name, "B_"))
        add(file, headerLine, Severity::Warning,
            "fragment name " + inQuotes(name) +
                " does not begin with B_; the reader and the configuration file expect names like B_12");
    sectionHeaderReported = false;
    // A block that is cut before any section starts must not inherit open brackets from the block
    // before.
    openBrackets.clear();
    return true;
}

bool Checker::blockCut(BlockCut where) {
    // Reports the brackets still open in the section that was cut. The warning after it points to
    // the block's header, not to the end of the text.
    endSection();
    add(file, headerLine, Severity::Warning,
        fragmentName + ": the text ends inside this block, " + missingParts(where));
    return true;
}

bool Checker::noteMissing(std::string_view l, int line) {
    // An error where blockCut gives a warning, because loading ends the process at this line.
    add(file, line, Severity::Error,
        fragmentLabel() + "the header must be followed by a note line (Note: TEXT), not " + inQuotes(l) +
            "; " + stopPhrase() + ". Add a line \"Note: \" (the note may be empty)");
    return true;
}

bool Checker::note(std::string_view note, int line) {
    // Only the encoding is checked here; an empty note passes.
    if (!isWellFormedUtf8(note))
        add(file, line, Severity::Error,
            fragmentLabel() + "the note " + inQuotes(note) +
                " is not UTF-8, so it is lost (shown empty); save the file as UTF-8");
    return true;
}

bool Checker::linesMarkerMissing(MissingLinesMarker what, std::string_view l, int line) {
    // The three cases differ only in wording and advice; each is an error with the same
    // consequence for loading.
    switch (what) {
    case MissingLinesMarker::NextHeader:
        add(file, line, Severity::Error,
            fragmentLabel() + "the block has no ---lines: line before the next header; " + stopPhrase() +
                ". Complete it with ---lines:, ---refs: and ---");
        break;
    case MissingLinesMarker::OtherMarker:
        add(file, line, Severity::Error,
            fragmentLabel() + inQuotes(l) + " stands where ---lines: must; " + stopPhrase() +
                ". Write ---lines:");
        break;
    case MissingLinesMarker::Text:
        add(file, line, Severity::Error,
            fragmentLabel() + "the line ---lines: is missing before " + inQuotes(l) + "; " + stopPhrase() +
                ". Add a line ---lines: above it");
        break;
    }
    return true;
}

bool Checker::sectionStarts(TextSection which) {
    // Later messages name the section from this field, so it must be set before the section's
    // lines arrive.
    section = which;
    openBrackets.clear();
    return true;
}

bool Checker::sectionEnds(TextSection) {
    // The section is not taken from the argument, as sectionStarts has already stored it.
    endSection();
    return true;
}

bool Checker::headerEndsBlock(std::string_view name, int line) {
    // Unless another header follows at once, the line after it stops the reader (strayLine
    // reports both).
    endedByHeader = HeaderPlace{std::string(name), line};
    return true;
}

void Checker::endSection() {
    // One warning for each bracket left open, at the line where it was opened, which may be well
    // before the end of the section.
    for (const int line : openBrackets)
        add(file, line, Severity::Warning,
            fragmentLabel() + "\"[\" has no closing \"]\" in " + sectionName(section) +
                ", so everything after it shows as commentary. Add the \"]\"");
    openBrackets.clear();
}

// One line of a section, as loading hands it to parseLine.
bool Checker::textLine(TextSection, const NumberedLine& numbered) {
    const int line = numbered.line;
    if (numbered.shape == NumberedLine::Shape::Header) {
        const std::string swallowed(numbered.headerName);
        // The swallowed block is never announced through header, so its name is kept here to count
        // as lost rather than absent.
        lostNames[czech].insert(swallowed);
        const char* marker = section == Section::Prelude ? "---lines:" : "---refs:";
        add(file, line, Severity::Error,
            fragmentLabel() + "no " + marker + " line ends " + sectionName(section) +
                ", so this header is read as text of " + std::string(sectionName(section)) + " and " +
                escaped(swallowed) + " is lost. Add the missing " + marker + " line above");
        // Markers met later in this block are most likely a result of the same missing line, so
        // they give no warnings of their own.
        sectionHeaderReported = true;
    } else if (numbered.shape == NumberedLine::Shape::Marker && !sectionHeaderReported) {
        add(file, line, Severity::Warning,
            fragmentLabel() + inQuotes(numbered.piece) +
                " is not a section marker here and is read as text of " + sectionName(section) +
                "; the markers are ---prelude:, ---lines:, ---refs: and --- in this order");
        sectionHeaderReported = true;
    }
    const std::string_view text = numbered.text;
    // Gathered over the whole line by checkChunk, so that a line in a wrong encoding gives one
    // finding and not one for each word.
    std::vector<std::string> lostWords;
    MarkupChunks chunks(text, false);
    MarkupChunk chunk;
    while (chunks.next(chunk))
        checkChunk(chunk, line, lostWords);
    // Done on the whole line and not by chunk, because a bracket may open in one word and close in
    // another, or on a later line of the section.
    checkBrackets(text, line);
    if (!lostWords.empty()) {
        std::string list;
        for (const std::string& word : lostWords)
            list += (list.empty() ? "" : ", ") + inQuotes(word);
        add(file, line, Severity::Error,
            fragmentLabel() + "not UTF-8, so " +
                (lostWords.size() == 1 ? "this word is" : "these words are") +
                " lost (shown empty): " + list + "; save the file as UTF-8");
    }
    return true;
}

void Checker::checkBrackets(std::string_view text, int line) {
    // Going by bytes is enough: in UTF-8 the bytes of a longer character are all 0x80 or above, so
    // none can look like a bracket.
    for (const char c : text) {
        if (c == '[') {
            openBrackets.push_back(line);
        } else if (c == ']') {
            // A "]" closes the "[" opened last. In "[a] b]" the first one empties the stack and
            // the second finds nothing to close.
            if (!openBrackets.empty())
                openBrackets.pop_back();
            else
                add(file, line, Severity::Warning,
                    fragmentLabel() + "\"]\" without an opening \"[\" in " + sectionName(section) +
                        ". Add the \"[\"");
        }
    }
}

// One chunk of a line, as parseLine reads its markup.
void Checker::checkChunk(const MarkupChunk& markup, int line, std::vector<std::string>& lostWords) {
    const std::string_view chunk = markup.written;
    // Without key markup, the word as the markup leaves it is the chunk without its brackets
    // and bars.
    const std::string_view c = markup.markedUp;
    const std::string_view word = markup.markedUp;
    if (markup.keyed) {
        const std::string written(markup.key);
        if (!markup.braced)
            add(file, line, Severity::Warning,
                fragmentLabel() + "unbalanced braces in " + inQuotes(chunk) +
                    ", read as a word with the empty key; a key is written word{key}");
        // Stored before unification, since the configuration's rules are matched by the key as
        // written.
        writtenKeys.insert(written);
        const auto rule = unification.find(written);
        // One step only: the result is not looked up again. With rules from selis to sela and from
        // sela to another key, selis still becomes sela.
        const std::string key = rule == unification.end() ? written : rule->second;
        if (!czech) {
            // Recorded even after reading has stopped, unlike registeredKeys, which holds just the
            // keys that loading gets to define.
            greekKeys.insert(key);
            if (reaching)
                registeredKeys.insert(key);
        } else if (!registeredKeys.count(key)) {
            // The message gives the key as written, its unified form if that differs, and whether
            // the Greek text has it only after its stop. If the Greek file is missing, nothing is
            // registered and each key of the Czech text is reported.
            const std::string greek = variantFile(false);
            add(file, line, Severity::Error,
                fragmentLabel() + "key " + inQuotes(written) +
                    (key != written ? " (unified to " + inQuotes(key) + ")" : std::string()) +
                    " is not used in the Greek text (keys are defined by " + greek + ")" +
                    (greekKeys.count(key) ? "; " + greek + " uses it only where its reading has stopped"
                                          : std::string()) +
                    "; " + stopPhrase() + ". Use the key of the Greek word, or check its spelling");
        }
    } else if (c.find('{') != std::string_view::npos || c.find('}') != std::string_view::npos) {
        // The first opening and the last closing brace. Either may be missing, but equal counts in
        // the test below mean that both exist; "a}b{" has equal counts too and is sorted out by
        // the order of the two.
        const std::size_t open = c.find('{');
        const std::size_t close = c.rfind('}');
        if (suffixIs(c, "\r")) {
            // A CR line end, reported once for the file.
        } else if (std::count(c.begin(), c.end(), '{') == std::count(c.begin(), c.end(), '}') &&
                   open < close) {
            // Something follows the braces: the key markup must end the chunk.
            const std::string_view key = withoutTrailing(c.substr(open + 1, close - open - 1), '}');
            // Moves what follows the braces in front of them and puts the outer brackets and bars
            // back. For "[word{key}s|" the parts are "[", "word", "s", "{key}" and "|", which
            // gives "[words{key}|".
            const std::string mended =
                std::string(chunk.substr(0, chunk.size() - withoutLeading(chunk, '[').size())) +
                std::string(c.substr(0, open)) + std::string(c.substr(close + 1)) + "{" + std::string(key) +
                "}" + std::string(chunk.substr(withoutTrailing(chunk, '|').size()));
            add(file, line, Severity::Warning,
                fragmentLabel() + inQuotes(chunk) +
                    " is not read as a key, because the key must end the word; write " + inQuotes(mended));
        } else {
            add(file, line, Severity::Warning,
                fragmentLabel() + "unbalanced braces in " + inQuotes(chunk) +
                    ", so the markup shows as text; a key is written word{key}");
        }
    }
    // Tested for words with and without a key; textLine turns the collected words into one
    // finding.
    if (!isWellFormedUtf8(word))
        lostWords.emplace_back(word);
}

void Checker::compareVariants() {
    // A missing file has had its own warning, and comparing with it would list the whole other
    // text.
    if (variantMissing[0] || variantMissing[1])
        return;
    // Each text is held against the other in turn, so a fragment missing on either side is found
    // at the line where it does stand.
    for (const bool variant : {false, true}) {
        const std::string here = variantFile(variant);
        const std::string there = variantFile(!variant);
        for (const auto& [name, place] : firstBlocks[variant]) {
            // A name swallowed or unread in the other text is there, only lost, and has been
            // reported. The last two tests let "B_3" match "B_3" with a CR at its end, in either
            // direction.
            if (firstBlocks[!variant].count(name) || lostNames[!variant].count(name) ||
                (suffixIs(name, "\r") && firstBlocks[!variant].count(name.substr(0, name.size() - 1))) ||
                firstBlocks[!variant].count(name + "\r"))
                continue; // a CR line end, reported once for the file
            add(shownFiles[variant], place.line, Severity::Warning,
                escaped(name) + " is in " + here + " but not in " + there +
                    (variant ? "; the Greek text defines the fragments, so add it to " + there +
                                   " or remove it here"
                             : "; add its translation to " + there));
        }
    }
}

void Checker::checkConfigurationNames() {
    // All names that stand in either text, lost ones included, so that an entry is reported only
    // when no text has the name.
    std::set<std::string> names;
    for (const auto& blocks : firstBlocks)
        for (const auto& entry : blocks)
            names.insert(entry.first);
    for (const auto& lost : lostNames)
        names.insert(lost.begin(), lost.end());
    // The names are compared exactly, so a difference in case or a trailing CR makes an entry
    // count as unknown.
    for (const auto& [name, line] : disabledNames)
        if (!names.count(name))
            add(configurationFile, line, Severity::Warning,
                inQuotes(name) + " names no fragment of the texts, so it disables nothing; check the name");
    // A key used in just one of the texts is enough to make its rule count as used.
    for (const auto& [written, line] : ruleLines)
        if (!writtenKeys.count(written))
            add(configurationFile, line, Severity::Warning,
                "the rule for " + inQuotes(written) + " changes nothing: no text uses the key {" + written +
                    "}; check its spelling");
}

} // namespace

std::vector<Finding> collectFindings(const CorpusSource& source) {
    // A new Checker for each call, so nothing is carried over from one check to the next.
    return Checker(source.firstAuthor()).run(source);
}

std::string findingText(const Finding& finding) {
    return finding.file + (finding.line > 0 ? ":" + std::to_string(finding.line) : std::string()) + ": " +
           (finding.severity == Severity::Error ? "error: " : "warning: ") + finding.message;
}

std::string findingSummary(const std::vector<Finding>& findings) {
    // Only errors are counted; the rest of the list is taken as warnings. An empty list gives "0
    // errors, 0 warnings".
    const auto errors = static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; }));
    return counted(errors, "error", "errors") + ", " +
           counted(findings.size() - errors, "warning", "warnings");
}

bool hasErrors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

int checkCorpus(const CorpusSource& source, std::ostream& out) {
    const std::vector<Finding> findings = collectFindings(source);
    // The report is put together first and written in one go, then flushed; the summary line is
    // there even without findings.
    std::string text;
    for (const Finding& finding : findings)
        text += findingText(finding) + "\n";
    text += findingSummary(findings) + "\n";
    out << text << std::flush;
    // Meant as an exit status: warnings alone still give 0.
    return hasErrors(findings) ? 1 : 0;
}
