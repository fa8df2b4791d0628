// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorpusSource.h"

#include "support/support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <cstdlib>

namespace {

// Resolves an author and a place to one file's bytes. The factories only record where to look;
// configuration() and text() then build the file name and hand over to a helper for memory,
// resources or disk, with memory tested first. Each helper returns a view of the bytes, with an
// owner wherever they lie in storage that must be kept alive. The remaining functions report or
// carry out a stop, and read the environment and plain files.
std::string authorPrefix(bool firstAuthor) {
    return firstAuthor ? std::string() : std::string("velmirodan_");
}

// For example, the second author's Czech text is "velmirodan_Bcz".
std::string textName(bool firstAuthor, bool czech) {
    return authorPrefix(firstAuthor) + (czech ? "Bcz" : "Bgr");
}

// A text built into the program, viewed where it lies when it is stored uncompressed.
CorpusSource::File builtInFile(const QString& path) {
    CorpusSource::File file;
    file.shown = qstringToUtf8(path);
    // Returning here leaves missing at its initial true and the bytes empty.
    if (!QFileInfo(path).isFile())
        return file;
    const QResource resource(path);
    file.missing = false;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // No owner is set: the view points into the program's own resource data, which outlasts
        // the local QResource.
        file.text.bytes = std::string_view(reinterpret_cast<const char*>(resource.data()),
                                           static_cast<std::size_t>(resource.size()));
        return file;
    }
    // Uncompressing makes a new array, so it goes on the heap and the File shares ownership of it.
    const auto bytes = std::make_shared<const QByteArray>(resource.uncompressedData());
    file.text.bytes = std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    file.text.owner = bytes;
    return file;
}

CorpusSource::File plainFile(const QString& path, std::string shown) {
    CorpusSource::File file;
    file.shown = std::move(shown);
    const auto bytes = std::make_shared<const std::string>(readRegularFile(path, &file.missing));
    // The view must be taken from the shared string: a short string keeps its characters inside
    // the object, so a view of a local one would dangle.
    file.text.bytes = *bytes;
    file.text.owner = bytes;
    return file;
}

CorpusSource::File heldFile(const std::shared_ptr<const CorpusTexts>& texts, const std::string& bytes,
                            std::string shown, bool missing) {
    CorpusSource::File file;
    file.shown = std::move(shown);
    file.text.bytes = bytes;
    // Owning the whole CorpusTexts keeps this one member's bytes valid even after the source is
    // gone. bytes must therefore be a member of *texts.
    file.text.owner = texts;
    file.missing = missing;
    return file;
}

} // namespace

CorpusSource CorpusSource::files(bool firstAuthor, const QString& textDirectory,
                                 const QString& configurationDirectory) {
    CorpusSource source;
    source.first = firstAuthor;
    // An empty directory selects the built-in texts, and text() then never uses textDirectory.
    source.builtIn = textDirectory.isEmpty();
    source.textDirectory = textDirectory;
    source.configurationDirectory = configurationDirectory;
    return source;
}

CorpusSource CorpusSource::inMemory(CorpusTexts texts) {
    CorpusSource source;
    source.first = texts.firstAuthor;
    source.builtIn = false;
    source.texts = std::make_shared<const CorpusTexts>(std::move(texts));
    return source;
}

bool CorpusSource::firstAuthor() const {
    return first;
}

std::string CorpusSource::missingTextDirectory() const {
    if (texts || builtIn || QFileInfo(textDirectory).isDir())
        return {};
    return qstringToUtf8(textDirectory);
}

CorpusSource::File CorpusSource::configuration() const {
    const std::string name = authorPrefix(first) + "fragments_config";
    // An empty configuration counts as missing, whereas text() reports a held text as present even
    // when it is empty.
    if (texts)
        return heldFile(texts, texts->configuration, name, texts->configuration.empty());
    // In the working directory the file is named as the user wrote it.
    if (configurationDirectory.isEmpty())
        return plainFile(QString::fromStdString(name), name);
    const QString path = configurationDirectory + QStringLiteral("/") + QString::fromStdString(name);
    // Only the shown name is cleaned: for the directory "conf/" the path opened has a double
    // slash, while findings show "conf/fragments_config".
    return plainFile(path, qstringToUtf8(QDir::cleanPath(path)));
}

CorpusSource::File CorpusSource::text(bool czech) const {
    const std::string name = textName(first, czech);
    if (texts)
        return heldFile(texts, czech ? texts->czech : texts->greek, name, false);
    if (builtIn)
        return builtInFile(QStringLiteral(":/") + QString::fromStdString(name));
    const QString path = textDirectory + QStringLiteral("/") + QString::fromStdString(name);
    return plainFile(path, qstringToUtf8(QDir::cleanPath(path)));
}

std::string stopReport(const LoadStop& stop) {
    return "ASSERTION " + stop.condition + " VIOLATED IN " + stop.file + ":" + intToUtf8(stop.line) + "\n";
}

void endProcessAt(const LoadStop& stop) {
    if (stop.aborts)
        stopAsFailedAssertion(stop.file.c_str(), stop.line);
    std::exit(1);
}

QString corpusDirectoryFromEnvironment() {
    const char* directory = std::getenv("SKARNAVOLI_CORPUS_DIR");
    // The null test must come first, since getenv returns null for an unset variable.
    return directory && *directory ? QString::fromLocal8Bit(directory) : QString();
}

std::string readRegularFile(const QString& path, bool* missing) {
    // Set before the checks, so that both early returns below report the file as missing.
    if (missing)
        *missing = true;
    // A directory or anything else that is not a regular file reads as empty.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (missing)
        *missing = false;
    // Straight into the string when the size is known: a large text is then never held twice.
    const qint64 size = file.size();
    // Some special files, such as those under /proc, report size 0 yet have content, so they are
    // read to the end instead.
    if (size <= 0) {
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const qint64 read = file.read(bytes.data(), size);
    // Drops the zero bytes that were not filled: with size 10 and 7 bytes read, 7 remain. A failed
    // read gives -1 and so an empty string.
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return bytes;
}
