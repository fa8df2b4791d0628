#pragma once

// A fragment as a quotation: the text that "Copy with Citation" puts on the clipboard.
//
// The first line names the fragment and its note ("B_7, Editor II"); then come the prelude
// and the lines as an edition prints them, one line per source line: words joined by single
// spaces, no space before a closing bracket or a punctuation mark and none after an opening
// bracket, "_" as a space and a "|" placeholder as its key in angle brackets. With references,
// they follow after a blank line in the same way.

#include <string>
#include <string_view>

struct Fragment;
struct Token;
class KeyIndex;

std::string citationText(const Fragment& fragment, const KeyIndex& keys, bool withRefs);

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
