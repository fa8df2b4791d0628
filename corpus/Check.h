#pragma once

// The corpus checker: reads a corpus and its configuration file as loading would, without
// ever stopping, and reports what loading would lose or stop on.

#include <iosfwd>

// The command line's check of the first or the second author's corpus: writes the findings
// and their count to out and returns the exit status (1 when there is an error, else 0).
int checkCorpus(bool firstAuthor, std::ostream& out);
