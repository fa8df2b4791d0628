// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where words begin and end, for the query language's word edges and phrases: a word is a run
// of letters, marks and digits (categories L, M and N); everything else (spaces, punctuation,
// brackets, symbols) stands between words.

#include <cstddef>
#include <string_view>

bool isWordCharacter(char32_t c);

// In valid UTF-8 text (a search form): whether a word starts at byte position (nothing before
// it, or no word character right before it), and whether one ends there (nothing from it on,
// or no word character at it).
bool startsWord(std::string_view text, std::size_t position);
bool endsWord(std::string_view text, std::size_t position);
// From position on, the position of the first word character, line feed or the end.
std::size_t skipToWord(std::string_view text, std::size_t position);
// From position on, the position of the first character that is no word character, or the end.
std::size_t wordEnd(std::string_view text, std::size_t position);
