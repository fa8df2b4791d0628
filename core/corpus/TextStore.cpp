// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextStore.h"

#include "support/support.h"

#include <algorithm>
#include <cstring>

namespace {

// The first block holds 1024 code points (a line parsed on its own); each new one twice the
// last, up to 64 Ki (256 KiB). A text longer than a block gets a block of its own size.
const std::size_t FirstBlockUnits = 1 << 10;
const std::size_t LargestBlockUnits = 1 << 16;
// Longer words are stored as they come: they seldom repeat.
const std::size_t LongestSharedBytes = 64;

// True when the count bytes at a and b are the same; short runs are compared in two
// overlapping pieces instead of through a call.
bool sameBytes(const char* a, const char* b, std::size_t count) {
    const auto same = [a, b](std::size_t at, auto piece) {
        decltype(piece) x, y;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    if (count >= 8 && count <= 16)
        return same(0, std::uint64_t()) && same(count - 8, std::uint64_t());
    if (count >= 4 && count < 8)
        return same(0, std::uint32_t()) && same(count - 4, std::uint32_t());
    return std::memcmp(a, b, count) == 0;
}

} // namespace

char32_t* TextStore::room(std::size_t count) {
    if (count > left) {
        nextBlockUnits = std::min(std::max(nextBlockUnits * 2, FirstBlockUnits), LargestBlockUnits);
        const std::size_t units = std::max(count, nextBlockUnits);
        // Left uninitialised: only what texts are written to is ever touched.
        blocks.emplace_back(new char32_t[units]);
        next = blocks.back().get();
        left = units;
    }
    return next;
}

std::u32string_view TextStore::commit(std::size_t count) {
    const std::u32string_view stored(next, count);
    next += count;
    left -= count;
    return stored;
}

std::u32string_view TextStore::findShared(std::string_view utf8, std::size_t hash) const {
    if (shared.empty())
        return {};
    const std::size_t mask = shared.size() - 1;
    for (std::size_t n = hash & mask;; n = (n + 1) & mask) {
        const Shared& entry = shared[n];
        if (!entry.text)
            return {};
        if (entry.hash == static_cast<std::uint32_t>(hash) && entry.byteCount == utf8.size() &&
            sameBytes(sharedBytes.data() + entry.bytesAt, utf8.data(), utf8.size()))
            return std::u32string_view(entry.text, entry.length);
    }
}

void TextStore::share(std::string_view utf8, std::size_t hash, std::u32string_view text) {
    if ((sharedCount + 1) * 2 > shared.size()) {
        std::vector<Shared> grown(std::max<std::size_t>(256, shared.size() * 2));
        const std::size_t mask = grown.size() - 1;
        for (const Shared& entry : shared) {
            if (!entry.text)
                continue;
            std::size_t n = entry.hash & mask;
            while (grown[n].text)
                n = (n + 1) & mask;
            grown[n] = entry;
        }
        shared.swap(grown);
    }
    const std::size_t mask = shared.size() - 1;
    std::size_t n = hash & mask;
    while (shared[n].text)
        n = (n + 1) & mask;
    shared[n] =
        Shared{text.data(), static_cast<std::uint32_t>(sharedBytes.size()), static_cast<std::uint32_t>(hash),
               static_cast<std::uint16_t>(utf8.size()), static_cast<std::uint16_t>(text.size())};
    sharedBytes.append(utf8);
    ++sharedCount;
}

std::u32string_view TextStore::storeUtf8(std::string_view utf8) {
    return store(utf8, nullptr);
}

std::u32string_view TextStore::storeUtf8(std::string_view utf8, CharsetConverter& decoding) {
    return store(utf8, &decoding);
}

std::u32string_view TextStore::store(std::string_view utf8, CharsetConverter* decoding) {
    if (utf8.empty())
        return {};
    // A UTF-8 text has at most as many code points as bytes.
    if (utf8.size() <= LongestSharedBytes) {
        const std::size_t hash = shortTextHash(utf8);
        const std::u32string_view found = findShared(utf8, hash);
        if (found.data())
            return found;
        // Only a well-formed word is shared: anything else is reported each time it is stored.
        const long decoded = decodeWellFormedUtf8(utf8, room(utf8.size()));
        if (decoded >= 0) {
            const std::u32string_view stored = commit(static_cast<std::size_t>(decoded));
            if (!stored.empty())
                share(utf8, hash, stored);
            return stored;
        }
    }
    char32_t* out = room(utf8.size());
    return commit(decoding ? utf8ToUcs4(utf8, out, *decoding) : utf8ToUcs4(utf8, out));
}
