// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fragment.h"

#include "CorpusReader.h"

#include <string_view>

namespace {

// The texts of the tokens that parseLine makes up itself live here, not in a text store.
const std::u32string_view OpeningBracket = U"[";
const std::u32string_view ClosingBracket = U"]";
const std::u32string_view LineEnd = U"\n";
const char Marks[] = ".,:;?";
const char32_t MarkTexts[] = U".,:;?";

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

std::u32string_view markText(char mark) {
    const std::size_t position = std::string_view(Marks).find(mark);
    return std::u32string_view(MarkTexts + position, 1);
}

} // namespace

// Works on views into the line: only a key that needs unifying and the stored code points are
// new; the tokens themselves are plain records.
bool parseLine(std::string_view line, TokenCursor& cursor, Fragment& fragment, TokenList& section,
               bool registerKeys, bool disabled, KeyIndex& keyIndex, CharsetConverter* decoding) {
    if (!fragment.texts)
        fragment.texts = std::make_shared<TextStore>();
    TextStore& texts = *fragment.texts;
    std::string written; // a key as written, reused from chunk to chunk
    MarkupChunks chunks(line, cursor.inLines);
    MarkupChunk chunk;
    while (chunks.next(chunk)) {
        advance(cursor);
        if (disabled)
            cursor.level = LevelCommentary;

        if (chunk.opens) {
            cursor.level = LevelCommentary;
            ++cursor.number;
            store(cursor, section, OpeningBracket);
        }

        const int levelBeforeMark = cursor.level;
        if (chunk.marked)
            cursor.level = LevelMarked;

        if (chunk.keyed) {
            written.assign(chunk.key);
            const std::string& key = keyIndex.unified(written);
            if (registerKeys) {
                cursor.key = keyIndex.registerOccurrence(key, cursor.fragment, cursor.number);
            } else {
                cursor.key = keyIndex.find(key);
                if (cursor.key < 0)
                    return false;
            }
        }

        store(cursor, section,
              decoding ? texts.storeUtf8(chunk.word, *decoding) : texts.storeUtf8(chunk.word));
        if (chunk.marked)
            cursor.level = levelBeforeMark;
        if (chunk.closes) {
            advance(cursor);
            store(cursor, section, ClosingBracket);
            cursor.level = LevelText;
        }
        if (chunk.mark) {
            advance(cursor);
            store(cursor, section, markText(chunk.mark));
        }
    }
    advance(cursor);
    store(cursor, section, LineEnd);
    return true;
}
