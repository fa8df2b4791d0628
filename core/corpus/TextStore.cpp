#include "TextStore.h"

#include "support/support.h"

#include <algorithm>

namespace {

// The smallest block, for stores that nobody reserved for (a line parsed on its own).
const std::size_t MinimumBlockUnits = 4096;

} // namespace

void TextStore::reserve(std::size_t count) {
    if (count <= left)
        return;
    // Left uninitialised: only the pages that texts are written to are ever touched.
    const std::size_t units = std::max(count, MinimumBlockUnits);
    blocks.emplace_back(new char32_t[units]);
    next = blocks.back().get();
    left = units;
}

std::u32string_view TextStore::storeUtf8(std::string_view utf8) {
    // A UTF-8 text has at most as many code points as bytes.
    reserve(utf8.size());
    return keep(utf8ToUcs4(utf8, next));
}

std::u32string_view TextStore::storeUtf8(std::string_view utf8, CharsetConverter& decoding) {
    reserve(utf8.size());
    return keep(utf8ToUcs4(utf8, next, decoding));
}

std::u32string_view TextStore::keep(std::size_t count) {
    const std::u32string_view stored(next, count);
    next += count;
    left -= count;
    return stored;
}
