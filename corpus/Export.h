#pragma once

// Exporting the neighbourhood graph of a loaded corpus for other tools.

#include <iosfwd>
#include <string>

class Corpus;

// The command line's export: writes the whole graph to the file at path in the format its
// extension names. Returns the exit status; a failure is reported in one line on err.
int exportGraph(const Corpus& corpus, const std::string& path, std::ostream& err);
