#pragma once

// Searching the texts of a loaded corpus.

#include <iosfwd>
#include <string>

class Corpus;

// The command line's search: writes one line per matching line to out and returns the exit
// status (0 something matched, 1 nothing did, 2 a query that cannot match).
int searchCorpus(const Corpus& corpus, const std::string& query, std::ostream& out);
