// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the fuzz targets: loading a corpus from memory, which tells where it stops by its
// result, and the invariant check that crashes so that the fuzzer keeps the input.

#include "corpus/CorpusSource.h"
#include "corpus/Fragment.h"
#include "support/support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Loads the texts as the program loads a corpus, from memory; the result tells where
// loading stopped.
inline LoadResult loadTexts(const std::string& greek, const std::string& czech,
                            const std::string& configuration = std::string()) {
    CorpusTexts texts;
    texts.greek = greek;
    texts.czech = czech;
    texts.configuration = configuration;
    return loadCorpus(CorpusSource::inMemory(std::move(texts)));
}

// A broken invariant of the code under test: name it (seen when a finding is replayed) and
// crash so that the fuzzer keeps the input.
#define FUZZ_EXPECT(cond)                                                                                    \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "FUZZ_EXPECT(%s) failed at %s:%d\n", #cond, __FILE__, __LINE__);            \
            __builtin_trap();                                                                                \
        }                                                                                                    \
    } while (false)

// The same tokens, field by field (the fragment name aside).
inline bool sameTokens(const TokenList& a, const TokenList& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n)
        if (a[n].text() != b[n].text() || a[n].number != b[n].number || a[n].key != b[n].key ||
            a[n].level != b[n].level || a[n].lineNumber != b[n].lineNumber || a[n].inLines != b[n].inLines)
            return false;
    return true;
}
