#include "Fragment.h"

#include <string_view>

namespace {

const Ucs4String OpeningBracket = U"[";
const Ucs4String ClosingBracket = U"]";
const Ucs4String LineEnd = U"\n";
const char Marks[] = {'.', ',', ':', ';', '?'};

// Stores a copy of the cursor with text. The cursor itself keeps no text: nothing reads it,
// and leaving it empty spares a copy of every word.
void store(const Token& cursor, TokenList& section, Ucs4String text) {
    section.push_back(cursor);
    section.back().text = std::move(text);
}

// Starts the next token: a new number and no key.
void advance(Token& cursor) {
    ++cursor.number;
    cursor.key = -1;
}

// Removes the run of c at the start or at the end of s.
std::string_view withoutLeading(std::string_view s, char c) {
    const std::size_t first = s.find_first_not_of(c);
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view withoutTrailing(std::string_view s, char c) {
    const std::size_t last = s.find_last_not_of(c);
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

} // namespace

// Works on views into the line so that only the key and the converted word are new strings.
void parseLine(const std::string& text, Token& cursor, TokenList& section, bool registerKeys, bool disabled,
               KeyIndex& keyIndex) {
    const std::string_view line = text;
    std::size_t position = 0;
    while (position < line.size()) {
        advance(cursor);
        // Chunks are cut at single spaces; two spaces in a row give an empty chunk.
        std::size_t space = line.find(' ', position);
        if (space == std::string_view::npos)
            space = line.size();
        std::string_view chunk = line.substr(position, space - position);
        position = space < line.size() ? space + 1 : space;

        if (disabled)
            cursor.level = LevelCommentary;

        if (prefixIs(chunk, "[")) {
            cursor.level = LevelCommentary;
            chunk = withoutLeading(chunk, '[');
            ++cursor.number;
            store(cursor, section, OpeningBracket);
        }

        const bool marked = suffixIs(chunk, "|");
        const int levelBeforeMark = cursor.level;
        if (marked) {
            cursor.level = LevelMarked;
            chunk = withoutTrailing(chunk, '|');
        }

        // Key markup: "{", the key and one or more "}" at the end of the chunk.
        std::string_view word = chunk;
        if (suffixIs(chunk, "}")) {
            const std::string_view braced = withoutTrailing(chunk, '}');
            const std::size_t open = braced.find('{');
            word = braced.substr(0, open);
            const std::string written(open == std::string_view::npos ? std::string_view()
                                                                     : braced.substr(open + 1));
            const std::string key = keyIndex.unify(written);
            cursor.key = registerKeys ? keyIndex.registerOccurrence(key, cursor) : keyIndex.indexOf(key);
        }

        // Closing brackets, possibly followed by one mark, are split off only in the lines.
        bool closes = false;
        char mark = '\0';
        if (cursor.inLines) {
            if (suffixIs(word, "]")) {
                closes = true;
                word = withoutTrailing(word, ']');
            }
            for (const char m : Marks) {
                const char bracketAndMark[] = {']', m, '\0'};
                if (suffixIs(word, bracketAndMark)) {
                    closes = true;
                    word = withoutTrailing(withoutTrailing(word, m), ']');
                    mark = m;
                }
            }
        }

        store(cursor, section, utf8ToUcs4(word));
        if (marked)
            cursor.level = levelBeforeMark;
        if (closes) {
            advance(cursor);
            store(cursor, section, ClosingBracket);
            cursor.level = LevelText;
        }
        if (mark) {
            advance(cursor);
            store(cursor, section, Ucs4String(1, static_cast<char32_t>(mark)));
        }
    }
    advance(cursor);
    store(cursor, section, LineEnd);
}
