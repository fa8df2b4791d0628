#pragma once

// Helpers shared by the tests: capturing standard error in-process, running the built
// program as a process, and loading small corpora written to a temporary directory.

#include "corpus/Fragment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

// Redirects file descriptor 2 into a temporary file for its lifetime; text() returns what
// was written so far.
class StderrCapture final {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string text() const;

private:
    int savedFd;
    QTemporaryDir dir;
    QString path;
};

struct ProcessResult {
    bool crashed = false;
    bool timedOut = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program with arguments in workingDirectory. corpusDirectory, when not
// empty, becomes SKARNAVOLI_CORPUS_DIR. The process gets at most timeoutMs.
ProcessResult runProgram(const QStringList& arguments, const QString& workingDirectory = QString(),
                         const QString& corpusDirectory = QString(), int timeoutMs = 20000);

struct ChildResult {
    bool aborted = false; // ended by SIGABRT
    int exitCode = -1;    // when it exited normally
    std::string err;
};

// Runs body in a forked child with its standard error captured, so that a check that ends
// the process can be observed from outside. The child exits with status 0 after body.
ChildResult runInChild(const std::function<void()>& body);

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
QString testDataPath(const QString& name);

// One fragment block of the text format with the given lines section (one line, or several
// joined by "\n<label>\t") and optional one-line prelude and references.
QByteArray fragmentBlock(const QByteArray& name, const QByteArray& lines, const QByteArray& prelude = QByteArray(),
                         const QByteArray& refs = QByteArray());

// Loads the built-in texts of one author into corpus, with configuration as the configuration
// file (none when null), from a temporary working directory; returns the result of load.
bool loadBuiltInCorpus(Corpus& corpus, bool firstAuthor, const QByteArray& configuration = QByteArray());
// Adds the columns firstAuthor and configuration to a test's data table, with a row for each
// built-in corpus and one for the first with a unified key and a disabled fragment.
void addBuiltInCorpusRows();

// A corpus directory with its own working directory: writes the texts and an optional
// configuration file, and loads the first author's corpus from them in-process.
class CorpusFixture final {
public:
    CorpusFixture(const QByteArray& greek, const QByteArray& czech,
                  const QByteArray& configuration = QByteArray());
    ~CorpusFixture();
    QString path() const { return dir.path(); }
    // Loads a fresh corpus from the fixture's files; returns the result of Corpus::load.
    bool load(Corpus& corpus);

private:
    QTemporaryDir dir;
    QString savedDirectory;
};
