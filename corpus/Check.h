#pragma once

// The corpus checker: reads an author's configuration file and both texts exactly as loading
// would, but never stops, and reports what loading would stop on or lose (errors) and what
// loads, but not as the editor meant (warnings). docs/checker.md lists every finding.

#include <iosfwd>
#include <string>
#include <vector>

class Corpus;

enum class Severity { Error, Warning };

// One finding. file is the path as the user would open it (":/Bgr" for a built-in text);
// line counts from 1, and 0 means the finding concerns the whole file.
struct Finding {
    std::string file;
    int line = 0;
    Severity severity = Severity::Error;
    std::string message;
};

// Every finding for the first or the second author's corpus, sorted by file and line: the
// configuration file in the working directory and the texts (built-in, or in the directory
// named by SKARNAVOLI_CORPUS_DIR).
std::vector<Finding> collectFindings(bool firstAuthor);

// The same for texts held in memory, named as files of the corpus directory are ("Bgr",
// "Bcz", "fragments_config"); an empty configuration stands for none.
struct CorpusTexts {
    std::string configuration;
    std::string greek;
    std::string czech;
    bool firstAuthor = true;
};
std::vector<Finding> checkTexts(const CorpusTexts& texts);

// "FILE:LINE: error: MESSAGE" ("FILE: warning: MESSAGE" for a whole file), no line end.
std::string findingText(const Finding& finding);
// "N errors, M warnings" (singular for one).
std::string findingSummary(const std::vector<Finding>& findings);
bool hasErrors(const std::vector<Finding>& findings);

// The command line's check: writes one line per finding and the summary to out and returns
// the exit status (1 when there is an error, else 0).
int checkCorpus(bool firstAuthor, std::ostream& out);

// The path SKARNAVOLI_CORPUS_DIR names when it names something that is not a directory;
// empty when it is unset, empty or a directory.
std::string corpusDirectoryNotFound();

// Loads corpus like Corpus::load, but where loading stops (a malformed configuration file or
// a failed check in the parser) returns false after the report line instead of ending the
// process. The corpus is then partly filled and must not be used. It holds the assertion
// hook while it loads and clears it afterwards.
bool loadReportingStop(Corpus& corpus);
