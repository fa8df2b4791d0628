// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys that fragments read side by side have in common.
//
// A use is what the neighbourhood graph counts (corpus/Links.h): a token of the lines section
// with a key and level 10. A key is in common when at least two of the fragments use it.

#include <string>
#include <vector>

struct Fragment;
class KeyIndex;

struct KeyInCommon {
    int key = -1;
    std::string name;
    // The uses in each fragment, in the order the fragments were given.
    std::vector<int> uses;
    int fragmentsUsing = 0;
    int totalUses = 0;
};

// Every key in common among fragments (Greek fragments, none of them null), ordered by the
// number of fragments using it (most first), then by total uses (most first), then by key in
// byte order.
std::vector<KeyInCommon> keysInCommon(const std::vector<const Fragment*>& fragments, const KeyIndex& keys);
