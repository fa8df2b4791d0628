// The corpus as the command line names it: the texts of the directory in SKARNAVOLI_CORPUS_DIR
// (built in when it is unset) and the configuration file in the working directory. The
// environment and the working directory are read here and nowhere else in loading.

#include "Check.h"
#include "CorpusSource.h"
#include "Fragment.h"

CorpusSource CorpusSource::fromEnvironment(bool firstAuthor) {
    return files(firstAuthor, corpusDirectoryFromEnvironment());
}

namespace {

// Loads into corpus, writing what loading reports and a stop's report line to standard error.
std::optional<LoadStop> loadWithReports(Corpus& corpus) {
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(corpus.firstAuthor));
    errStream << loaded.diagnostics;
    if (loaded.stop) {
        errStream << stopReport(*loaded.stop);
        corpus = Corpus();
        return loaded.stop;
    }
    corpus = std::move(*loaded.corpus);
    return std::nullopt;
}

} // namespace

bool Corpus::load() {
    const std::optional<LoadStop> stop = loadWithReports(*this);
    if (stop && stop->aborts)
        stopAsFailedAssertion(stop->file.c_str(), stop->line);
    return !stop;
}

bool loadReportingStop(Corpus& corpus) {
    return !loadWithReports(corpus);
}

std::vector<Finding> collectFindings(bool firstAuthor) {
    return collectFindings(CorpusSource::fromEnvironment(firstAuthor));
}

int checkCorpus(bool firstAuthor, std::ostream& out) {
    return checkCorpus(CorpusSource::fromEnvironment(firstAuthor), out);
}

std::string corpusDirectoryNotFound() {
    return CorpusSource::fromEnvironment(true).missingTextDirectory();
}
