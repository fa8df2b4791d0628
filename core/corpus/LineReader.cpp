// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fragment.h"

#include "CorpusSource.h"

#include <algorithm>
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
    const QString directory = corpusDirectoryFromEnvironment();
    if (!directory.isEmpty())
        return directory + utf8ToQString(relative);
    return QStringLiteral(":") + utf8ToQString(relative);
}

} // namespace

void LineReader::open(const std::string& name) {
    // The text read before is let go first, so that two large texts are never held at once.
    content = std::string_view();
    std::string().swap(owned);
    const QString path = isConfigurationFile(name) ? QString::fromStdString(name) : corpusTextPath(name);
    owned = readRegularFile(path, nullptr);
    openText(owned);
}

void LineReader::openText(std::string_view text) {
    // A UTF-8 byte-order mark, as some editors save one, is not part of the first line: left
    // there it would hide the first fragment header and the whole text would read as empty.
    content = prefixIs(text, ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
    position = 0;
    readState = ReadState::Reading;
    lineBegin = 0;
    line = 0;
    continuing = false;
    goesOn = false;
}

std::string_view LineReader::readPiece() {
    // Like fgets with a 4000-byte buffer: one read takes at most 3999 bytes, ending after the
    // first line feed. A longer line therefore arrives in pieces of 3999 bytes, the last piece
    // holding the rest of it with its line feed, and each piece is handled as a line.
    std::size_t begin = position;
    std::size_t end = position;
    if (!atEnd()) {
        const std::size_t limit = std::min(content.size(), position + ReadLimit - 1);
        const void* feed = std::memchr(content.data() + position, '\n', limit - position);
        end = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - content.data()) + 1 : limit;
        continuing = goesOn;
        if (!continuing) {
            lineBegin = position;
            ++line;
        }
        goesOn = !feed && end < content.size();
        position = end;
    }
    if (atEnd()) {
        if (readState != ReadState::Reading) {
            readState = ReadState::Exhausted;
            return {};
        }
        readState = ReadState::LastLine;
    }
    // The line's content ends at its first NUL byte.
    if (end == begin)
        return {};
    if (const void* nul = std::memchr(content.data() + begin, '\0', end - begin))
        end = static_cast<std::size_t>(static_cast<const char*>(nul) - content.data());
    // Only the line feed that ends a read can be in it: the delivered line is what precedes it.
    if (end > begin && content[end - 1] == '\n')
        --end;
    return content.substr(begin, end - begin);
}

void LineReader::readLine(std::string& l) {
    const std::string_view piece = readPiece();
    l.assign(piece.data(), piece.size());
}

std::size_t LineReader::wholeLineLength() const {
    const std::size_t feed = content.find('\n', lineBegin);
    return (feed == std::string_view::npos ? content.size() : feed) - lineBegin;
}

bool LineReader::lineHasFeed() const {
    return content.find('\n', lineBegin) != std::string_view::npos;
}

std::string_view LineReader::rest() const {
    const std::size_t feed = content.find('\n', lineBegin);
    return feed == std::string_view::npos ? std::string_view() : content.substr(feed + 1);
}
