// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a file whole for other programs: the old file is replaced only at the commit, a device
// is written where it is, and every failure keeps the old file, leaves nothing behind and names
// the system's reason, also for a write that a file size limit cuts short.

#include "support/OutputFile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QByteArray systemReason(int error) {
    return QByteArray(std::strerror(error));
}

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT
private slots:
    void replacesOnlyWhenComplete();
    void failuresNameTheSystemsReason_data();
    void failuresNameTheSystemsReason();
};

void TestOutputFile::replacesOnlyWhenComplete() {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("out.txt"));
    writeFileBytes(path, "old");
    {
        OutputFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("new, "));
        QVERIFY(file.write(QByteArray("in pieces")));
        QCOMPARE(readFileBytes(path), QByteArray("old"));
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
        QCOMPARE(file.errorString(), QString());
    }
    QCOMPARE(readFileBytes(path), QByteArray("new, in pieces"));
    {
        // Given up without a commit: the file as it was, and no temporary file left.
        OutputFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("lost"));
    }
    QCOMPARE(readFileBytes(path), QByteArray("new, in pieces"));
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{"out.txt"});

    // A device is written where it is: the link to it stays a link.
    const QString device = directory.filePath(QStringLiteral("null.txt"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), device));
    QCOMPARE(writeWholeFile(device, "to nowhere"), QString());
    QVERIFY(QFileInfo(device).isSymLink());
}

void TestOutputFile::failuresNameTheSystemsReason_data() {
    QTest::addColumn<QString>("file");
    // The size limit of the child's files; 0: none.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QByteArray>("reason");

    const QByteArray kilobyte(1000, 'x');
    // The write the limit cuts short leaves the file without a reason of its own.
    QTest::newRow("a file size limit cuts a write short")
        << "out.txt" << qint64(1500) << QList<QByteArray>{kilobyte, kilobyte} << systemReason(EFBIG);
    // The writes before the failing one were already on their way to the disk.
    QTest::newRow("a file size limit stops a write after others went to disk")
        << "out.txt" << qint64(2500) << QList<QByteArray>{kilobyte, kilobyte, kilobyte} << systemReason(EFBIG);
    QTest::newRow("a file size limit refuses a whole write")
        << "out.txt" << qint64(1000) << QList<QByteArray>{kilobyte, kilobyte} << systemReason(EFBIG);
    QTest::newRow("a full device") << "full.txt" << qint64(0) << QList<QByteArray>{kilobyte}
                                   << systemReason(ENOSPC);
    QTest::newRow("a missing directory")
        << "missing/out.txt" << qint64(0) << QList<QByteArray>{kilobyte} << systemReason(ENOENT);
}

void TestOutputFile::failuresNameTheSystemsReason() {
    QFETCH(QString, file);
    QFETCH(qint64, limit);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QByteArray, reason);

    QTemporaryDir directory;
    writeFileBytes(directory.filePath(QStringLiteral("out.txt")), "old");
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), directory.filePath(QStringLiteral("full.txt"))));
    const QStringList before =
        QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const QString path = directory.filePath(file);
    const auto write = [&] {
        OutputFile out(path);
        bool written = out.open();
        for (const QByteArray& bytes : writes)
            written = written && out.write(bytes);
        written = written && out.commit();
        std::fprintf(stderr, "%s", written ? "written" : qPrintable(out.errorString()));
    };
    const ChildResult child = limit > 0 ? runWithFileSizeLimit(limit, write) : runInChild(write);
    QCOMPARE(child.exitCode, 0);
    QCOMPARE(QByteArray::fromStdString(child.err), reason);
    QCOMPARE(readFileBytes(directory.filePath(QStringLiteral("out.txt"))), QByteArray("old"));
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             before);
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
