// The configuration reader on a file of arbitrary bytes in the working directory, then a
// small corpus loaded under whatever configuration was read. A malformed second section is
// reported and refused; a configuration that was accepted never makes the loading stop,
// because unification treats the Greek and the Czech keys alike.

#include "corpus/Fragment.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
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

void writeConfiguration(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen("fragments_config", "wb");
    FUZZ_EXPECT(file);
    FUZZ_EXPECT(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installAssertionStop();
    // The reader takes the configuration file from the working directory: give this process
    // a directory of its own.
    char pattern[] = "/tmp/skarnavoli-fuzz-configuration-XXXXXX";
    const char* directory = ::mkdtemp(pattern);
    if (!directory || ::chdir(directory) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeConfiguration(data, size);
    Corpus corpus;
    const bool accepted = corpus.readConfiguration();
    for (const std::string& name : corpus.disabled)
        FUZZ_EXPECT(prefixIs(name, "B_") && name.find('\n') == std::string::npos &&
                    name.find('\0') == std::string::npos);
    if (!accepted)
        return 0;

    try {
        lineReader().openText(GreekSample);
        readFragments(corpus, corpus.greek, true);
        lineReader().openText(CzechSample);
        readFragments(corpus, corpus.czech, false);
    } catch (const AssertionStop&) {
        FUZZ_EXPECT(!"loading stopped under an accepted configuration");
    }
    FUZZ_EXPECT(corpus.greek.size() == 2 && corpus.czech.size() == 2);
    for (const std::vector<Fragment>* variant : {&corpus.greek, &corpus.czech})
        for (const Fragment& fragment : *variant)
            if (corpus.isDisabled(fragment.name))
                for (const Token& token : fragment.lines)
                    FUZZ_EXPECT(token.level != LevelText || token.text().size() == 1);
    return 0;
}
