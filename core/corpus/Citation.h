#pragma once

// A fragment as a quotation: the text that "Copy with Citation" puts on the clipboard.
//
// The first line names the fragment and its note ("B_7, Editor II"); then come the prelude
// and the lines as an edition prints them, one line per source line: words joined by single
// spaces, no space before a closing bracket or a punctuation mark and none after an opening
// bracket, "_" as a space and a "|" placeholder as its key in angle brackets. With references,
// they follow after a blank line in the same way.

#include <string>

struct Fragment;
class KeyIndex;

std::string citationText(const Fragment& fragment, const KeyIndex& keys, bool withRefs);
