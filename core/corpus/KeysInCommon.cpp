// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeysInCommon.h"

#include "Fragment.h"

#include <algorithm>
#include <map>
#include <tuple>

// Tallies uses per key and fragment in one pass over the tokens, then drops the keys found in
// fewer than two fragments and sorts the rest. A fragment is known by its column, so one listed
// twice counts as two.
std::vector<KeyInCommon> keysInCommon(const std::vector<const Fragment*>& fragments, const KeyIndex& keys) {
    // Key index -> uses per fragment; a map keeps the work to the keys that are used at all.
    std::map<int, std::vector<int>> uses;
    for (std::size_t column = 0; column < fragments.size(); ++column)
        for (const Token& token : fragments[column]->lines)
            if (token.key >= 0 && token.level == LevelText) {
                std::vector<int>& counts = uses[token.key];
                // Fills with zeros when the key is first met, and changes nothing afterwards.
                counts.resize(fragments.size());
                ++counts[column];
            }

    std::vector<KeyInCommon> common;
    for (const auto& [key, counts] : uses) {
        KeyInCommon entry;
        entry.key = key;
        entry.uses = counts;
        for (const int count : counts) {
            entry.fragmentsUsing += count > 0 ? 1 : 0;
            entry.totalUses += count;
        }
        // The range check guards the name lookup below.
        if (entry.fragmentsUsing < 2 || static_cast<std::size_t>(key) >= keys.keys.size())
            continue;
        entry.name = keys.keys[static_cast<std::size_t>(key)].key;
        common.push_back(std::move(entry));
    }
    std::sort(common.begin(), common.end(), [](const KeyInCommon& a, const KeyInCommon& b) {
        // The counts are swapped between the sides to sort descending: 3 fragments with 5 uses
        // precede 2 with 9.
        return std::tie(b.fragmentsUsing, b.totalUses, a.name) <
               std::tie(a.fragmentsUsing, a.totalUses, b.name);
    });
    return common;
}
