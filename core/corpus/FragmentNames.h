// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fragments found by the name a reader types, as Go to Fragment takes it.
//
// A reader names B_89 as "B_89", "89", "b89", "B 89" or "b_89": the author's prefix may be left
// out, written in either case, and parted from the rest by spaces or an underscore, and
// leading and trailing blanks do not count. A name written exactly as in the text always
// finds its fragment, whatever it looks like (blanks alone too); nothing typed finds nothing.
// Lookups are first-match in the list's order; a name spelt byte for byte wins over one that
// differs only in case.

#include <string>
#include <string_view>
#include <vector>

struct Fragment;

// The name of the fragment of fragments that typed names, or an empty string when none does;
// prefix is the one the author's fragment names begin with ("B_" for both authors).
std::string fragmentNameFor(const std::vector<Fragment>& fragments, std::string_view typed,
                            std::string_view prefix = "B_");

// What typed holds beyond the prefix: without blanks around it, and without the prefix's letters
// and the blanks or underscores after them where it begins with those ("b 89" -> "89"); what
// completion looks for in the names.
std::string typedNameCore(std::string_view typed, std::string_view prefix = "B_");

// Whether a fragment of fragments is named name, byte for byte (without the lookup's message).
bool hasFragmentNamed(const std::vector<Fragment>& fragments, std::string_view name);
