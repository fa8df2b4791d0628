// UTF-8 to UCS-4 on arbitrary bytes. Invalid or cut-off input gives an empty result (after
// the report); valid input gives one unit per character and converts back to the same
// bytes, and within Unicode's range it agrees with Qt's decoder. (glibc's iconv also
// decodes the old longer forms of values beyond U+10FFFF, which Qt replaces.)

#include "fuzzsupport.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installAssertionStop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Ucs4String units = utf8ToUcs4(bytes);
    FUZZ_EXPECT(units.size() <= bytes.size());
    if (units.empty())
        return 0;
    bool unicode = true;
    for (const char32_t unit : units) {
        FUZZ_EXPECT(unit < 0xD800 || unit > 0xDFFF);
        unicode = unicode && unit <= 0x10FFFF;
    }
    FUZZ_EXPECT(ucs4ToUtf8(units) == bytes);
    if (!unicode)
        return 0;
    const QString qt = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    FUZZ_EXPECT(qt.toUcs4() == QList<uint>(units.begin(), units.end()));
    return 0;
}
