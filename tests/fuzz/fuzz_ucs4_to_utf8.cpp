// UCS-4 to UTF-8 on arbitrary units (the input's bytes taken four at a time, least
// significant first). Units that iconv refuses (surrogates, values from 0x80000000) give an
// empty result after the report; otherwise the UTF-8 text decodes back to the same units.
// glibc's iconv also encodes values beyond U+10FFFF, in up to six bytes, which the buffer's
// sixteen bytes per unit hold. Long inputs make the shared output buffer grow.

#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installAssertionStop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Ucs4String units(size / 4, U'\0');
    for (std::size_t n = 0; n < units.size(); ++n)
        units[n] = static_cast<char32_t>(data[4 * n] | data[4 * n + 1] << 8 | data[4 * n + 2] << 16 |
                                         static_cast<std::uint32_t>(data[4 * n + 3]) << 24);
    const std::string bytes = ucs4ToUtf8(units);
    FUZZ_EXPECT(sharedOutputBufferSize() == 0 || sharedOutputBufferSize() >= 16 * units.size());
    if (bytes.empty())
        return 0;
    FUZZ_EXPECT(bytes.size() >= units.size() && bytes.size() <= 6 * units.size());
    FUZZ_EXPECT(utf8ToUcs4(bytes) == units);
    return 0;
}
