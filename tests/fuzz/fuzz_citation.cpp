// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting runs of lines and the keys in common on a corpus of arbitrary text, loaded as both
// variants. Oracles: every token of the prelude and the lines belongs to a quotable line, in
// reading order; a quotation has its heading and exactly one line per quoted line; both
// languages add a blank line and at least the quoted lines again (the Czech is the same text);
// the keys in common are used by two fragments or more and come in the legend's order.

#include "corpus/Citation.h"
#include "corpus/Fragment.h"
#include "corpus/KeysInCommon.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Bounds the work for one input: fragments looked at, and line ranges per fragment.
const std::size_t MostFragments = 16;
const int MostLines = 12;

std::size_t lineEnds(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void checkLinesOf(const Fragment& fragment) {
    const int count = quotableLineCount(fragment);
    for (const bool inPrelude : {true, false}) {
        const TokenList& section = inPrelude ? fragment.prelude : fragment.lines;
        int previous = inPrelude ? 0 : static_cast<int>(fragment.sourcePrelude.size());
        for (std::size_t index = 0; index < section.size(); ++index) {
            const int line = quotableLineOf(fragment, inPrelude, index);
            FUZZ_EXPECT(line >= previous && line < count);
            previous = line;
        }
        FUZZ_EXPECT(quotableLineOf(fragment, inPrelude, section.size()) == -1);
    }
}

// czech is the fragment read from the same text as the Czech variant.
void checkQuotations(const Corpus& corpus, const Fragment& fragment, const Fragment* czech) {
    const int count = std::min(quotableLineCount(fragment), MostLines);
    for (int first = 0; first < count; ++first)
        for (int last = first; last < count; ++last) {
            const std::string quoted =
                passageCitation(fragment, corpus.keyIndex, "A", LineRange{first, last});
            FUZZ_EXPECT(quoted.rfind("A, " + fragment.name, 0) == 0);
            const std::size_t lines = static_cast<std::size_t>(last - first + 1);
            FUZZ_EXPECT(lineEnds(quoted) == 1 + lines);
            const std::string both =
                bilingualCitation(fragment, czech, corpus.keyIndex, "A", LineRange{first, last});
            FUZZ_EXPECT(both.rfind(quoted, 0) == 0);
            if (czech)
                FUZZ_EXPECT(both.size() > quoted.size() && both[quoted.size()] == '\n' &&
                            lineEnds(both) >= lineEnds(quoted) + 1 + lines);
        }
}

void checkKeysInCommon(const Corpus& corpus, const std::vector<const Fragment*>& fragments) {
    const std::vector<KeyInCommon> common = keysInCommon(fragments, corpus.keyIndex);
    for (std::size_t n = 0; n < common.size(); ++n) {
        const KeyInCommon& key = common[n];
        FUZZ_EXPECT(key.uses.size() == fragments.size() && key.fragmentsUsing >= 2);
        int total = 0;
        int using_ = 0;
        for (const int uses : key.uses) {
            total += uses;
            using_ += uses > 0 ? 1 : 0;
        }
        FUZZ_EXPECT(total == key.totalUses && using_ == key.fragmentsUsing);
        FUZZ_EXPECT(corpus.keyIndex.keys[static_cast<std::size_t>(key.key)].key == key.name);
        if (n > 0) {
            const KeyInCommon& before = common[n - 1];
            FUZZ_EXPECT(before.fragmentsUsing > key.fragmentsUsing ||
                        (before.fragmentsUsing == key.fragmentsUsing &&
                         (before.totalUses > key.totalUses ||
                          (before.totalUses == key.totalUses && before.name < key.name))));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LoadResult loaded = loadTexts(text, text);
    if (loaded.stop)
        return 0;
    const Corpus& corpus = *loaded.corpus;
    std::vector<const Fragment*> shown;
    for (std::size_t n = 0; n < corpus.greek.size() && n < MostFragments; ++n) {
        const Fragment& fragment = corpus.greek[n];
        checkLinesOf(fragment);
        checkQuotations(corpus, fragment, n < corpus.czech.size() ? &corpus.czech[n] : nullptr);
        if (shown.size() < 4)
            shown.push_back(&fragment);
    }
    checkKeysInCommon(corpus, shown);
    return 0;
}
