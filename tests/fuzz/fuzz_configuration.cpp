// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration reader on a file of arbitrary bytes, then a small corpus loaded under
// whatever configuration was read. A malformed second section stops loading at the
// configuration file's check; a configuration that was accepted never makes the loading stop,
// because unification treats the Greek and the Czech keys alike.

#include "corpus/Fragment.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char GreekSample[] = "---Frag: B_1\n"
                           "Note: (Editor II)\n"
                           "---prelude:\n"
                           "(1)\tselin{selis} [tuli]\n"
                           "---lines:\n"
                           "1\tmalo vorta,{vortos} selin{selis}|\n"
                           "2\t[pera mon{mona} tuli].\n"
                           "---refs:\n"
                           "1\tAuthor{auctor} Book III, 4\n"
                           "---\n"
                           "---Frag: B_12\n"
                           "Note: \n"
                           "---lines:\n"
                           "1\tvorta{vortos} mon{mona} selin{sela}\n"
                           "---refs:\n"
                           "---\n";

const char CzechSample[] = "---Frag: B_1\n"
                           "Note: (Editor II)\n"
                           "---lines:\n"
                           "1\tmalo{mona} vorta{vortos}\n"
                           "---refs:\n"
                           "1\tAutor{auctor}\n"
                           "---\n"
                           "---Frag: B_12\n"
                           "Note: \n"
                           "---lines:\n"
                           "1\tsela{sela} selin{selis}\n"
                           "---refs:\n"
                           "---\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string configuration(reinterpret_cast<const char*>(data), size);
    const LoadResult loaded = loadTexts(GreekSample, CzechSample, configuration);
    if (loaded.stop) {
        FUZZ_EXPECT(!loaded.stop->aborts); // refused at the configuration file's check, not in a text
        FUZZ_EXPECT(loaded.stop->condition == "prefixIs(l,\"B_\")");
        return 0;
    }
    const Corpus& corpus = *loaded.corpus;
    for (const std::string& name : corpus.disabled)
        FUZZ_EXPECT(prefixIs(name, "B_") && name.find('\n') == std::string::npos &&
                    name.find('\0') == std::string::npos);
    FUZZ_EXPECT(corpus.greek.size() == 2 && corpus.czech.size() == 2);
    for (const std::vector<Fragment>* variant : {&corpus.greek, &corpus.czech})
        for (const Fragment& fragment : *variant)
            if (corpus.isDisabled(fragment.name))
                for (const Token& token : fragment.lines)
                    FUZZ_EXPECT(token.level != LevelText || token.text().size() == 1);
    return 0;
}
