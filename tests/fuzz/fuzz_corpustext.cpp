// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole corpus text through the reader and loading: first as the Greek text alone,
// registering keys, then the same bytes as the Greek and the Czech text, which looks them up.
// A malformed block stops loading, which ends the input. When the Greek reading gets through,
// the Czech one must too, with the same fragments and tokens, and every keyed token must be
// found again by its number.

#include "corpus/Fragment.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void checkNumbering(const Fragment& fragment, const KeyIndex& keyIndex) {
    int previous = 0;
    for (const TokenList* section : {&fragment.prelude, &fragment.lines, &fragment.refs})
        for (const Token& token : *section) {
            FUZZ_EXPECT(token.number >= previous);
            previous = token.number;
            FUZZ_EXPECT(token.key < static_cast<int>(keyIndex.keys.size()));
            if (token.key >= 0) {
                const Token* found = fragment.tokenAt(token.number);
                FUZZ_EXPECT(found && (found == &token || found->text() == U"["));
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (loadTexts(text, std::string()).stop)
        return 0;
    const LoadResult loaded = loadTexts(text, text);
    FUZZ_EXPECT(loaded.corpus); // the Greek reading did not stop
    const Corpus& corpus = *loaded.corpus;

    FUZZ_EXPECT(corpus.greek.size() == corpus.czech.size());
    std::size_t keyed = 0;
    for (std::size_t n = 0; n < corpus.greek.size(); ++n) {
        const Fragment& greek = corpus.greek[n];
        const Fragment& czech = corpus.czech[n];
        FUZZ_EXPECT(greek.name == czech.name && greek.note == czech.note);
        FUZZ_EXPECT(sameTokens(greek.prelude, czech.prelude) && sameTokens(greek.lines, czech.lines) &&
                    sameTokens(greek.refs, czech.refs));
        checkNumbering(greek, corpus.keyIndex);
        for (const TokenList* section : {&greek.prelude, &greek.lines, &greek.refs})
            for (const Token& token : *section)
                keyed += token.key >= 0;
    }
    std::size_t occurrences = 0;
    for (const KeyEntry& entry : corpus.keyIndex.keys)
        occurrences += entry.occurrences.size();
    FUZZ_EXPECT(occurrences == keyed);
    return 0;
}
