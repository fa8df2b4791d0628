#pragma once

// Shared by the fuzz targets: the assertion stop ends the current input instead of the
// process, so that the fuzzer goes on; anything else that goes wrong is a finding.

#include "support/support.h"

#include <cstdlib>

// Thrown by the assertion hook after the report; the target catches it at its top.
struct AssertionStop {};

[[noreturn]] inline void throwAssertionStop() {
    throw AssertionStop{};
}

inline void installAssertionStop() {
    setAssertionHook(throwAssertionStop);
}

// A broken invariant of the code under test: crash so that the fuzzer keeps the input.
#define FUZZ_EXPECT(cond)                                                                                    \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            __builtin_trap();                                                                                \
    } while (false)
