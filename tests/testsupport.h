// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the tests: capturing standard error in-process, running the built
// program as a process, and building small corpora to load or check.

#include "corpus/CorpusSource.h"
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

// runProgram with every file the program writes limited to limit bytes: a write beyond the
// limit fails with "File too large" instead of ending the program.
ProcessResult runProgramWithFileSizeLimit(qint64 limit, const QStringList& arguments,
                                          const QString& workingDirectory = QString(),
                                          const QString& corpusDirectory = QString());

struct ChildResult {
    bool aborted = false; // ended by SIGABRT
    int exitCode = -1;    // when it exited normally
    std::string err;
};

// Runs body in a forked child with its standard error captured, so that a check that ends
// the process can be observed from outside. The child exits with status 0 after body.
ChildResult runInChild(const std::function<void()>& body);

// Runs body as runInChild does, with every file the child writes limited to limit bytes: a
// write beyond the limit fails with "File too large" instead of ending the child.
ChildResult runWithFileSizeLimit(qint64 limit, const std::function<void()>& body);

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
QString testDataPath(const QString& name);
// A file of the source tree, by its path from the tree's top ("translations/skarnavoli_cs.ts").
QString sourcePath(const QString& relative);
// The built program, as the process tests run it.
QString programPath();

// The one builder of corpus texts for the tests: a Greek text, a Czech text and a
// configuration file (null: none; for a directory, a null text is a missing file), loaded or
// checked from memory or from the files of a temporary directory.
class CorpusBuilder final {
public:
    explicit CorpusBuilder(const QByteArray& greek = QByteArray(), const QByteArray& czech = QByteArray(),
                           const QByteArray& configuration = QByteArray(), bool firstAuthor = true);
    // The built-in texts of an author, with configuration as the configuration file.
    static CorpusBuilder builtIn(bool firstAuthor, const QByteArray& configuration = QByteArray());
    ~CorpusBuilder();
    CorpusBuilder(const CorpusBuilder&) = delete;
    CorpusBuilder& operator=(const CorpusBuilder&) = delete;
    CorpusBuilder(CorpusBuilder&&) = default;

    // One fragment block of the text format with the given lines section (one line, or several
    // joined by "\n<label>\t") and optional one-line prelude and references.
    static QByteArray block(const QByteArray& name, const QByteArray& lines,
                            const QByteArray& prelude = QByteArray(), const QByteArray& refs = QByteArray());

    CorpusTexts texts() const;
    CorpusSource inMemory() const;
    // The texts and the configuration file written to a temporary directory (made on first use),
    // named as the author's files are; the source reads both from there.
    CorpusSource inDirectory();
    QString path();

    // Loads the texts from memory into corpus; false, with corpus empty, where loading stops.
    // What loading reports goes to standard error, as the program writes it.
    bool load(Corpus& corpus) const;

private:
    QByteArray greek;
    QByteArray czech;
    QByteArray configuration;
    bool firstAuthor;
    std::unique_ptr<QTemporaryDir> dir;
};

// The names the window's tests know the builder by.
using CorpusFixture = CorpusBuilder;
inline QByteArray fragmentBlock(const QByteArray& name, const QByteArray& lines,
                                const QByteArray& prelude = QByteArray(),
                                const QByteArray& refs = QByteArray()) {
    return CorpusBuilder::block(name, lines, prelude, refs);
}

// Adds the columns firstAuthor and configuration to a test's data table, with a row for each
// built-in corpus and one for the first with a unified key and a disabled fragment.
void addBuiltInCorpusRows();
