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

// The command line's check: writes one line per finding and the summary to out and returns
// the exit status (1 when there is an error, else 0).
int checkCorpus(const CorpusSource& source, std::ostream& out);

// ---------------------------------------------------------------------------------------
// The same on the source the command line names (CorpusSource::fromEnvironment): the
// configuration file in the working directory and the texts built in, or in the directory
// named by SKARNAVOLI_CORPUS_DIR.

// Every finding for the first or the second author's corpus, sorted by file and line.
std::vector<Finding> collectFindings(bool firstAuthor);
int checkCorpus(bool firstAuthor, std::ostream& out);
// The path SKARNAVOLI_CORPUS_DIR names when it names something that is not a directory;
// empty when it is unset, empty or a directory.
std::string corpusDirectoryNotFound();
// Loads corpus (its firstAuthor chosen) like Corpus::load, but where loading stops it returns
// false after writing the report line, and never ends the process. The corpus is then empty.
bool loadReportingStop(Corpus& corpus);
