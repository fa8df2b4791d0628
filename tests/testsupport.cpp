// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Swaps the descriptor itself rather than the stdio stream, so text written straight to descriptor
// 2 is caught along with what goes through stderr. A duplicate of the old descriptor is kept in
// savedFd for the destructor to put back.
StderrCapture::StderrCapture() {
    path = dir.filePath(QStringLiteral("stderr"));
    // Text still buffered belongs to the old destination, so it has to leave before descriptor 2
    // changes.
    std::fflush(stderr);
    savedFd = ::dup(2);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
}

StderrCapture::~StderrCapture() {
    // Flushed while descriptor 2 still leads to the file; after the dup2 below, leftover text
    // would land in the restored stream. The temporary directory goes only after this body, when
    // the members are destroyed.
    std::fflush(stderr);
    ::dup2(savedFd, 2);
    ::close(savedFd);
}

// Reads the file from its start through a separate descriptor, so each call returns everything
// captured so far and leaves the writing position alone.
std::string StderrCapture::text() const {
    std::fflush(stderr);
    const QByteArray bytes = readFileBytes(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// Runs the program; with a fileSizeLimit above 0, every file it writes is limited to that many
// bytes, and a write beyond fails instead of ending it.
ProcessResult runProgramLimited(const QStringList& arguments, const QString& workingDirectory,
                                const QString& corpusDirectory, int timeoutMs, qint64 fileSizeLimit) {
    QProcess process;
    // The modifier runs in the child between fork and exec, so the limit binds the program and not
    // the test process.
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit size{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            // By default SIGXFSZ ends a process that writes past the limit. An ignored signal
            // stays ignored across exec, so in the program such a write returns an error instead.
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
                ::_exit(3);
        });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first, so that a value inherited from the environment of the test run cannot decide
    // which corpus the program loads.
    environment.remove(QStringLiteral("SKARNAVOLI_CORPUS_DIR"));
    if (!corpusDirectory.isEmpty())
        environment.insert(QStringLiteral("SKARNAVOLI_CORPUS_DIR"), corpusDirectory);
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(programPath(), arguments);
    // A program that reads standard input then meets its end at once instead of waiting for the
    // timeout.
    process.closeWriteChannel();
    ProcessResult result;
    // The wait also returns false when the program could not be started, so timedOut covers that
    // case too.
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished();
    }
    // A process ended by kill() counts as a crash exit, so a run that timed out can have crashed
    // set as well; look at timedOut first.
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

ProcessResult runProgram(const QStringList& arguments, const QString& workingDirectory,
                         const QString& corpusDirectory, int timeoutMs) {
    return runProgramLimited(arguments, workingDirectory, corpusDirectory, timeoutMs, 0);
}

ProcessResult runProgramWithFileSizeLimit(qint64 limit, const QStringList& arguments,
                                          const QString& workingDirectory, const QString& corpusDirectory) {
    return runProgramLimited(arguments, workingDirectory, corpusDirectory, 20000, limit);
}

ChildResult runInChild(const std::function<void()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    // The child gets a copy of the stdio buffer; unflushed text would turn up in its captured
    // output as well.
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        body();
        // _exit skips the exit handlers and static destructors inherited from the test process,
        // hence the explicit flush.
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    // Drained before waitpid, since a child that writes more than the pipe holds would block while
    // the parent waited for it. The loop ends once no write end is open, which is why the parent
    // closed its own.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.err.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // After a signal other than SIGABRT, aborted stays false and exitCode stays -1.
    result.aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

ChildResult runWithFileSizeLimit(qint64 limit, const std::function<void()>& body) {
    // The limit is set inside the child because it would otherwise last for the rest of the test
    // process. Exit status 3 means the setup failed and body never ran.
    return runInChild([&] {
        const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
            ::_exit(3);
        body();
    });
}

// A file that cannot be opened gives a null array, which CorpusBuilder::path() treats as a file to
// leave out.
QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString testDataPath(const QString& name) {
    return QStringLiteral(SKARNAVOLI_TEST_DATA "/") + name;
}

QString sourcePath(const QString& relative) {
    // cleanPath resolves the two steps up textually: with test data in "/src/tests/data",
    // "translations/x.ts" becomes "/src/translations/x.ts".
    return QDir::cleanPath(QStringLiteral(SKARNAVOLI_TEST_DATA "/../../") + relative);
}

QString programPath() {
    return QStringLiteral(SKARNAVOLI_PROGRAM);
}

CorpusBuilder::CorpusBuilder(const QByteArray& greek, const QByteArray& czech,
                             const QByteArray& configuration, bool firstAuthor)
    : greek(greek), czech(czech), configuration(configuration), firstAuthor(firstAuthor) {}

CorpusBuilder CorpusBuilder::builtIn(bool firstAuthor, const QByteArray& configuration) {
    const QString prefix = firstAuthor ? QStringLiteral(":/") : QStringLiteral(":/velmirodan_");
    return CorpusBuilder(readFileBytes(prefix + QStringLiteral("Bgr")),
                         readFileBytes(prefix + QStringLiteral("Bcz")), configuration, firstAuthor);
}

CorpusBuilder::~CorpusBuilder() = default;

QByteArray CorpusBuilder::block(const QByteArray& name, const QByteArray& lines, const QByteArray& prelude,
                                const QByteArray& refs) {
    QByteArray text = "---Frag: " + name + "\nNote: n\n";
    if (!prelude.isEmpty())
        text += "---prelude:\n\t" + prelude + "\n";
    // Only the first line gets its label here; further ones bring their own. Lines of "a\n2\tb"
    // become "1\ta\n2\tb".
    text += "---lines:\n1\t" + lines + "\n---refs:\n";
    if (!refs.isEmpty())
        text += "1\t" + refs + "\n";
    return text + "---\n";
}

// Null and empty arrays both become empty strings, so the distinction path() makes between a
// missing and an empty file is lost in memory.
CorpusTexts CorpusBuilder::texts() const {
    CorpusTexts texts;
    texts.configuration = configuration.toStdString();
    texts.greek = greek.toStdString();
    texts.czech = czech.toStdString();
    texts.firstAuthor = firstAuthor;
    return texts;
}

CorpusSource CorpusBuilder::inMemory() const {
    return CorpusSource::inMemory(texts());
}

// The files are written on the first call only, and later calls return the same directory. It is
// removed with the builder, so the builder must outlive any use of the path.
QString CorpusBuilder::path() {
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QString prefix = firstAuthor ? QString() : QStringLiteral("velmirodan_");
        // Tests for null, not for emptiness: an empty but non-null text still produces a file, of
        // zero bytes.
        if (!greek.isNull())
            writeFileBytes(dir->filePath(prefix + QStringLiteral("Bgr")), greek);
        if (!czech.isNull())
            writeFileBytes(dir->filePath(prefix + QStringLiteral("Bcz")), czech);
        if (!configuration.isNull())
            writeFileBytes(dir->filePath(prefix + QStringLiteral("fragments_config")), configuration);
    }
    return dir->path();
}

CorpusSource CorpusBuilder::inDirectory() {
    const QString directory = path();
    return CorpusSource::files(firstAuthor, directory, directory);
}

bool CorpusBuilder::load(Corpus& corpus) const {
    LoadResult result = loadCorpus(inMemory());
    // Written before the outcome is examined, so reports from a load that succeeds reach standard
    // error too.
    errStream << result.diagnostics;
    if (!result.corpus) {
        // Clears whatever the caller's corpus held before, so a failed load leaves no earlier
        // fragments behind.
        corpus = Corpus();
        return false;
    }
    corpus = std::move(*result.corpus);
    return true;
}

// Meant to be called from a test's data function. Each row must stream its values in the order in
// which the columns are added, with matching types.
void addBuiltInCorpusRows() {
    QTest::addColumn<bool>("firstAuthor");
    QTest::addColumn<QByteArray>("configuration");
    QTest::newRow("Dorvanteus") << true << QByteArray();
    QTest::newRow("Dorvanteus, a unified key and B_12 disabled")
        << true << readFileBytes(testDataPath("program/fragments_config"));
    QTest::newRow("Velmirodan") << false << QByteArray();
}
