// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one reader of the corpus format: it walks a corpus text or a configuration file once and
// tells a visitor what it meets, in text order, each with its line in the file. Loading
// (corpus/Fragment.cpp) and the checker (corpus/Check.cpp) are its two visitors.
//
// A corpus text is read the way loading reads it: lines through LineReader (pieces of at most
// 3999 bytes, content up to a NUL byte), blocks of a header, a note, an optional prelude, the
// lines and the references, markers recognised by prefix. Where loading stops (no note line, no
// ---lines: line) or ends quietly (a line where a header must stand), the reader tells so and
// reads on as if the marker were there, so that the checker sees the whole text; loading ends
// its reading at the first of these.
//
// Every view handed to a visitor points into the text given to the reader.

#include <cstddef>
#include <string_view>
#include <vector>

enum class TextSection { Prelude, Lines, References };

// One line of a section as read: one piece of a line, or the whole line.
struct NumberedLine {
    // What the piece looks like beside text: a fragment header read as text (the block before
    // it has no end marker), or some other line beginning with the marker prefix.
    enum class Shape { Text, Header, Marker };

    std::string_view piece;     // label, tab and text, without the line feed, up to a NUL byte
    std::string_view label;     // before the first tab; the whole piece without one
    std::string_view text;      // after the first tab, further tabs included; empty without one
    int line = 0;               // the line of the file it was read from, counted from 1
    bool continuesLine = false; // a later piece of a line longer than one read takes
    Shape shape = Shape::Text;
    std::string_view headerName; // for Shape::Header, the name it would give
};

// Where a block's line of ---lines: should stand and what stands there instead.
enum class MissingLinesMarker {
    NextHeader,  // the next block's header: the block ends here, the header begins the next one
    OtherMarker, // another line beginning with the marker prefix, read as if it were ---lines:
    Text,        // a line of text, read as the first line of the lines section
};

// Where the text ends inside a block, before its end marker.
enum class BlockCut {
    AfterHeader,
    AfterNote,
    AtPrelude, // right after ---prelude:
    InPrelude,
    AfterLinesMarker,
    InLines,
    AfterRefsMarker,
    InReferences,
};

// What reading a corpus text meets. A member returning false ends the reading there.
class CorpusTextVisitor {
public:
    virtual ~CorpusTextVisitor() = default;

    // The first piece of a line longer than one read takes, wherever it stands; length is the
    // whole line's, line feed excluded.
    virtual void longLine(int line, std::size_t length, bool hasFeed);
    // A block begins: its header line and the name after the header's first space.
    virtual bool header(std::string_view name, int line) = 0;
    // The note: the note line's text after its first space.
    virtual bool note(std::string_view note, int line) = 0;
    // The line after the header is no note line: loading stops here. A line that does not
    // begin with the marker prefix is taken as the note line; any other stays for what follows.
    virtual bool noteMissing(std::string_view found, int line) = 0;
    virtual bool sectionStarts(TextSection section) = 0;
    virtual bool textLine(TextSection section, const NumberedLine& line) = 0;
    // A section ends at its end marker, or cut where the text ends.
    virtual bool sectionEnds(TextSection section) = 0;
    // No ---lines: line where it must stand: loading stops here.
    virtual bool linesMarkerMissing(MissingLinesMarker what, std::string_view found, int line) = 0;
    // The text ends inside the block, before its end marker. The section it ends in has ended
    // first.
    virtual bool blockCut(BlockCut where) = 0;
    // The block's end marker was read.
    virtual bool blockEnds() = 0;
    // A fragment header stands where the block's end marker must: it ends the block, and the
    // block it heads is never read. The reading goes on after it.
    virtual bool headerEndsBlock(std::string_view name, int line) = 0;
    // A line stands where a fragment header must: loading reads no further. rest is the text
    // after this line. The reader goes on at the next header.
    virtual bool strayLine(std::string_view found, int line, std::string_view rest) = 0;
};

// Reads a corpus text (a UTF-8 byte-order mark at its start is skipped).
void readCorpusText(std::string_view text, CorpusTextVisitor& visitor);

// The names in the fragment headers among the lines of text.
std::vector<std::string_view> fragmentNamesIn(std::string_view text);

// What reading a configuration file meets. A member returning false ends the reading there.
class ConfigurationVisitor {
public:
    virtual ~ConfigurationVisitor() = default;

    virtual void longLine(int line, std::size_t length, bool hasFeed);
    // A rule of the first section: the whole line, the key as written (after the first space,
    // up to the second) and the key it becomes (after the second space).
    virtual bool rule(std::string_view line, std::string_view written, std::string_view unified,
                      int lineNumber) = 0;
    // A line of the second section that names a fragment to disable (the whole line).
    virtual bool disabledName(std::string_view name, int line) = 0;
    // A line of the second section that is no fragment name: loading stops here.
    // unificationHeader: the line is the first section's header.
    virtual bool notAName(std::string_view found, bool unificationHeader, int line) = 0;
};

// Reads a configuration file: rules up to [disable_fragment], then names of fragments to
// disable; empty lines and lines beginning with # are skipped in both, the first section's
// header and rules whose first field begins with 0 in the first, further [disable_fragment]
// lines in the second.
void readConfiguration(std::string_view text, ConfigurationVisitor& visitor);

// One chunk of a line's keyword markup, as loading splits it into tokens.
struct MarkupChunk {
    std::string_view written; // the chunk as it stands in the line
    bool opens = false;       // it began with "[" (the run of them is taken off)
    bool marked = false;      // it ended with "|" (the run of them is taken off)
    bool keyed = false;       // what is left ends with "}": key markup, taken off
    bool braced = false;      // keyed, and a "{" opens the key (without one the key is empty)
    std::string_view key;     // the key as written, between the first "{" and the trailing "}"s
    // The word as the markup leaves it: without opening brackets, bars and key markup.
    std::string_view markedUp;
    // In the lines section only: a run of "]" closes a bracket, possibly followed by a run of one
    // of the marks . , : ; ? (the last of them found is kept).
    bool closes = false;
    char mark = 0;
    std::string_view word; // the word token's text: markedUp without the closing brackets and mark
};

// The chunks of a line's text, cut at single spaces (two spaces give an empty chunk, a space at
// the end none).
class MarkupChunks final {
public:
    // splitsClosing: the text is of the lines section, where closing brackets are split off.
    MarkupChunks(std::string_view text, bool splitsClosing) : text(text), splitsClosing(splitsClosing) {}
    // Reads the next chunk; false when the text is used up.
    bool next(MarkupChunk& chunk);

private:
    std::string_view text;
    std::size_t position = 0;
    bool splitsClosing;
};
