// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 to UCS-4 on arbitrary bytes. The result must be exactly what iconv itself makes of
// the bytes (empty, after the report, for invalid or cut-off input), whatever shortcut the
// conversion takes. Valid input converts back to the same bytes, and within Unicode's range
// agrees with Qt's decoder, but for a leading byte-order mark, which Qt drops. (glibc's iconv
// also decodes the old longer forms of values beyond U+10FFFF, which Qt replaces.)

#include "fuzzsupport.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The conversion done by iconv alone, through a converter of our own.
Ucs4String iconvDecode(const std::string& bytes) {
    static CharsetConverter reference("UCS-4LE", "UTF-8");
    std::vector<char32_t> units(bytes.size());
    const long written = reference.convert(bytes.data(), bytes.size(), reinterpret_cast<char*>(units.data()),
                                           units.size() * sizeof(char32_t));
    return written > 0 ? Ucs4String(units.data(), static_cast<std::size_t>(written) / sizeof(char32_t))
                       : Ucs4String();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Ucs4String units = utf8ToUcs4(bytes);
    FUZZ_EXPECT(units == iconvDecode(bytes));
    if (units.empty())
        return 0;
    bool unicode = true;
    for (const char32_t unit : units) {
        FUZZ_EXPECT(unit < 0xD800 || unit > 0xDFFF);
        unicode = unicode && unit <= 0x10FFFF;
    }
    FUZZ_EXPECT(ucs4ToUtf8(units) == bytes);
    // Qt's decoder also drops a leading byte-order mark, which the conversion keeps as U+FEFF.
    if (!unicode || units.front() == 0xFEFF)
        return 0;
    const QString qt = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    FUZZ_EXPECT(qt.toUcs4() == QList<uint>(units.begin(), units.end()));
    return 0;
}
