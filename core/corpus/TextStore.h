// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Storage for the code points of token texts. Tokens hold views into it; storing never moves
// what is already stored, so every view stays valid as long as the store lives. The fragments
// read from one text share one store (each holds it), so a fragment and every copy of it keep
// their tokens' texts alive.
//
// The store holds each short word once: a word stored again gets a view of the code points
// stored the first time, without decoding them again. A text is mostly the same few thousand
// words, so the store stays a small fraction of the text's size. Blocks grow with what is
// stored, from a few kilobytes for a line parsed on its own to a few hundred for a large text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharsetConverter;

class TextStore final {
public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // Decodes UTF-8 text as utf8ToUcs4 does (with the same reports), stores the code points
    // and returns a view of them (possibly of an equal text stored before).
    std::u32string_view storeUtf8(std::string_view utf8);
    // The same through the caller's decoding converter, which reports where it was told to.
    std::u32string_view storeUtf8(std::string_view utf8, CharsetConverter& decoding);

private:
    // storeUtf8 through decoding, or through the thread's own converter when it is null.
    std::u32string_view store(std::string_view utf8, CharsetConverter* decoding);
    // Room for count more code points in the current block.
    char32_t* room(std::size_t count);
    std::u32string_view commit(std::size_t count);
    // The stored text of utf8 (with its hash), or an empty view with a null data pointer.
    std::u32string_view findShared(std::string_view utf8, std::size_t hash) const;
    void share(std::string_view utf8, std::size_t hash, std::u32string_view text);

    std::vector<std::unique_ptr<char32_t[]>> blocks;
    std::size_t nextBlockUnits = 0;
    char32_t* next = nullptr;
    std::size_t left = 0;

    // The shared words: open addressing (at most half full) over their UTF-8 bytes, which
    // sharedBytes keeps.
    struct Shared {
        const char32_t* text = nullptr; // null: an empty slot
        std::uint32_t bytesAt = 0;
        std::uint32_t hash = 0;
        std::uint16_t byteCount = 0;
        std::uint16_t length = 0;
    };
    std::vector<Shared> shared;
    std::size_t sharedCount = 0;
    std::string sharedBytes;
};
