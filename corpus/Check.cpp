/*
 * Reads the fragment configuration and the Greek and Czech texts step by step as the loaders do,
 * and records each place where text would be lost, misread or stop the program as a Finding with
 * file, line and severity. Checker::run takes the configuration first, because its rules rename
 * the keys in the texts, then the Greek text, which registers the keys, then the Czech one, which
 * may only use them. Comparisons across the texts and the configuration follow, and the findings
 * are sorted by file and line. Loading itself is wrapped at the end, so that a violated check
 * gives a false result.
 */
#include "Check.h"

#include "Fragment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUtf8StringView>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

const std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// What a finding says when loading ends the process there.
const char ProgramStops[] = "the program stops here";
// How many names of fragments a reader never sees a finding lists.
const std::size_t ListedNames = 5;

// ---------------------------------------------------------------------------------------
// Words for messages

// s with control characters and bytes that are not UTF-8 escaped, so that a finding is one
// line of readable text.
std::string escaped(std::string_view s) {
    std::string out;
    const auto escape = [&out](unsigned char byte) {
        static const char digits[] = "0123456789ABCDEF";
        // Two hexadecimal digits, high half first: byte 0x1B becomes \x1B.
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    };
    std::size_t n = 0;
    while (n < s.size()) {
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
            // Keeps the test below inside s. A sequence cut off by the end of the text then fails
            // that test, and its bytes are escaped one by one.
            length = std::min(length, s.size() - n);
            if (QUtf8StringView(s.data() + n, static_cast<qsizetype>(length)).isValidUtf8() && length > 1) {
                out.append(s.data() + n, length);
                n += length;
                // n already stands behind the sequence, so the increment at the end of the loop
                // must be skipped.
                continue;
            }
            escape(byte);
        }
        ++n;
    }
    return out;
}

std::string inQuotes(std::string_view s) {
    return "\"" + escaped(s) + "\"";
}

bool isWellFormedUtf8(std::string_view s) {
    return QUtf8StringView(s.data(), static_cast<qsizetype>(s.size())).isValidUtf8();
}

// Only a count of one takes the singular; zero reads "0 errors".
std::string counted(std::size_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// "B_3, B_4" or "B_3, B_4, ... and 7 more".
std::string listedNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t n = 0; n < names.size() && n < ListedNames; ++n)
        out += (n ? ", " : "") + escaped(names[n]);
    // Twelve names show as the first five followed by " and 7 more".
    if (names.size() > ListedNames)
        out += " and " + std::to_string(names.size() - ListedNames) + " more";
    return out;
}

// CR counts as blank, so empty lines at the end of a file with CR LF line ends are still blank.
bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// ---------------------------------------------------------------------------------------
// Reading with line numbers

// A LineReader over a text that also knows where each delivered piece stands: its line in
// the file and whether it is only a piece of a longer line.
class NumberedReader final {
public:
    // text is a view into content, so content must outlive the reader. Positions count from the
    // start of text, which begins after a byte order mark if there is one.
    explicit NumberedReader(const std::string& content)
        : text(prefixIs(content, ByteOrderMark) ? std::string_view(content).substr(ByteOrderMark.size())
                                                : std::string_view(content)) {
        reader.openText(content);
    }

    // Reads the next piece into l; false once the input is exhausted (reading protocol of
    // the loaders: a line delivered as the last one still counts).
    bool read(std::string& l) {
        // LineReader delivers the piece; the rest of this method works out where in text that
        // piece stands. Both must cut lines alike, or the line numbers drift away from what is
        // read.
        reader.readLine(l);
        // Once text is used up the position stays put, so lineNumber() goes on naming the last
        // line.
        if (next < text.size()) {
            // The piece LineReader has just delivered, found the way it finds it.
            const std::size_t limit = std::min(text.size(), next + LineReader::ReadLimit - 1);
            const void* feed = std::memchr(text.data() + next, '\n', limit - next);
            const std::size_t end =
                feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1 : limit;
            // Takes over what the previous piece said about its line, so it must run before
            // lineGoesOn is computed anew. Only a piece that begins a line advances the line
            // number: if a read took 10 bytes, a line of 24 bytes and its line feed would arrive
            // as 10, 10 and 5 bytes under one number.
            continuesLine = lineGoesOn;
            if (!continuesLine) {
                lineBegin = next;
                ++line;
            }
            // A piece without a line feed at the very end of the text is the end of its line, not
            // a part with more to come.
            lineGoesOn = !feed && end < text.size();
            next = end;
        }
        return !reader.isExhausted();
    }

    bool isExhausted() const { return reader.isExhausted(); }
    int lineNumber() const { return line; }
    // The piece is the first of a line longer than a read takes.
    bool startsSplitLine() const { return lineGoesOn && !continuesLine; }
    // The length of the current piece's whole line, and whether a line feed ends it.
    std::size_t wholeLineLength() const {
        // Searches from the start of the line, not of the piece, so each piece of a split line
        // gives the same length. The line feed is not counted.
        const std::size_t feed = text.find('\n', lineBegin);
        return (feed == std::string_view::npos ? text.size() : feed) - lineBegin;
    }
    bool lineHasFeed() const { return text.find('\n', lineBegin) != std::string_view::npos; }
    // The lines after the current one.
    std::string_view rest() const {
        // Starts behind the line feed of the whole line, so further pieces of a split line do not
        // count as later lines.
        const std::size_t feed = text.find('\n', lineBegin);
        return feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
    }

private:
    LineReader reader;
    std::string_view text;
    std::size_t next = 0;
    std::size_t lineBegin = 0;
    int line = 0;
    bool continuesLine = false;
    bool lineGoesOn = false;
};

// Counts line feeds, plus one for a last line without one: "a\nb" and "a\nb\n" both have 2 lines.
std::size_t lineCount(std::string_view s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) + (!s.empty() && s.back() != '\n');
}

// The names in the fragment headers of s.
std::vector<std::string> headerNames(std::string_view s) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t feed = s.find('\n', start);
        // A last line without a line feed ends with the text; start then moves past the end and
        // the loop stops.
        if (feed == std::string_view::npos)
            feed = s.size();
        const std::string line(s.substr(start, feed - start));
        if (prefixIs(line, "---Frag:"))
            names.push_back(afterFirst(line, ' '));
        start = feed + 1;
    }
    return names;
}

// ---------------------------------------------------------------------------------------
// Files

// What a file holds and how to name it; missing when it is not a regular file.
struct SourceFile {
    std::string shown;
    std::string content;
    bool missing = true;
};

// missing stays true until the content has been read, so a directory, an absent file and one that
// cannot be opened look the same to the caller.
SourceFile readSource(const QString& path, const QString& shown) {
    SourceFile file;
    file.shown = qstringToUtf8(shown);
    if (!QFileInfo(path).isFile())
        return file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return file;
    const QByteArray bytes = input.readAll();
    // Copied by length, so NUL bytes in the file are kept.
    file.content.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    file.missing = false;
    return file;
}

// Gives an empty string both when the variable is not set and when it is set to nothing; run()
// then takes the texts from the program's resources.
QString corpusDirectoryVariable() {
    const char* directory = std::getenv("SKARNAVOLI_CORPUS_DIR");
    return directory ? QString::fromLocal8Bit(directory) : QString();
}

// ---------------------------------------------------------------------------------------
// The checker

enum class Section { Prelude, Lines, Refs };

const char* sectionName(Section section) {
    switch (section) {
    case Section::Prelude:
        return "the prelude";
    case Section::Lines:
        return "the lines section";
    case Section::Refs:
        return "the references section";
    }
    return "";
}

// A fragment header the reader met, where it stands.
struct HeaderPlace {
    std::string name;
    // Lines count from 1, so 0 means that no header is recorded; checkStrayLine relies on this for
    // endedByHeader.
    int line = 0;
};

// Runs the whole check and collects its findings. Neither the findings nor the sets shared by both
// texts are cleared, so one object serves one run. Arrays of two are indexed by the variant flag:
// 0 is the Greek text and 1 the Czech one.
class Checker final {
public:
    explicit Checker(bool firstAuthor) : firstAuthor(firstAuthor) {}
    // Reads the author's files.
    std::vector<Finding> run();
    // Checks the files given; notFound is the corpus directory when it is no directory.
    std::vector<Finding> run(const SourceFile& configuration, const std::string& notFound,
                             const SourceFile (&texts)[2]);

private:
    void add(const std::string& file, int line, Severity severity, std::string message) {
        findings.push_back(Finding{file, line, severity, std::move(message)});
    }

    // Reads the next piece like NumberedReader::read and warns about a line that arrives in
    // pieces.
    bool readPiece(NumberedReader& reader, std::string& l);
    // The two configuration steps divide the work: the first reads lines and stores rules and
    // names, the second only judges a single rule line.
    void checkConfiguration(const SourceFile& file);
    void checkConfigurationRule(const std::string& file, int line, const std::string& l);
    void checkVariant(const SourceFile& file, bool czech);
    void checkBlock(NumberedReader& reader, std::string& l);
    void checkTextLine(const std::string& text, int line);
    void checkChunk(std::string_view chunk, int line, std::vector<std::string>& lostWords);
    void checkBrackets(std::string_view text, int line);
    void endSection();
    void checkStrayLine(NumberedReader& reader, const std::string& l);
    void checkLineEnds(const SourceFile& file);
    void compareVariants();
    void checkConfigurationNames();

    std::string variantFile(bool czech) const {
        return (firstAuthor ? std::string() : std::string("velmirodan_")) + (czech ? "Bcz" : "Bgr");
    }
    std::string fragmentLabel() const { return fragmentName + ": "; }
    // Where loading ends the process; past the line where the reader stopped quietly it is
    // never reached, but would be once that line is mended.
    std::string stopPhrase() const {
        // Errors found after reading has stopped are still worth reporting, but the message must
        // not claim that the program gets there.
        return reaching ? ProgramStops : "the program would stop here if the reader got this far";
    }

    bool firstAuthor;
    std::vector<Finding> findings;

    // From the configuration file.
    std::map<std::string, std::string> unification;
    std::map<std::string, int> ruleLines; // written key -> line of its last rule
    // Names are kept with their lines because they can only be checked against the texts after
    // both have been read.
    std::vector<std::pair<std::string, int>> disabledNames;
    std::string configurationFile;

    // Reading one variant.
    std::string file;
    // Also the index into firstBlocks and lostNames for the text being read.
    bool czech = false;
    // False after the reader has stopped quietly: keys met after that are never registered.
    bool reaching = true;
    HeaderPlace endedByHeader; // a header that ended the previous block as its terminator
    std::string fragmentName;
    // Set when a section begins; it selects the wording of findings and the marker that
    // checkTextLine names as missing.
    Section section = Section::Prelude;
    // Set by the first stray marker of a block. It silences warnings about further plain markers
    // there, while swallowed headers are still reported one by one because each loses a fragment.
    bool sectionHeaderReported = false;
    // Works as a stack across the lines of one section, so a bracket opened on one line may be
    // closed on a later one.
    std::vector<int> openBrackets; // lines of the open "[" of the section

    // Across both variants.
    std::unordered_set<std::string> registeredKeys;    // unified keys the Greek reading registers
    std::unordered_set<std::string> greekKeys;         // every unified key of the Greek text
    // Keys before unification, which is the form the left side of a rule has to match.
    std::unordered_set<std::string> writtenKeys;       // every key as written, in both texts
    std::map<std::string, HeaderPlace> firstBlocks[2]; // per variant: name -> first header
    std::set<std::string> lostNames[2];                // swallowed or never read
    bool variantMissing[2] = {false, false};
    std::string shownFiles[2];
};

// Gathers the sources, then leaves the checking to the other overload, which checkTexts uses as
// well.
std::vector<Finding> Checker::run() {
    // The configuration is opened by its bare name, so it is looked for in the current working
    // directory, not in the corpus directory.
    const std::string configurationName = firstAuthor ? "fragments_config" : "velmirodan_fragments_config";
    const SourceFile configuration =
        readSource(QString::fromStdString(configurationName), QString::fromStdString(configurationName));
    const QString directory = corpusDirectoryVariable();
    const std::string notFound = corpusDirectoryNotFound();
    SourceFile texts[2];
    // With a bad corpus directory texts stays unread; the other run() reports the directory and
    // does not look at the texts.
    if (notFound.empty()) {
        for (const bool variant : {false, true}) {
            const QString name = QString::fromStdString(variantFile(variant));
            // Without a corpus directory the texts come from the Qt resources under ":/".
            // Otherwise the cleaned path is used only for naming the file in findings.
            texts[variant] = directory.isEmpty()
                                 ? readSource(QStringLiteral(":/") + name, QStringLiteral(":/") + name)
                                 : readSource(directory + QStringLiteral("/") + name,
                                              QDir::cleanPath(directory + QStringLiteral("/") + name));
        }
    }
    return run(configuration, notFound, texts);
}

std::vector<Finding> Checker::run(const SourceFile& configuration, const std::string& notFound,
                                  const SourceFile (&texts)[2]) {
    // A missing configuration gives no finding of its own, whereas a missing text gives a warning.
    // The configuration has to be read before the texts, because checkChunk looks keys up in
    // unification.
    configurationFile = configuration.shown;
    if (!configuration.missing)
        checkConfiguration(configuration);

    if (!notFound.empty()) {
        add(notFound, 0, Severity::Error,
            "SKARNAVOLI_CORPUS_DIR names no directory, so no text can be read; set it to the directory "
            "that holds " +
                variantFile(false) + " and " + variantFile(true));
    } else {
        // Greek comes before Czech of necessity: registeredKeys must be complete before Czech keys
        // are looked up in it.
        for (const bool variant : {false, true}) {
            const SourceFile& text = texts[variant];
            variantMissing[variant] = text.missing;
            shownFiles[variant] = text.shown;
            if (text.missing)
                add(text.shown, 0, Severity::Warning,
                    "file missing; it reads as empty (the corpus directory should hold " +
                        variantFile(false) + " and " + variantFile(true) + ")");
            else
                checkVariant(text, variant);
        }
        compareVariants();
    }
    // Without texts every rule and name would name nothing.
    if (!configuration.missing && notFound.empty())
        checkConfigurationNames();

    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return findings;
}

// The configuration file, read as Corpus::readConfiguration reads it.
void Checker::checkConfiguration(const SourceFile& source) {
    // readPiece reports split lines under file, so it must be set before the first read.
    file = source.shown;
    checkLineEnds(source);
    NumberedReader reader(source.content);
    std::string l;
    // Switches from rules to names at the first [disable_fragment] and does not switch back.
    bool disabling = false;
    while (readPiece(reader, l)) {
        const int line = reader.lineNumber();
        if (l.empty() || prefixIs(l, "#"))
            continue;
        if (!disabling) {
            if (prefixIs(l, "[unification]"))
                continue;
            if (prefixIs(l, "[disable_fragment]")) {
                disabling = true;
                continue;
            }
            // A line starting with 0 is passed over before it is judged, so "0 selis sela" is not
            // taken as a rule.
            if (prefixIs(l, "0"))
                continue;
            checkConfigurationRule(source.shown, line, l);
            std::string written;
            // "1 selis sela" loses its number, and splitAt puts "selis" into written and returns
            // "sela".
            std::string unified = splitAt(afterFirst(l, ' '), written, ' ');
            // Stored even when the line has drawn a warning, and a later rule for the same key
            // replaces the earlier one, so checkChunk maps keys by what the lines say.
            unification[written] = std::move(unified);
            continue;
        }
        if (prefixIs(l, "[disable_fragment]"))
            continue;
        // Reported without leaving the loop, so the lines below are checked as names as well.
        if (prefixIs(l, "[unification]")) {
            add(source.shown, line, Severity::Error,
                "[unification] stands after [disable_fragment]; " + std::string(ProgramStops) +
                    " and reads no text. Move the rules and their header before [disable_fragment]");
        } else if (!prefixIs(l, "B_")) {
            add(source.shown, line, Severity::Error,
                inQuotes(l) + " under [disable_fragment] is not a fragment name (names begin with B_); " +
                    ProgramStops +
                    " and reads no text. Write the name as the text does, e.g. B_12, or begin "
                    "the line with # to make it a comment");
        } else {
            disabledNames.emplace_back(l, line);
        }
    }
}

// Only reports; the caller stores the pair whatever is found here. The first two cases return
// early, so a misplaced header or name does not also draw the message about missing fields.
void Checker::checkConfigurationRule(const std::string& shown, int line, const std::string& l) {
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
    std::string written;
    // Fields are separated by exactly one space. In "1  selis sela" the second space makes written
    // empty, which is reported as a missing field.
    const std::string unified = splitAt(afterFirst(l, ' '), written, ' ');
    if (written.empty() || unified.empty()) {
        add(shown, line, Severity::Warning,
            "rule " + inQuotes(l) +
                " has a missing field; a rule is a number, the key as written and the key it becomes, "
                "separated by single spaces (e.g. 1 selis sela)");
        return;
    }
    // Recorded only for complete rules, so checkConfigurationNames does not complain again about a
    // line already reported. A repeated key keeps the line of its last rule.
    ruleLines[written] = line;
}

void Checker::checkLineEnds(const SourceFile& source) {
    // Judges the file by its first CR and reports at most once, so the other checks can pass over
    // the effects of CR LF line ends.
    const std::size_t at = source.content.find('\r');
    if (at == std::string::npos || at + 1 >= source.content.size() || source.content[at + 1] != '\n')
        return;
    // The line feeds before the CR give the number of lines above it; adding one gives its own
    // line.
    const int line =
        static_cast<int>(std::count(source.content.begin(), source.content.begin() + at, '\n')) + 1;
    add(source.shown, line, Severity::Warning,
        "CR LF line ends; the CR stays part of every line, so keys and fragment names at a line's end do "
        "not match. Save the file with LF line ends");
}

// One text, read as readFragments reads it.
void Checker::checkVariant(const SourceFile& source, bool isCzech) {
    checkLineEnds(source);
    file = source.shown;
    czech = isCzech;
    // The state of one reading starts afresh for each text, while the key sets and lost names
    // carry over from the Greek text to the Czech one.
    reaching = true;
    endedByHeader = HeaderPlace();
    NumberedReader reader(source.content);
    std::string l;
    bool more = readPiece(reader, l);
    while (more) {
        if (prefixIs(l, "---Frag:")) {
            checkBlock(reader, l);
            // checkBlock has already read the line after the block into l, so nothing is read
            // here, or that line would be skipped.
            more = !reader.isExhausted();
            continue;
        }
        // Sets reaching to false for the rest of this text; blocks found beyond are checked, but
        // their keys are not registered.
        checkStrayLine(reader, l);
        // Go on with the next header, to report what lies beyond as well.
        while ((more = readPiece(reader, l)) && !prefixIs(l, "---Frag:")) {
        }
    }
}

bool Checker::readPiece(NumberedReader& reader, std::string& l) {
    const bool more = reader.read(l);
    // True only for the first piece of a long line, so the line is reported once.
    if (more && reader.startsSplitLine()) {
        const std::size_t length = reader.wholeLineLength();
        // A read takes the line feed too, so a line of exactly that length leaves its line
        // feed to a read of its own: an empty line.
        const std::size_t bytes = length + (reader.lineHasFeed() ? 1 : 0);
        // One byte of ReadLimit is not available for text. The division in the message rounds up:
        // if a piece were 10 bytes, a line of 10 bytes and its line feed would make (11 + 9) / 10
        // = 2 lines.
        const std::size_t piece = LineReader::ReadLimit - 1;
        add(file, reader.lineNumber(), Severity::Warning,
            "a line of " + std::to_string(length) + " bytes; the reader takes at most " +
                std::to_string(piece) + " bytes at a time, so it is read as " +
                std::to_string((bytes + piece - 1) / piece) + " lines. Break it into shorter lines");
    }
    return more;
}

// Where a header is expected and none stands, reading ends: everything after is never read.
void Checker::checkStrayLine(NumberedReader& reader, const std::string& l) {
    const std::string_view rest = reader.rest();
    const std::vector<std::string> names = headerNames(rest);
    // Fragments beyond this point are remembered as lost, so that compareVariants does not also
    // report them as absent and a disabled name among them is not called unknown.
    lostNames[czech].insert(names.begin(), names.end());
    // Builds the part of the message that says how many lines, and which fragments, lie beyond the
    // stop; empty when nothing follows.
    const auto unseenLines = [&names](std::size_t count, const char* after) {
        if (count == 0)
            return std::string();
        return " and the " + counted(count, "line", "lines") + " after " + after +
               (count == 1 ? " is" : " are") + " never read" +
               (names.empty() ? std::string() : " (fragments " + listedNames(names) + ")");
    };
    const std::size_t unseen = lineCount(rest);
    // From here on stopPhrase speaks in the conditional and checkChunk no longer registers Greek
    // keys.
    reaching = false;
    // The mistake is the missing --- above the header, not the line where reading stops, so the
    // finding goes to the header's line. Its count is taken from there too: with 3 lines after the
    // current one, 4 lines follow the header.
    if (endedByHeader.line > 0) {
        // The header before this line served as the previous block's terminator.
        lostNames[czech].insert(endedByHeader.name);
        add(file, endedByHeader.line, Severity::Error,
            fragmentName + " has no --- line, so this header ends it and " + escaped(endedByHeader.name) +
                " is lost; reading stops at the next line" + unseenLines(unseen + 1, "this one") +
                ". Put a line --- before this header");
        // Cleared so that a later stray line in this text is not blamed on the same header.
        endedByHeader = HeaderPlace();
        return;
    }
    if (isBlank(l) && isBlank(rest))
        return; // blank lines at the end lose nothing
    add(file, reader.lineNumber(), Severity::Error,
        (l.empty() ? std::string("an empty line") : inQuotes(l)) +
            " stands where a fragment header (---Frag: NAME) must; reading stops here" +
            unseenLines(unseen, "it") + ". Begin a block here or remove the line");
}

// One fragment block, read as parseFragment reads it. On return l holds the line after the
// block (or the reader is exhausted).
void Checker::checkBlock(NumberedReader& reader, std::string& l) {
    // Kept for findings about the block as a whole; by the time the text ends early, the reader
    // has moved on.
    const int headerLine = reader.lineNumber();
    const std::string name = afterFirst(l, ' ');
    fragmentName = escaped(name);
    auto& blocks = firstBlocks[czech];
    // Names are compared as they stand in the file; only the form shown in messages is escaped. A
    // repeated name keeps its first place in blocks, and its block is still checked.
    const auto known = blocks.find(name);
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

    openBrackets.clear();
    // Reports the text running out at the block's header. endSection comes first, so brackets
    // still open at that point are reported as well.
    const auto endsEarly = [&](const char* missing) {
        endSection();
        add(file, headerLine, Severity::Warning,
            fragmentName + ": the text ends inside this block, " + missing);
    };

    if (!readPiece(reader, l))
        return endsEarly("right after its header. Add its note, ---lines:, ---refs: and ---");
    // Tells whether l has been used up as the note. If the header is followed directly by
    // ---lines:, noteRead becomes false and the marker is kept for the steps below; any other
    // wrong line is treated as the note and passed over.
    bool noteRead = true;
    if (!prefixIs(l, "Note:")) {
        add(file, reader.lineNumber(), Severity::Error,
            fragmentLabel() + "the header must be followed by a note line (Note: TEXT), not " + inQuotes(l) +
                "; " + stopPhrase() + ". Add a line \"Note: \" (the note may be empty)");
        // Read on as if the note were there: a marker stays for what follows.
        noteRead = !prefixIs(l, "---");
    } else {
        std::string head;
        // "Note: TEXT" is cut at its first space, so the note is all of TEXT, further spaces
        // included.
        const std::string note = splitAt(l, head, ' ');
        if (!isWellFormedUtf8(note))
            add(file, reader.lineNumber(), Severity::Error,
                fragmentLabel() + "the note " + inQuotes(note) +
                    " is not UTF-8, so it is lost (shown empty); save the file as UTF-8");
    }
    if (noteRead && !readPiece(reader, l))
        return endsEarly("after its note. Add ---lines:, ---refs: and ---");

    // The prelude is optional; without it, reading goes straight on to ---lines:.
    if (prefixIs(l, "---prelude:")) {
        section = Section::Prelude;
        openBrackets.clear();
        if (!readPiece(reader, l))
            return endsEarly("in its prelude. Add ---lines:, ---refs: and ---");
        // Only ---lines: ends the prelude. A header met on the way is read as text, and
        // checkTextLine reports the fragment it loses.
        while (!prefixIs(l, "---lines:")) {
            checkTextLine(l, reader.lineNumber());
            if (!readPiece(reader, l))
                return endsEarly("in its prelude, before ---lines:. Add ---lines:, ---refs: and ---");
        }
        endSection();
    }
    if (prefixIs(l, "---Frag:")) {
        add(file, reader.lineNumber(), Severity::Error,
            fragmentLabel() + "the block has no ---lines: line before the next header; " + stopPhrase() +
                ". Complete it with ---lines:, ---refs: and ---");
        // l still holds the next header, so checkVariant begins a new block with it and the
        // fragment is checked too.
        return;
    }
    if (!prefixIs(l, "---lines:")) {
        if (prefixIs(l, "---"))
            add(file, reader.lineNumber(), Severity::Error,
                fragmentLabel() + inQuotes(l) + " stands where ---lines: must; " + stopPhrase() +
                    ". Write ---lines:");
        else
            add(file, reader.lineNumber(), Severity::Error,
                fragmentLabel() + "the line ---lines: is missing before " + inQuotes(l) + "; " +
                    stopPhrase() + ". Add a line ---lines: above it");
    }
    // Read on as if the marker were there; a line of text stays the first line of the section.
    const bool markerRead = prefixIs(l, "---");
    // A marker is used up here, except ---refs:, which must stay in l to end an empty lines
    // section at once. After ---lines: the next line is read; a plain text line is kept, because
    // it is already part of the section.
    if (markerRead && !prefixIs(l, "---refs:") && !readPiece(reader, l))
        return endsEarly("after ---lines:. Add ---refs: and ---");

    // Reads text lines until one begins with end and leaves that line in l. It returns false when
    // the text runs out; the section is then not closed here, because endsEarly does that.
    const auto readSection = [&](Section which, const char* end) {
        section = which;
        openBrackets.clear();
        while (!prefixIs(l, end)) {
            checkTextLine(l, reader.lineNumber());
            if (!readPiece(reader, l))
                return false;
        }
        endSection();
        return true;
    };
    if (!readSection(Section::Lines, "---refs:"))
        return endsEarly("before its ---refs: line. Add ---refs: and ---");
    // Moves past ---refs:, which would otherwise end the next section at once, as it begins with
    // --- itself.
    if (!readPiece(reader, l))
        return endsEarly("before its --- line. Add ---");
    // Any line beginning with --- ends the references, the header of the next block included; that
    // case is sorted out below.
    if (!readSection(Section::Refs, "---"))
        return endsEarly("before its --- line. Add ---");
    if (!prefixIs(l, "---Frag:")) {
        // Leaves the line after the block in l, as checkVariant expects. The result is not needed,
        // because the caller asks the reader whether it is exhausted.
        readPiece(reader, l);
        return;
    }
    // The next block's header ends this one. Unless another header follows at once, the
    // line after it stops the reader (checkStrayLine reports both).
    endedByHeader = HeaderPlace{afterFirst(l, ' '), reader.lineNumber()};
    // Here endedByHeader stays set on purpose: l holds a line that is no header, and
    // checkStrayLine will report both faults as one. If another header follows or the text ends,
    // that call does not come, so the lost fragment is reported below.
    if (readPiece(reader, l) && !prefixIs(l, "---Frag:"))
        return;
    lostNames[czech].insert(endedByHeader.name);
    add(file, endedByHeader.line, Severity::Error,
        fragmentName + " has no --- line, so this header ends it and " + escaped(endedByHeader.name) +
            " is lost. Put a line --- before this header");
    endedByHeader = HeaderPlace();
}

// Reports each bracket still open at the line where it was opened. Clearing the list makes a
// second call harmless, which matters when endsEarly follows a section that is already closed.
void Checker::endSection() {
    for (const int line : openBrackets)
        add(file, line, Severity::Warning,
            fragmentLabel() + "\"[\" has no closing \"]\" in " + sectionName(section) +
                ", so everything after it shows as commentary. Add the \"]\"");
    openBrackets.clear();
}

// One line of a section, as parseFragment hands it to parseLine.
void Checker::checkTextLine(const std::string& l, int line) {
    // A header inside a section is not a block of its own, so its name goes into lostNames and the
    // finding names the marker that should have ended the section.
    if (prefixIs(l, "---Frag:")) {
        const std::string swallowed = afterFirst(l, ' ');
        lostNames[czech].insert(swallowed);
        const char* marker = section == Section::Prelude ? "---lines:" : "---refs:";
        add(file, line, Severity::Error,
            fragmentLabel() + "no " + marker + " line ends " + sectionName(section) +
                ", so this header is read as text of " + std::string(sectionName(section)) + " and " +
                escaped(swallowed) + " is lost. Add the missing " + marker + " line above");
        sectionHeaderReported = true;
    } else if (prefixIs(l, "---") && !sectionHeaderReported) {
        add(file, line, Severity::Warning,
            fragmentLabel() + inQuotes(l) + " is not a section marker here and is read as text of " +
                sectionName(section) +
                "; the markers are ---prelude:, ---lines:, ---refs: and --- in this order");
        sectionHeaderReported = true;
    }
    // Markup is looked for only behind the first tab: "12\tword{key} next" leaves "word{key}
    // next", and a line without a tab leaves nothing to check.
    const std::string text = afterFirst(l, '\t');
    std::vector<std::string> lostWords;
    std::size_t position = 0;
    // Cuts the text at each single space, so two spaces in a row hand an empty chunk to
    // checkChunk.
    while (position < text.size()) {
        std::size_t space = text.find(' ', position);
        if (space == std::string::npos)
            space = text.size();
        checkChunk(std::string_view(text).substr(position, space - position), line, lostWords);
        // Steps over the space, or stays at the end of the text, which ends the loop.
        position = space < text.size() ? space + 1 : space;
    }
    checkBrackets(text, line);
    // The words are gathered over the whole line, so a line saved in another encoding gives one
    // finding and not one for each word.
    if (!lostWords.empty()) {
        std::string list;
        for (const std::string& word : lostWords)
            list += (list.empty() ? "" : ", ") + inQuotes(word);
        add(file, line, Severity::Error,
            fragmentLabel() + "not UTF-8, so " +
                (lostWords.size() == 1 ? "this word is" : "these words are") +
                " lost (shown empty): " + list + "; save the file as UTF-8");
    }
}

void Checker::checkBrackets(std::string_view text, int line) {
    for (const char c : text) {
        if (c == '[') {
            openBrackets.push_back(line);
        } else if (c == ']') {
            // A closing bracket ends the most recently opened one. With none open, it is reported
            // at once at its own line.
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
void Checker::checkChunk(std::string_view chunk, int line, std::vector<std::string>& lostWords) {
    // Strips the outer markup before the key is looked for: "[word{key}|" becomes "word{key}".
    std::string_view c = withoutLeading(chunk, '[');
    if (suffixIs(c, "|"))
        c = withoutTrailing(c, '|');
    std::string_view word = c;
    if (suffixIs(c, "}")) {
        // All closing braces at the end go, leaving "word{key"; the first "{" then divides it into
        // the word "word" and the key "key".
        const std::string_view braced = withoutTrailing(c, '}');
        const std::size_t open = braced.find('{');
        word = braced.substr(0, open);
        const std::string written(open == std::string_view::npos ? std::string_view()
                                                                 : braced.substr(open + 1));
        // Without a "{", as in "word}", the whole chunk is the word and written is empty, and that
        // empty key still goes through the checks below.
        if (open == std::string_view::npos)
            add(file, line, Severity::Warning,
                fragmentLabel() + "unbalanced braces in " + inQuotes(chunk) +
                    ", read as a word with the empty key; a key is written word{key}");
        writtenKeys.insert(written);
        const auto rule = unification.find(written);
        // Keys are compared after unification. With the rule "1 selis sela", a Czech {selis}
        // matches a Greek {sela}.
        const std::string key = rule == unification.end() ? written : rule->second;
        // The Greek text defines keys and the Czech one only uses them. greekKeys takes in even
        // those behind a stop, so that the Czech message can tell a key that does not exist from
        // one that is not reached.
        if (!czech) {
            greekKeys.insert(key);
            if (reaching)
                registeredKeys.insert(key);
        } else if (!registeredKeys.count(key)) {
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
        const std::size_t open = c.find('{');
        const std::size_t close = c.rfind('}');
        if (suffixIs(c, "\r")) {
            // A CR line end, reported once for the file.
        } else if (std::count(c.begin(), c.end(), '{') == std::count(c.begin(), c.end(), '}') &&
                   open < close) {
            // Something follows the braces: the key markup must end the chunk.
            const std::string_view key = withoutTrailing(c.substr(open + 1, close - open - 1), '}');
            // Puts together the chunk the author probably meant, with its outer markup kept:
            // "[word{key},|" gives "[" + "word" + "," + "{key}" + "|", that is "[word,{key}|".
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
    // Tests the word without its key. Where the braces were not read as a key, the word is the
    // whole chunk less its outer markup.
    if (!isWellFormedUtf8(word))
        lostWords.emplace_back(word);
}

// Skipped when a text is missing, because each fragment of the other one would be reported as
// lacking a partner.
void Checker::compareVariants() {
    if (variantMissing[0] || variantMissing[1])
        return;
    for (const bool variant : {false, true}) {
        const std::string here = variantFile(variant);
        const std::string there = variantFile(!variant);
        for (const auto& [name, place] : firstBlocks[variant]) {
            // A name lost in the other text has been reported there already. The two tests with a
            // CR pair up names when only one of the files has CR LF line ends, whichever of the
            // two it is.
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

// Runs after both texts, since a name or key may occur in only one of them.
void Checker::checkConfigurationNames() {
    std::set<std::string> names;
    for (const auto& blocks : firstBlocks)
        for (const auto& entry : blocks)
            names.insert(entry.first);
    // Lost fragments do stand in the texts, so disabling one of them is not a misspelled name.
    for (const auto& lost : lostNames)
        names.insert(lost.begin(), lost.end());
    for (const auto& [name, line] : disabledNames)
        if (!names.count(name))
            add(configurationFile, line, Severity::Warning,
                inQuotes(name) + " names no fragment of the texts, so it disables nothing; check the name");
    for (const auto& [written, line] : ruleLines)
        if (!writtenKeys.count(written))
            add(configurationFile, line, Severity::Warning,
                "the rule for " + inQuotes(written) + " changes nothing: no text uses the key {" + written +
                    "}; check its spelling");
}

} // namespace

std::vector<Finding> collectFindings(bool firstAuthor) {
    return Checker(firstAuthor).run();
}

// Checks texts held in memory without touching any file. An empty configuration counts as missing
// and is passed over, while an empty text counts as present and is checked. The corpus directory
// plays no part, so notFound is empty.
std::vector<Finding> checkTexts(const CorpusTexts& texts) {
    Checker checker(texts.firstAuthor);
    const std::string prefix = texts.firstAuthor ? "" : "velmirodan_";
    const SourceFile configuration{prefix + "fragments_config", texts.configuration,
                                   texts.configuration.empty()};
    const SourceFile variants[2] = {{prefix + "Bgr", texts.greek, false},
                                    {prefix + "Bcz", texts.czech, false}};
    return checker.run(configuration, std::string(), variants);
}

std::string findingText(const Finding& finding) {
    return finding.file + (finding.line > 0 ? ":" + std::to_string(finding.line) : std::string()) + ": " +
           (finding.severity == Severity::Error ? "error: " : "warning: ") + finding.message;
}

// One error among three findings reads "1 error, 2 warnings".
std::string findingSummary(const std::vector<Finding>& findings) {
    const auto errors = static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; }));
    return counted(errors, "error", "errors") + ", " +
           counted(findings.size() - errors, "warning", "warnings");
}

bool hasErrors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

// Returns 1 if there is at least one error and 0 otherwise, so warnings alone do not count as
// failure. The summary line is written even when nothing was found.
int checkCorpus(bool firstAuthor, std::ostream& out) {
    const std::vector<Finding> findings = collectFindings(firstAuthor);
    std::string text;
    for (const Finding& finding : findings)
        text += findingText(finding) + "\n";
    text += findingSummary(findings) + "\n";
    out << text << std::flush;
    return hasErrors(findings) ? 1 : 0;
}

// Returns the directory as the variable names it when it is no directory. An empty result means
// either that it exists or that none was set.
std::string corpusDirectoryNotFound() {
    const QString directory = corpusDirectoryVariable();
    if (directory.isEmpty() || QFileInfo(directory).isDir())
        return {};
    return qstringToUtf8(directory);
}

namespace {

// Carries no data; a type of its own lets loadReportingStop catch this stop and no other
// exception.
struct LoadingStopped {};

// Leaves Corpus::load by unwinding to the catch in loadReportingStop.
[[noreturn]] void throwLoadingStopped() {
    throw LoadingStopped{};
}

} // namespace

// Turns a violated check during loading into a false result. The hook is set just before load and
// taken back after it, whether load returned or was stopped. The corpus is not reset here after a
// stop.
bool loadReportingStop(Corpus& corpus) {
    setAssertionHook(throwLoadingStopped);
    bool loaded = false;
    try {
        loaded = corpus.load();
    } catch (const LoadingStopped&) {
        loaded = false;
    }
    setAssertionHook(nullptr);
    return loaded;
}
