#include "Fragment.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isConfigurationFile(const std::string& name) {
    return name == "fragments_config" || name == "velmirodan_fragments_config";
}

// The path a corpus text is read from: a resource, or a file in the directory that
// SKARNAVOLI_CORPUS_DIR names. Only the leading dots are removed, so "../Bgr" becomes "/Bgr".
QString corpusTextPath(const std::string& name) {
    const std::string relative = trimLeft(name, ".");
    const char* directory = std::getenv("SKARNAVOLI_CORPUS_DIR");
    if (directory && *directory)
        return QString::fromLocal8Bit(directory) + utf8ToQString(relative);
    return QStringLiteral(":") + utf8ToQString(relative);
}

std::string readWholeFile(const QString& path) {
    // A directory or anything else that is not a regular file reads as empty.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Straight into the string when the size is known: a large text is then never held twice.
    const qint64 size = file.size();
    if (size <= 0) {
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const qint64 read = file.read(bytes.data(), size);
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return bytes;
}

} // namespace

LineReader& lineReader() {
    static LineReader reader;
    return reader;
}

void LineReader::open(const std::string& name) {
    // The text read before is let go first (unless a corpus keeps it), so that the reader
    // never holds two large texts at once.
    shared.reset();
    content = {};
    last = {};
    const QString path = isConfigurationFile(name) ? QString::fromStdString(name) : corpusTextPath(name);
    openText(readWholeFile(path));
}

void LineReader::openText(std::string text) {
    shared = std::make_shared<const std::string>(std::move(text));
    content = *shared;
    last = {};
    // A UTF-8 byte-order mark, as some editors save one, is not part of the first line: left
    // there it would hide the first fragment header and the whole text would read as empty.
    position = prefixIs(content, ByteOrderMark) ? ByteOrderMark.size() : 0;
    readState = ReadState::Reading;
}

void LineReader::readLine(std::string& line) {
    // Like fgets with a 4000-byte buffer: one read takes at most 3999 bytes, ending after the
    // first line feed. A longer line therefore arrives in pieces of 3999 bytes, the last piece
    // holding the rest of it with its line feed, and each piece is handled as a line.
    std::size_t begin = position;
    std::size_t end = position;
    if (!atEnd()) {
        const std::size_t limit = std::min(content.size(), position + ReadLimit - 1);
        const void* feed = std::memchr(content.data() + position, '\n', limit - position);
        end = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - content.data()) + 1 : limit;
        position = end;
    }
    if (atEnd()) {
        if (readState != ReadState::Reading) {
            readState = ReadState::Exhausted;
            line.clear();
            last = {};
            return;
        }
        readState = ReadState::LastLine;
    }
    // The line's content ends at its first NUL byte.
    if (const void* nul = std::memchr(content.data() + begin, '\0', end - begin))
        end = static_cast<std::size_t>(static_cast<const char*>(nul) - content.data());
    // Only the line feed that ends a read can be in it: the delivered line is what precedes it.
    if (end > begin && content[end - 1] == '\n')
        --end;
    last = content.substr(begin, end - begin);
    line.assign(last);
}
