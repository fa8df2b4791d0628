// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The corpus checker: reads an author's configuration file and both texts exactly as loading
// would, but never stops, and reports what loading would stop on or lose (errors) and what
// loads, but not as the editor meant (warnings). docs/checker.md lists every finding.
// collectFindings(const CorpusSource&) in corpus/CorpusSource.h runs it.

#include <iosfwd>
#include <string>
#include <vector>

class Corpus;
class CorpusSource;

enum class Severity { Error, Warning };

// One finding. file is the path as the user would open it (":/Bgr" for a built-in text);
// line counts from 1, and 0 means the finding concerns the whole file.
struct Finding {
    std::string file;
    int line = 0;
    Severity severity = Severity::Error;
    std::string message;
};

// "FILE:LINE: error: MESSAGE" ("FILE: warning: MESSAGE" for a whole file), no line end.
std::string findingText(const Finding& finding);
// "N errors, M warnings" (singular for one).
std::string findingSummary(const std::vector<Finding>& findings);
bool hasErrors(const std::vector<Finding>& findings);

// The command line's check: writes one line per finding, causes first (the configuration file,
// the Greek text, the Czech text, each by line), and the summary to out and returns the exit
// status (1 when there is an error, else 0).
int checkCorpus(const CorpusSource& source, std::ostream& out);
