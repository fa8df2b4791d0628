// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UCS-4 to UTF-8 on arbitrary units (the input's bytes taken four at a time, least
// significant first). The result must be exactly what iconv itself makes of the units
// (empty, after the report, for surrogates and values from 0x80000000), whatever shortcut
// the conversion takes, and it decodes back to the same units. glibc's iconv also encodes
// values beyond U+10FFFF, in up to six bytes, which the buffer's sixteen bytes per unit
// hold. Long inputs make the shared output buffer grow, by the same rule either way.

#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The conversion done by iconv alone, through a converter of our own.
std::string iconvEncode(const Ucs4String& units) {
    static CharsetConverter reference("UTF-8", "UCS-4LE");
    std::string bytes(6 * units.size(), '\0');
    const long written = reference.convert(reinterpret_cast<const char*>(units.data()),
                                           units.size() * sizeof(char32_t), bytes.data(), bytes.size());
    bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Ucs4String units(size / 4, U'\0');
    for (std::size_t n = 0; n < units.size(); ++n)
        units[n] = static_cast<char32_t>(data[4 * n] | data[4 * n + 1] << 8 | data[4 * n + 2] << 16 |
                                         static_cast<std::uint32_t>(data[4 * n + 3]) << 24);
    const std::size_t bufferBefore = sharedOutputBufferSize();
    const std::string bytes = ucs4ToUtf8(units);
    FUZZ_EXPECT(bytes == iconvEncode(units));
    if (!units.empty()) {
        const std::size_t needed = 16 * units.size();
        const std::size_t initial = bufferBefore ? bufferBefore : 32768;
        FUZZ_EXPECT(sharedOutputBufferSize() == (initial < needed ? needed : initial));
    }
    if (bytes.empty())
        return 0;
    FUZZ_EXPECT(bytes.size() >= units.size() && bytes.size() <= 6 * units.size());
    FUZZ_EXPECT(utf8ToUcs4(bytes) == units);
    return 0;
}
