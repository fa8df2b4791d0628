// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <fcntl.h>
#endif

OutputFile::OutputFile(const QString& path) : path(path) {}

OutputFile::~OutputFile() {
    if (file && !direct)
        static_cast<QSaveFile&>(*file).cancelWriting();
}

bool OutputFile::open() {
    const QFileInfo target(path);
    direct = target.exists() && !target.isFile();
    if (direct)
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    errno = 0;
    // Unbuffered: each write reaches the system at once, and errno still tells why it failed.
    if (file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    return fail(errno);
}

bool OutputFile::write(const char* data, qint64 size) {
    if (failed || !file)
        return false;
    errno = 0;
    if (file->write(data, size) != size)
        return fail(errno);
    startWritingBack(size);
    return true;
}

// The commit syncs the file before it takes the old one's place. Left to the commit, the disk
// would start only once the whole file is made (76 MB for the largest graph, a wait of tens of
// milliseconds); asked to start writing each piece as the next one comes (where the system has
// a call for it), it works while the rest is made, and the sync waits for little more than the
// last piece. The last write's pages wait for the next write, which may fill the last of them
// further; a page being written back would otherwise be written twice. Only a hint: whatever
// fails to reach the disk, the commit's sync reports as before.
void OutputFile::startWritingBack(qint64 size) {
    if (!direct && written > writtenBack) {
#ifdef __linux__
        ::sync_file_range(file->handle(), writtenBack, written - writtenBack, SYNC_FILE_RANGE_WRITE);
#endif
        writtenBack = written;
    }
    written += size;
}

bool OutputFile::commit() {
    if (failed || !file)
        return false;
    errno = 0;
    if (direct) {
        file->close();
        if (file->error() == QFileDevice::NoError)
            return true;
    } else if (static_cast<QSaveFile&>(*file).commit()) {
        return true;
    }
    return fail(errno);
}

// A write that stops short after writing part of its bytes leaves the file without an error
// of its own ("Unknown error"), while errno holds the system's reason for the part it could
// not write; where the file has a reason, it is the system's too.
bool OutputFile::fail(int systemError) {
    failed = true;
    if (file->error() == QFileDevice::NoError && systemError != 0)
        reason = QString::fromLocal8Bit(std::strerror(systemError));
    else
        reason = file->errorString();
    if (!direct)
        static_cast<QSaveFile&>(*file).cancelWriting();
    return false;
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    OutputFile file(path);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return file.errorString();
    return QString();
}
