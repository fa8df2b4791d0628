// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// parseLine on one line of text, in the section kind that the first byte picks (lines or
// not, disabled or not; the byte stays part of the text): first as Greek, registering its
// keys, then the same text as Czech, looking them up. The Czech reading of a text whose keys
// were all registered must not stop, and must give the same tokens as the Greek one.

#include "corpus/Fragment.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkTokens(const TokenList& tokens, const KeyIndex& keyIndex, int startNumber) {
    FUZZ_EXPECT(!tokens.empty());
    FUZZ_EXPECT(tokens.back().text() == U"\n");
    int previous = startNumber;
    for (const Token& token : tokens) {
        FUZZ_EXPECT(token.number > startNumber && token.number >= previous);
        previous = token.number;
        FUZZ_EXPECT(token.key >= -1 && token.key < static_cast<int>(keyIndex.keys.size()));
        FUZZ_EXPECT(token.level == LevelCommentary || token.level == LevelMarked || token.level == LevelText);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool inLines = size > 0 && (data[0] & 1);
    const bool disabled = size > 0 && (data[0] & 2);
    KeyIndex keyIndex;
    keyIndex.unification["vortos"] = "vorta";
    Fragment fragment;
    fragment.name = "B_1";
    TokenCursor cursor;
    cursor.inLines = inLines;
    cursor.level = inLines ? LevelText : LevelCommentary;
    const TokenCursor start = cursor;

    TokenList greek;
    FUZZ_EXPECT(parseLine(text, cursor, fragment, greek, true, disabled, keyIndex));
    checkTokens(greek, keyIndex, start.number);

    cursor = start;
    TokenList czech;
    // A key registered by the Greek reading is never missing.
    FUZZ_EXPECT(parseLine(text, cursor, fragment, czech, false, disabled, keyIndex));
    FUZZ_EXPECT(sameTokens(greek, czech));
    return 0;
}
