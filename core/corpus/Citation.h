// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fragment, or a run of its lines, as a quotation: the text that "Copy with Citation" puts on
// the clipboard.
//
// The first line names the author (when given), the fragment, the labels of the lines quoted
// (none for the whole fragment) and the note in parentheses (left out when the note is empty):
// "Dorvanteus, B_89, 2–3 (Vaňátko 2)". Then come the lines as an edition prints them, one line
// per source line: words joined by single spaces, no space before a closing bracket or a
// punctuation mark and none after an opening bracket, "_" as a space and a "|" placeholder as
// its key in angle brackets. With references, they follow after a blank line in the same way.
//
// The quotable lines of a fragment are its prelude's lines, then its text's lines, numbered
// from 0 in that order. A prelude line is labelled "p1", "p2", ...; a line of the text by the
// label it was written with.

#include <cstddef>
#include <string>
#include <string_view>

struct Fragment;
struct Token;
class KeyIndex;

// The first and the last of a run of quotable lines, both included.
struct LineRange {
    int first = 0;
    int last = 0;
};

// The whole fragment as a quotation; author may be empty.
std::string citationText(const Fragment& fragment, const KeyIndex& keys, bool withRefs,
                         const std::string& author = std::string());

// The first line of a quotation of fragment; labels is empty for the whole fragment.
std::string citationHeading(const Fragment& fragment, const std::string& author, const std::string& labels);

int quotableLineCount(const Fragment& fragment);
// The quotable line that holds the token at index of the prelude (inPrelude) or of the lines;
// -1 when there is no such token.
int quotableLineOf(const Fragment& fragment, bool inPrelude, std::size_t index);
// "p1" for the first prelude line, else the label the line was written with.
std::string quotableLineLabel(const Fragment& fragment, int line);

// The lines of range as a quotation: the heading names the labels of the first and the last
// line (one label when they are the same, none when range holds every line).
std::string passageCitation(const Fragment& fragment, const KeyIndex& keys, const std::string& author,
                            LineRange range);
// The lines of range of the Greek fragment, then after a blank line the lines of the Czech
// fragment that carry the same labels, under the heading of the Greek ones.
std::string bilingualCitation(const Fragment& greek, const Fragment* czech, const KeyIndex& keys,
                              const std::string& author, LineRange range);

// What the reader sees of one token in that spacing: "_" as a space, a "|" placeholder as its
// key in angle brackets, a line end as "\n".
std::string shownTokenText(const Token& token, const KeyIndex& keys);

// A shown token that is a word: not empty, not a line end, bracket or punctuation mark.
bool isShownWord(std::string_view shown);
// A shown token that the word after it sticks to (an opening bracket), or one that sticks to
// the word before it (a closing bracket or a punctuation mark).
bool isOpening(std::string_view shown);
bool isClosing(std::string_view shown);

// Appends the tokens [first, last) to out in that spacing, with lineEnd for every line end
// (after which the next word starts without a space). Returns true when the text appended
// ends at the start of a line (or nothing was appended).
bool appendEditionText(std::string& out, const Token* first, const Token* last, const KeyIndex& keys,
                       std::string_view lineEnd);
