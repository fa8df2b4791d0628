// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FragmentNames.h"

#include "Fragment.h"

#include <algorithm>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names are ASCII in practice; other bytes compare as they are.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// What follows the prefix's letters and the blanks or underscores after them, or the whole
// text when it does not begin with the letters.
std::string_view afterPrefix(std::string_view text, std::string_view prefix) {
    std::string_view letters = prefix;
    while (!letters.empty() && letters.back() == '_')
        letters.remove_suffix(1);
    if (text.size() > letters.size() && equalsIgnoringCase(text.substr(0, letters.size()), letters))
        text.remove_prefix(letters.size());
    while (!text.empty() && (text.front() == '_' || isBlank(text.front())))
        text.remove_prefix(1);
    return text;
}

} // namespace

std::string fragmentNameFor(const std::vector<Fragment>& fragments, std::string_view typed,
                            std::string_view prefix) {
    if (typed.empty())
        return std::string();
    // In this order: as typed, without the blanks around it, the prefix put to what follows
    // the one typed, the prefix put to all of it ("ba1" for B_ba1 as well as B_a1).
    std::vector<std::string> candidates{std::string(typed)};
    const std::string_view trimmed = withoutBlanks(typed);
    if (!trimmed.empty()) {
        candidates.push_back(std::string(trimmed));
        const std::string_view rest = afterPrefix(trimmed, prefix);
        if (!rest.empty())
            candidates.push_back(std::string(prefix) + std::string(rest));
        candidates.push_back(std::string(prefix) + std::string(trimmed));
    }

    for (const std::string& candidate : candidates)
        for (const Fragment& fragment : fragments)
            if (fragment.name == candidate)
                return fragment.name;
    for (const std::string& candidate : candidates)
        for (const Fragment& fragment : fragments)
            if (equalsIgnoringCase(fragment.name, candidate))
                return fragment.name;
    return std::string();
}

std::string typedNameCore(std::string_view typed, std::string_view prefix) {
    const std::string_view trimmed = withoutBlanks(typed);
    const std::string_view rest = afterPrefix(trimmed, prefix);
    return std::string(rest.empty() ? trimmed : rest);
}

bool hasFragmentNamed(const std::vector<Fragment>& fragments, std::string_view name) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [name](const Fragment& fragment) { return fragment.name == name; });
}
