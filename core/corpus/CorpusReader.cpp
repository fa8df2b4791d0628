// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorpusReader.h"

#include "Fragment.h"

namespace {

// The markers of the text format and the section headers of the configuration file. This is
// the only place that reads them.
const std::string_view HeaderMarker = "---Frag:";
const std::string_view NoteMarker = "Note:";
const std::string_view PreludeMarker = "---prelude:";
const std::string_view LinesMarker = "---lines:";
const std::string_view RefsMarker = "---refs:";
const std::string_view EndMarker = "---";
const std::string_view UnificationHeader = "[unification]";
const std::string_view DisableHeader = "[disable_fragment]";
const std::string_view CommentMark = "#";
const std::string_view RuleSwitchedOff = "0";
const std::string_view FragmentNamePrefix = "B_";

// The marks that may follow a closing bracket, in the order they are tried.
const char Marks[] = ".,:;?";

// The text after the first delim, or empty.
std::string_view after(std::string_view s, char delim) {
    const std::size_t position = s.find(delim);
    return position == std::string_view::npos ? std::string_view() : s.substr(position + 1);
}

bool endsWith(std::string_view s, char c) {
    return !s.empty() && s.back() == c;
}

// The pieces of a text, read as loading reads them, with every overlong line told to report.
template <typename Visitor> class PieceReader final {
public:
    PieceReader(std::string_view text, Visitor& visitor) : visitor(visitor) { reader.openText(text); }

    // Reads the next piece into l; false once the input is exhausted (a line delivered as the
    // last one still counts).
    bool read() {
        l = reader.readPiece();
        const bool more = !reader.isExhausted();
        if (more && reader.startsSplitLine())
            visitor.longLine(reader.lineNumber(), reader.wholeLineLength(), reader.lineHasFeed());
        return more;
    }
    std::string_view line() const { return l; }
    int lineNumber() const { return reader.lineNumber(); }
    bool continuesLine() const { return reader.continuesLine(); }
    bool isExhausted() const { return reader.isExhausted(); }
    std::string_view rest() const { return reader.rest(); }

private:
    LineReader reader;
    Visitor& visitor;
    std::string_view l;
};

class TextWalk final {
public:
    TextWalk(std::string_view text, CorpusTextVisitor& visitor) : visitor(visitor), reader(text, visitor) {}

    void run() {
        bool more = reader.read();
        while (more) {
            if (prefixIs(reader.line(), HeaderMarker)) {
                if (!block())
                    return;
                more = !reader.isExhausted();
                continue;
            }
            if (!visitor.strayLine(reader.line(), reader.lineNumber(), reader.rest()))
                return;
            // On with the next header, so that what lies beyond is read as well.
            while ((more = reader.read()) && !prefixIs(reader.line(), HeaderMarker)) {
            }
        }
    }

private:
    bool isAt(std::string_view marker) const { return prefixIs(reader.line(), marker); }

    bool cut(TextSection section, BlockCut where) {
        return visitor.sectionEnds(section) && visitor.blockCut(where);
    }

    bool textLine(TextSection section) {
        NumberedLine line;
        line.piece = reader.line();
        const std::size_t tab = line.piece.find('\t');
        line.label = line.piece.substr(0, tab);
        line.text = tab == std::string_view::npos ? std::string_view() : line.piece.substr(tab + 1);
        line.line = reader.lineNumber();
        line.continuesLine = reader.continuesLine();
        if (prefixIs(line.piece, HeaderMarker)) {
            line.shape = NumberedLine::Shape::Header;
            line.headerName = after(line.piece, ' ');
        } else if (prefixIs(line.piece, EndMarker)) {
            line.shape = NumberedLine::Shape::Marker;
        }
        return visitor.textLine(section, line);
    }

    // One block; on return the line after it has been read (or the text is used up). False
    // when the visitor ends the reading.
    bool block() {
        if (!visitor.header(after(reader.line(), ' '), reader.lineNumber()))
            return false;
        if (!reader.read())
            return visitor.blockCut(BlockCut::AfterHeader);
        bool noteRead = true;
        if (!isAt(NoteMarker)) {
            if (!visitor.noteMissing(reader.line(), reader.lineNumber()))
                return false;
            // Read on as if the note were there: a marker stays for what follows.
            noteRead = !isAt(EndMarker);
        } else if (!visitor.note(after(reader.line(), ' '), reader.lineNumber())) {
            return false;
        }
        if (noteRead && !reader.read())
            return visitor.blockCut(BlockCut::AfterNote);

        if (isAt(PreludeMarker)) {
            if (!visitor.sectionStarts(TextSection::Prelude))
                return false;
            if (!reader.read())
                return cut(TextSection::Prelude, BlockCut::AtPrelude);
            while (!isAt(LinesMarker)) {
                if (!textLine(TextSection::Prelude))
                    return false;
                if (!reader.read())
                    return cut(TextSection::Prelude, BlockCut::InPrelude);
            }
            if (!visitor.sectionEnds(TextSection::Prelude))
                return false;
        }
        if (isAt(HeaderMarker))
            return visitor.linesMarkerMissing(MissingLinesMarker::NextHeader, reader.line(),
                                              reader.lineNumber());
        if (!isAt(LinesMarker) &&
            !visitor.linesMarkerMissing(isAt(EndMarker) ? MissingLinesMarker::OtherMarker
                                                        : MissingLinesMarker::Text,
                                        reader.line(), reader.lineNumber()))
            return false;

        // Read on as if the marker were there; a line of text stays the first line of the section.
        if (!visitor.sectionStarts(TextSection::Lines))
            return false;
        if (isAt(EndMarker) && !isAt(RefsMarker) && !reader.read())
            return cut(TextSection::Lines, BlockCut::AfterLinesMarker);
        while (!isAt(RefsMarker)) {
            if (!textLine(TextSection::Lines))
                return false;
            if (!reader.read())
                return cut(TextSection::Lines, BlockCut::InLines);
        }
        if (!visitor.sectionEnds(TextSection::Lines))
            return false;

        if (!reader.read())
            return visitor.blockCut(BlockCut::AfterRefsMarker);
        if (!visitor.sectionStarts(TextSection::References))
            return false;
        while (!isAt(EndMarker)) {
            if (!textLine(TextSection::References))
                return false;
            if (!reader.read())
                return cut(TextSection::References, BlockCut::InReferences);
        }
        if (!visitor.sectionEnds(TextSection::References))
            return false;

        // The end marker is any line beginning with the prefix, the next block's header too.
        const bool ended = isAt(HeaderMarker)
                               ? visitor.headerEndsBlock(after(reader.line(), ' '), reader.lineNumber())
                               : visitor.blockEnds();
        if (!ended)
            return false;
        reader.read();
        return true;
    }

    CorpusTextVisitor& visitor;
    PieceReader<CorpusTextVisitor> reader;
};

} // namespace

void CorpusTextVisitor::longLine(int, std::size_t, bool) {}

void ConfigurationVisitor::longLine(int, std::size_t, bool) {}

void readCorpusText(std::string_view text, CorpusTextVisitor& visitor) {
    TextWalk(text, visitor).run();
}

std::vector<std::string_view> fragmentNamesIn(std::string_view text) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos)
            feed = text.size();
        const std::string_view line = text.substr(start, feed - start);
        if (prefixIs(line, HeaderMarker))
            names.push_back(after(line, ' '));
        start = feed + 1;
    }
    return names;
}

void readConfiguration(std::string_view text, ConfigurationVisitor& visitor) {
    PieceReader<ConfigurationVisitor> reader(text, visitor);
    bool disabling = false;
    while (reader.read()) {
        const std::string_view l = reader.line();
        if (l.empty() || prefixIs(l, CommentMark))
            continue;
        if (!disabling) {
            if (prefixIs(l, UnificationHeader))
                continue;
            if (prefixIs(l, DisableHeader)) {
                disabling = true;
                continue;
            }
            if (prefixIs(l, RuleSwitchedOff))
                continue;
            // The first field is not read: the key as written follows the first space, the key
            // it becomes the second.
            const std::string_view fields = after(l, ' ');
            const std::size_t space = fields.find(' ');
            const std::string_view written = fields.substr(0, space);
            const std::string_view unified =
                space == std::string_view::npos ? std::string_view() : fields.substr(space + 1);
            if (!visitor.rule(l, written, unified, reader.lineNumber()))
                return;
            continue;
        }
        if (prefixIs(l, DisableHeader))
            continue;
        const bool named = prefixIs(l, FragmentNamePrefix);
        if (!(named ? visitor.disabledName(l, reader.lineNumber())
                    : visitor.notAName(l, prefixIs(l, UnificationHeader), reader.lineNumber())))
            return;
    }
}

bool MarkupChunks::next(MarkupChunk& chunk) {
    if (position >= text.size())
        return false;
    std::size_t space = text.find(' ', position);
    if (space == std::string_view::npos)
        space = text.size();
    std::string_view c = text.substr(position, space - position);
    position = space < text.size() ? space + 1 : space;

    chunk = MarkupChunk();
    chunk.written = c;
    if (!c.empty() && c.front() == '[') {
        chunk.opens = true;
        c = withoutLeading(c, '[');
    }
    if (endsWith(c, '|')) {
        chunk.marked = true;
        c = withoutTrailing(c, '|');
    }
    std::string_view word = c;
    if (endsWith(c, '}')) {
        chunk.keyed = true;
        const std::string_view braced = withoutTrailing(c, '}');
        const std::size_t open = braced.find('{');
        word = braced.substr(0, open);
        chunk.braced = open != std::string_view::npos;
        chunk.key = chunk.braced ? braced.substr(open + 1) : std::string_view();
    }
    chunk.markedUp = word;
    if (splitsClosing) {
        if (endsWith(word, ']')) {
            chunk.closes = true;
            word = withoutTrailing(word, ']');
        }
        // "]" and a mark: the run of that mark and then the run of brackets go. The marks are
        // tried in turn on what is left, the last one found is kept.
        for (const char mark : std::string_view(Marks)) {
            if (word.size() >= 2 && word.back() == mark && word[word.size() - 2] == ']') {
                chunk.closes = true;
                word = withoutTrailing(withoutTrailing(word, mark), ']');
                chunk.mark = mark;
            }
        }
    }
    chunk.word = word;
    return true;
}
