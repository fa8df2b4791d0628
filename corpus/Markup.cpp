#include "Fragment.h"

namespace {

const Ucs4String OpeningBracket = U"[";
const Ucs4String ClosingBracket = U"]";
const Ucs4String LineEnd = U"\n";
const char Marks[] = {'.', ',', ':', ';', '?'};

void store(Token& cursor, TokenList& section, Ucs4String text) {
    cursor.text = std::move(text);
    section.push_back(cursor);
}

// Starts the next token: a new number and no key.
void advance(Token& cursor) {
    ++cursor.number;
    cursor.key = -1;
}

} // namespace

void parseLine(const std::string& text, Token& cursor, TokenList& section, bool registerKeys, bool disabled,
               KeyIndex& keyIndex) {
    std::size_t position = 0;
    while (position < text.size()) {
        advance(cursor);
        // Chunks are cut at single spaces; two spaces in a row give an empty chunk.
        std::size_t space = text.find(' ', position);
        if (space == std::string::npos)
            space = text.size();
        std::string chunk = text.substr(position, space - position);
        position = space < text.size() ? space + 1 : space;

        if (disabled)
            cursor.level = LevelCommentary;

        if (prefixIs(chunk, "[")) {
            cursor.level = LevelCommentary;
            chunk = trimLeft(chunk, "[");
            ++cursor.number;
            store(cursor, section, OpeningBracket);
        }

        const bool marked = suffixIs(chunk, "|");
        const int levelBeforeMark = cursor.level;
        if (marked) {
            cursor.level = LevelMarked;
            chunk = trimRight(chunk, "|");
        }

        std::string word = chunk;
        if (suffixIs(chunk, "}")) {
            const std::string key = keyIndex.unify(splitAt(trimRight(chunk, "}"), word, '{'));
            cursor.key = registerKeys ? keyIndex.registerOccurrence(key, cursor) : keyIndex.indexOf(key);
        }

        // Closing brackets, possibly followed by one mark, are split off only in the lines.
        bool closes = false;
        char mark = '\0';
        if (cursor.inLines) {
            if (suffixIs(word, "]")) {
                closes = true;
                word = trimRight(word, "]");
            }
            for (const char m : Marks) {
                if (suffixIs(word, std::string("]") + m)) {
                    closes = true;
                    const char set[] = {m, '\0'};
                    word = trimRight(trimRight(word, set), "]");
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
