// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file written whole for other programs to read. A regular file, or a name not yet taken,
// is written to a temporary file beside it that replaces it at commit, so that a failure keeps
// the old file as it was; a device or pipe that exists (/dev/stdout), which cannot be
// replaced, is written directly.
//
// Every failure says why in the system's words, in the reader's language where the system
// has them: "No space left on device", "File too large", "Permission denied". Writes go to the
// system at once, so that the reason of a write that stops short (a file size limit, a full
// disk) is the one the system gave for that write. What goes to the temporary file is sent on
// to the disk while further writes come (where the system allows), so that the commit's sync
// finds little left to wait for.

#include <QByteArray>
#include <QString>

#include <memory>

class QFileDevice;

class OutputFile final {
public:
    explicit OutputFile(const QString& path);
    // Without a commit, the temporary file goes and the old file stays.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with the reason, when the file cannot be made.
    bool open();
    // Writes size bytes of data. False, with the reason, when not all of them could be written;
    // nothing is written after a failure.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Puts the file in place of the old one; false, with the reason, when it cannot (the old
    // file kept).
    bool commit();

    // Why the last call that failed did; empty when none has.
    QString errorString() const { return reason; }

private:
    bool fail(int systemError);
    // Starts the disk on what came before the write of size bytes just made.
    void startWritingBack(qint64 size);

    QString path;
    std::unique_ptr<QFileDevice> file;
    bool direct = false;
    bool failed = false;
    QString reason;
    // Bytes written, and how many of them the disk was asked to take.
    qint64 written = 0;
    qint64 writtenBack = 0;
};

// Writes bytes to the file at path as OutputFile does; returns an empty string, or the reason
// of the failure.
QString writeWholeFile(const QString& path, const QByteArray& bytes);
