// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The checker against loading on the same texts: the input is the Greek text, and after a
// line "====" the Czech one (without it, the same bytes serve as both). The checker must say
// that the program stops exactly when loading the two texts stops.

#include "corpus/Check.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n====\n";
    const std::size_t cut = input.find(separator);
    CorpusTexts texts;
    texts.greek = input.substr(0, cut);
    texts.czech = cut == std::string::npos ? texts.greek : input.substr(cut + separator.size());

    const CorpusSource source = CorpusSource::inMemory(texts);
    const bool stopped = loadCorpus(source).stop.has_value();

    bool saysStop = false;
    for (const Finding& finding : collectFindings(source))
        saysStop = saysStop || (finding.severity == Severity::Error &&
                                finding.message.find("the program stops here") != std::string::npos);
    // A message may quote a line that holds the same words (the fuzzer learns them from the
    // comparison above): such a text says nothing about the stop.
    if (input.find("the program stops here") == std::string::npos)
        FUZZ_EXPECT(saysStop == stopped);
    return 0;
}
