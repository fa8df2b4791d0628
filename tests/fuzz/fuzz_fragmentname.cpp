// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Go to Fragment's names on arbitrary input: the bytes before the first NUL are the fragment
// names, one a line; the rest is what the reader typed. What must hold:
// - a name found is a fragment's name, and the first of that name: typing it finds it again;
// - a name typed byte for byte as a fragment is named finds that fragment (nothing typed
//   finds nothing);
// - what is found carries the digits typed, in order, and ends as the text typed ends (the
//   prefix, blanks and separators come and go, letters may differ in case);
// - blanks around the text typed change nothing (where no name begins or ends with a blank).

#include "corpus/FragmentNames.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string::npos)
        return 0;
    std::vector<Fragment> fragments;
    std::string_view names(input.data(), split);
    while (!names.empty()) {
        const std::size_t end = std::min(names.find('\n'), names.size());
        fragments.emplace_back();
        fragments.back().name = std::string(names.substr(0, end));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    const std::string typed = input.substr(split + 1);

    const std::string found = fragmentNameFor(fragments, typed);
    if (!found.empty()) {
        FUZZ_EXPECT(hasFragmentNamed(fragments, found));
        FUZZ_EXPECT(fragmentNameFor(fragments, found) == found);
        // Only a prefix without digits and separators come or go: the digits are those typed,
        // in order, and the name ends as the text typed ends, in some case.
        FUZZ_EXPECT(digitsOf(found) == digitsOf(typed));
        std::string_view foundEnd = found;
        while (!foundEnd.empty() && isBlank(foundEnd.back()))
            foundEnd.remove_suffix(1);
        std::string_view typedEnd = typed;
        while (!typedEnd.empty() && isBlank(typedEnd.back()))
            typedEnd.remove_suffix(1);
        FUZZ_EXPECT(foundEnd.empty() == typedEnd.empty());
        if (!foundEnd.empty())
            FUZZ_EXPECT(lowered(std::string(1, foundEnd.back())) == lowered(std::string(1, typedEnd.back())));
    }
    if (!typed.empty() && hasFragmentNamed(fragments, typed))
        FUZZ_EXPECT(found == typed);
    const bool namesBlankEdged =
        std::any_of(fragments.begin(), fragments.end(), [](const Fragment& fragment) {
            return !fragment.name.empty() &&
                   (isBlank(fragment.name.front()) || isBlank(fragment.name.back()));
        });
    if (!namesBlankEdged)
        FUZZ_EXPECT(fragmentNameFor(fragments, " \t" + typed + " ") == found);
    return 0;
}
