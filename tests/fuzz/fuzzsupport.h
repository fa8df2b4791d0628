#pragma once

// Shared by the fuzz targets: the assertion stop ends the current input instead of the
// process, so that the fuzzer goes on; anything else that goes wrong is a finding.

#include "corpus/Fragment.h"
#include "support/support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Thrown by the assertion hook after the report; the target catches it at its top.
struct AssertionStop {};

[[noreturn]] inline void throwAssertionStop() {
    throw AssertionStop{};
}

inline void installAssertionStop() {
    setAssertionHook(throwAssertionStop);
}

// Reads text as a corpus text into fragments, as loading reads a variant (registering keys
// when registerKeys); false when the reading stopped through the assertion.
inline bool readCorpusText(const std::string& text, Corpus& corpus, std::vector<Fragment>& fragments,
                           bool registerKeys) {
    try {
        lineReader().openText(text);
        readFragments(corpus, fragments, registerKeys);
    } catch (const AssertionStop&) {
        return false;
    }
    return true;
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

