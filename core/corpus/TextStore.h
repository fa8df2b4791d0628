#pragma once

// Storage for the code points of token texts. Tokens hold views into it; storing never moves
// what is already stored, so every view stays valid as long as the store lives. The fragments
// read from one text share one store (each holds it), so a fragment and every copy of it keep
// their tokens' texts alive.
//
// Blocks are sized from what the reader reserves: the byte size of the text it is about to
// read bounds the code points of all its words, so a whole text normally takes one block.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class CharsetConverter;

class TextStore final {
public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // Makes room for count more code points in one block.
    void reserve(std::size_t count);
    // Decodes UTF-8 text as utf8ToUcs4 does (with the same reports), stores the code points
    // and returns a view of them.
    std::u32string_view storeUtf8(std::string_view utf8);
    // The same through the caller's decoding converter, which reports where it was told to.
    std::u32string_view storeUtf8(std::string_view utf8, CharsetConverter& decoding);

private:
    // Keeps the count code points just decoded at next.
    std::u32string_view keep(std::size_t count);

    std::vector<std::unique_ptr<char32_t[]>> blocks;
    char32_t* next = nullptr;
    std::size_t left = 0;
};
