#include "Fragment.h"

#include <string_view>

namespace {

// The texts of the tokens that parseLine makes up itself live here, not in a text store.
const std::u32string_view OpeningBracket = U"[";
const std::u32string_view ClosingBracket = U"]";
const std::u32string_view LineEnd = U"\n";
const char Marks[] = ".,:;?";
const char32_t MarkTexts[] = U".,:;?";
const std::size_t MarkCount = sizeof Marks - 1;

// Stores a copy of the cursor with text.
void store(const Token& cursor, TokenList& section, std::u32string_view text) {
    section.push_back(cursor);
    section.back().setText(text);
}

// Starts the next token: a new number and no key.
void advance(Token& cursor) {
    ++cursor.number;
    cursor.key = -1;
}

bool endsWith(std::string_view s, char c) {
    return !s.empty() && s.back() == c;
}

} // namespace

// Works on views into the line: only a key that needs unifying and the stored code points are
// new; the tokens themselves are plain records.
void parseLine(std::string_view line, TokenCursor& cursor, Fragment& fragment, TokenList& section,
               bool registerKeys, bool disabled, KeyIndex& keyIndex) {
    if (!fragment.texts)
        fragment.texts = std::make_shared<TextStore>();
    TextStore& texts = *fragment.texts;
    std::string written; // a key as written, reused from chunk to chunk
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

        if (!chunk.empty() && chunk.front() == '[') {
            cursor.level = LevelCommentary;
            chunk = withoutLeading(chunk, '[');
            ++cursor.number;
            store(cursor, section, OpeningBracket);
        }

        const bool marked = endsWith(chunk, '|');
        const int levelBeforeMark = cursor.level;
        if (marked) {
            cursor.level = LevelMarked;
            chunk = withoutTrailing(chunk, '|');
        }

        // Key markup: "{", the key and one or more "}" at the end of the chunk.
        std::string_view word = chunk;
        if (endsWith(chunk, '}')) {
            const std::string_view braced = withoutTrailing(chunk, '}');
            const std::size_t open = braced.find('{');
            word = braced.substr(0, open);
            written.assign(open == std::string_view::npos ? std::string_view() : braced.substr(open + 1));
            const std::string& key = keyIndex.unified(written);
            cursor.key = registerKeys ? keyIndex.registerOccurrence(key, cursor.fragment, cursor.number)
                                      : keyIndex.indexOf(key);
        }

        // Closing brackets, possibly followed by one mark, are split off only in the lines.
        bool closes = false;
        std::size_t mark = 0; // the found mark's position in Marks, plus one
        if (cursor.inLines) {
            if (endsWith(word, ']')) {
                closes = true;
                word = withoutTrailing(word, ']');
            }
            // "]" and a mark: the run of that mark and then the run of brackets go. The marks
            // are tried in turn on what is left, the last one found is kept.
            for (std::size_t m = 0; m < MarkCount; ++m) {
                if (word.size() >= 2 && word.back() == Marks[m] && word[word.size() - 2] == ']') {
                    closes = true;
                    word = withoutTrailing(withoutTrailing(word, Marks[m]), ']');
                    mark = m + 1;
                }
            }
        }

        store(cursor, section, texts.storeUtf8(word));
        if (marked)
            cursor.level = levelBeforeMark;
        if (closes) {
            advance(cursor);
            store(cursor, section, ClosingBracket);
            cursor.level = LevelText;
        }
        if (mark) {
            advance(cursor);
            store(cursor, section, std::u32string_view(MarkTexts + mark - 1, 1));
        }
    }
    advance(cursor);
    store(cursor, section, LineEnd);
}
