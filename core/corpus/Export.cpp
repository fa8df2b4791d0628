// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export.h"

#include "Fragment.h"
#include "Links.h"

#include "support/OutputFile.h"

#include <QFileInfo>
#include <QSet>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Node {
    const Fragment* fragment = nullptr;
    bool disabled = false;
    const std::string& name() const { return fragment->name; }
};

// The nodes of the graph, one per fragment name, in text order (a repeated name is the same
// node: the graph counts uses for the first fragment of a name).
std::vector<Node> nodesOf(const Corpus& corpus) {
    std::vector<Node> nodes;
    for (std::size_t n = 0; n < corpus.greek.size(); ++n) {
        const Fragment* first = corpus.occurrenceFragment(Occurrence{static_cast<int>(n), 0});
        if (first == &corpus.greek[n])
            nodes.push_back(Node{first, corpus.isDisabled(first->name)});
    }
    return nodes;
}

// Per node, by the position of its fragment: what a writer shows of it.
using NodeTexts = std::vector<std::string>;

std::size_t positionOf(const Corpus& corpus, const Fragment* fragment) {
    return static_cast<std::size_t>(fragment - corpus.greek.data());
}

// Calls visit(source, target, link, keys) for each linked pair once, source before target in
// byte order, ordered by source then target; keys holds the link's keys by index.
template <typename Visit> void forEachEdge(const Corpus& corpus, const KeysLeftOut& leftOut, Visit visit) {
    const LinkIndex index(corpus, leftOut);
    IndexedLinks links;
    for (const int position : corpus.greekByName()) {
        const Fragment& source = corpus.greek[static_cast<std::size_t>(position)];
        // A repeated name is one node: its first fragment.
        if (corpus.occurrenceFragment(Occurrence{position, 0}) != &source)
            continue;
        index.collectLinks(source, true, links);
        for (const IndexedLink& link : links.links)
            visit(source, *link.neighbour, link, links.keys);
    }
}

// The keys of a link separated by single spaces, in their order.
std::string joinedKeys(const Corpus& corpus, const IndexedLink& link,
                       const std::vector<IndexedSharedKey>& keys) {
    std::string text;
    for (std::size_t n = link.firstKey; n < link.firstKey + link.keyCount; ++n) {
        if (n > link.firstKey)
            text += ' ';
        text += corpus.keyIndex.keys[static_cast<std::size_t>(keys[n].key)].key;
    }
    return text;
}

// What needs no change in a format, per key, worked out on first use.
class PlainKeys {
public:
    PlainKeys(const Corpus& corpus, bool (*isPlain)(const std::string&))
        : corpus(corpus), isPlain(isPlain), known(corpus.keyIndex.keys.size(), Unknown) {}
    // True when every key of link needs no change.
    bool allPlain(const IndexedLink& link, const std::vector<IndexedSharedKey>& keys) {
        for (std::size_t n = link.firstKey; n < link.firstKey + link.keyCount; ++n) {
            const std::size_t key = static_cast<std::size_t>(keys[n].key);
            if (known[key] == Unknown)
                known[key] = isPlain(corpus.keyIndex.keys[key].key) ? Plain : Special;
            if (known[key] == Special)
                return false;
        }
        return true;
    }
    // Appends the keys of link separated by single spaces.
    template <typename Text>
    void appendKeys(Text& text, const IndexedLink& link, const std::vector<IndexedSharedKey>& keys) const {
        for (std::size_t n = link.firstKey; n < link.firstKey + link.keyCount; ++n) {
            if (n > link.firstKey)
                text += ' ';
            text += corpus.keyIndex.keys[static_cast<std::size_t>(keys[n].key)].key;
        }
    }

private:
    enum State : char { Unknown, Plain, Special };
    const Corpus& corpus;
    bool (*isPlain)(const std::string&);
    std::vector<State> known;
};

// Texts that a graph copies again and again (what its edges repeat of each node and key),
// back to back in one block that ends in spare bytes. A copy moves them in steps of a fixed
// size, which may read past a text's end into what follows it: no call and no size to work
// out per copy. (At 100 times the corpus, GraphML's 650 000 edges take about a third less
// time to copy this way than with a call per piece; copying pieces from literals was slower
// still, the loads from the program's read-only data stalling there.)
class TextBlock {
public:
    // How many bytes after its end a copy of a text may read.
    static constexpr std::size_t Spare = 32;

    TextBlock() : bytes(Spare) {}
    // Adds the pieces as one text; returns its number.
    std::size_t add(std::initializer_list<std::string_view> pieces) {
        const std::size_t start = end;
        for (const std::string_view piece : pieces) {
            bytes.resize(end + piece.size() + Spare);
            std::memcpy(bytes.data() + end, piece.data(), piece.size());
            end += piece.size();
        }
        spans.emplace_back(start, end - start);
        return spans.size() - 1;
    }
    // The text numbered n, followed by Spare bytes that may be read; valid until the next add.
    std::string_view operator[](std::size_t n) const {
        return std::string_view(bytes.data() + spans[n].first, spans[n].second);
    }

private:
    std::vector<char> bytes;
    std::size_t end = 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans; // start, size
};

// Where the text of a graph goes: gathered whole, or, with a file, written to it a piece at
// a time, so that a large graph never stands in memory whole. Appending copies into a buffer
// that only grows, without a call per piece beyond the copy.
class Output {
public:
    explicit Output(OutputFile* file = nullptr) : device(file), buffer(PieceSize + PieceSize / 4) {}

    Output& operator+=(std::string_view piece) {
        char* at = room(piece.size());
        std::memcpy(at, piece.data(), piece.size());
        used += piece.size();
        return *this;
    }
    Output& operator+=(char c) {
        *room(1) = c;
        ++used;
        return *this;
    }
    // Appends pieces without building strings in between, making room once for all of them.
    void append(std::initializer_list<std::string_view> pieces) {
        std::size_t size = 0;
        for (const std::string_view piece : pieces)
            size += piece.size();
        char* at = room(size);
        for (const std::string_view piece : pieces) {
            std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        }
        used += size;
    }
    // Appends a text of a TextBlock (see there).
    void appendFromBlock(std::string_view text) {
        char* at = room(text.size() + TextBlock::Spare);
        for (std::size_t n = 0; n < text.size(); n += TextBlock::Spare)
            std::memcpy(at + n, text.data() + n, TextBlock::Spare);
        used += text.size();
    }
    // Appends the decimal digits of n.
    void appendNumber(int n) {
        char* at = room(16);
        used = static_cast<std::size_t>(std::to_chars(at, at + 16, n).ptr - buffer.data());
    }
    // Called between records: writes what has gathered once it fills a piece.
    void recordDone() {
        if (device && used >= PieceSize)
            flush();
    }
    // Writes what has gathered; false once a write has failed (nothing more is written then).
    bool flush() {
        if (device && !failed && used > 0)
            failed = !device->write(buffer.data(), static_cast<qint64>(used));
        if (device)
            used = 0;
        return !failed;
    }
    // What has gathered (all of it without a device).
    std::string text() const { return std::string(buffer.data(), used); }

private:
    // Large enough that the system calls cost little beside the copying.
    static constexpr std::size_t PieceSize = 1 << 18;

    char* room(std::size_t size) {
        if (buffer.size() - used < size)
            buffer.resize(std::max(buffer.size() * 2, used + size));
        return buffer.data() + used;
    }

    OutputFile* device;
    std::vector<char> buffer;
    std::size_t used = 0;
    bool failed = false;
};

// ---------------------------------------------------------------------------------------
// CSV

bool needsCsvQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// A field as it is, or in double quotes with its quotes doubled when it holds a comma, a
// quote or a line break.
template <typename Text> void appendCsvField(Text& text, std::string_view field) {
    if (!needsCsvQuotes(field)) {
        text += field;
        return;
    }
    text += '"';
    for (const char c : field) {
        if (c == '"')
            text += '"';
        text += c;
    }
    text += '"';
}

void writeCsv(const Corpus& corpus, const KeysLeftOut& leftOut, Output& out) {
    out += "source,target,weight,keys\r\n";
    NodeTexts fields(corpus.greek.size());
    for (const Node& node : nodesOf(corpus))
        appendCsvField(fields[positionOf(corpus, node.fragment)], node.name());
    PlainKeys plain(corpus, [](const std::string& key) { return !needsCsvQuotes(key); });
    forEachEdge(corpus, leftOut,
                [&](const Fragment& source, const Fragment& target, const IndexedLink& link,
                    const std::vector<IndexedSharedKey>& keys) {
                    out += fields[positionOf(corpus, &source)];
                    out += ',';
                    out += fields[positionOf(corpus, &target)];
                    out += ',';
                    out.appendNumber(link.weight);
                    out += ',';
                    if (plain.allPlain(link, keys))
                        plain.appendKeys(out, link, keys);
                    else
                        appendCsvField(out, joinedKeys(corpus, link, keys));
                    out += "\r\n";
                    out.recordDone();
                });
}

// ---------------------------------------------------------------------------------------
// GraphML and DOT

// Names are bytes from the corpus text: invalid UTF-8 becomes U+FFFD, and so do the control
// characters XML cannot carry even as references.
QString displayable(const std::string& text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : shown)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            c = QChar::ReplacementCharacter;
    return shown;
}

// True when text is printable ASCII without any of special: then it needs no change.
bool isPlain(const std::string& text, const char* special) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; }) &&
           text.find_first_of(special) == std::string::npos;
}

// The ids of the nodes in the formats that show names as displayable text, by position. Names
// that differ only in what displayable replaces (control characters, invalid UTF-8) would share
// an id, so the later of them in text order gets " (2)", " (3)" and so on, whichever no other
// node uses. (A name of printable ASCII is its own id: no other name shows as it.)
std::vector<QString> nodeIds(const Corpus& corpus, const std::vector<Node>& nodes) {
    std::vector<QString> ids(corpus.greek.size());
    QSet<QString> plain;
    bool allPlain = true;
    for (const Node& node : nodes) {
        const bool nodePlain = isPlain(node.name(), "");
        allPlain = allPlain && nodePlain;
        if (!nodePlain)
            plain.insert(displayable(node.name()));
    }
    if (allPlain) {
        for (const Node& node : nodes)
            ids[positionOf(corpus, node.fragment)] =
                QString::fromLatin1(node.name().data(), static_cast<qsizetype>(node.name().size()));
        return ids;
    }
    for (const Node& node : nodes)
        if (isPlain(node.name(), ""))
            plain.insert(displayable(node.name()));
    QSet<QString> used;
    for (const Node& node : nodes) {
        QString id = displayable(node.name());
        for (int n = 2; used.contains(id); ++n) {
            const QString numbered = displayable(node.name()) + QStringLiteral(" (%1)").arg(n);
            if (!plain.contains(numbered))
                id = numbered;
        }
        used.insert(id);
        ids[positionOf(corpus, node.fragment)] = id;
    }
    return ids;
}

// The node ids made into text by quote, by position.
template <typename Quote>
NodeTexts quotedNodeIds(const Corpus& corpus, const std::vector<Node>& nodes, Quote quote) {
    const std::vector<QString> ids = nodeIds(corpus, nodes);
    NodeTexts quoted(corpus.greek.size());
    for (const Node& node : nodes) {
        const std::size_t position = positionOf(corpus, node.fragment);
        quoted[position] = quote(ids[position], node.name());
    }
    return quoted;
}

// Text for an XML attribute or element: markup characters, and white space other than the
// space as references, so that attribute values keep it.
std::string xmlEscaped(const QString& shown) {
    QString escaped = shown.toHtmlEscaped();
    escaped.replace(QLatin1Char('\t'), QLatin1String("&#9;"))
        .replace(QLatin1Char('\n'), QLatin1String("&#10;"))
        .replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return qstringToUtf8(escaped);
}

bool isPlainXml(const std::string& text) {
    return isPlain(text, "&<>\"");
}

std::string xmlEscaped(const std::string& text) {
    return isPlainXml(text) ? text : xmlEscaped(displayable(text));
}

void writeGraphMl(const Corpus& corpus, const KeysLeftOut& leftOut, Output& out) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
           "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
           "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n"
           "  <key id=\"disabled\" for=\"node\" attr.name=\"disabled\" attr.type=\"boolean\"/>\n"
           "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"int\"/>\n"
           "  <key id=\"keys\" for=\"edge\" attr.name=\"keys\" attr.type=\"string\"/>\n"
           "  <graph id=\"neighbourhood\" edgedefault=\"undirected\">\n";
    const std::vector<Node> nodes = nodesOf(corpus);
    // A plain name is its own id, and needs no escaping.
    const NodeTexts ids = quotedNodeIds(corpus, nodes, [](const QString& id, const std::string& name) {
        return isPlainXml(name) ? name : xmlEscaped(id);
    });
    for (const Node& node : nodes) {
        out.append({"    <node id=\"", ids[positionOf(corpus, node.fragment)], "\"><data key=\"label\">",
                    xmlEscaped(node.name()), "</data><data key=\"disabled\">",
                    node.disabled ? "true" : "false", "</data></node>\n"});
        out.recordDone();
    }
    PlainKeys plain(corpus, isPlainXml);
    // What edges repeat: of each node what an edge from it starts with and what an edge to it
    // puts before the weight, of each plain key the key, and the markup between.
    TextBlock texts;
    std::vector<std::size_t> edgesFrom(corpus.greek.size());
    std::vector<std::size_t> edgesTo(corpus.greek.size());
    for (std::size_t position = 0; position < corpus.greek.size(); ++position) {
        edgesFrom[position] = texts.add({"    <edge source=\"", ids[position], "\" target=\""});
        edgesTo[position] = texts.add({ids[position], "\"><data key=\"weight\">"});
    }
    const std::size_t keysStart = texts.add({"</data><data key=\"keys\">"});
    const std::size_t edgeEnd = texts.add({"</data></edge>\n"});
    constexpr std::size_t NoText = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> keyTexts(corpus.keyIndex.keys.size(), NoText);
    forEachEdge(corpus, leftOut,
                [&](const Fragment& source, const Fragment& target, const IndexedLink& link,
                    const std::vector<IndexedSharedKey>& keys) {
                    out.appendFromBlock(texts[edgesFrom[positionOf(corpus, &source)]]);
                    out.appendFromBlock(texts[edgesTo[positionOf(corpus, &target)]]);
                    out.appendNumber(link.weight);
                    out.appendFromBlock(texts[keysStart]);
                    if (plain.allPlain(link, keys)) {
                        for (std::size_t n = link.firstKey; n < link.firstKey + link.keyCount; ++n) {
                            if (n > link.firstKey)
                                out += ' ';
                            const std::size_t key = static_cast<std::size_t>(keys[n].key);
                            if (keyTexts[key] == NoText)
                                keyTexts[key] = texts.add({corpus.keyIndex.keys[key].key});
                            out.appendFromBlock(texts[keyTexts[key]]);
                        }
                    } else {
                        out += xmlEscaped(joinedKeys(corpus, link, keys));
                    }
                    out.appendFromBlock(texts[edgeEnd]);
                    out.recordDone();
                });
    out += "  </graph>\n</graphml>\n";
}

// A double-quoted DOT string: backslashes and quotes escaped (a backslash would otherwise
// escape the closing quote), line breaks as the escapes that labels read.
std::string dotQuoted(const QString& shown) {
    QString quoted = shown;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return '"' + qstringToUtf8(quoted) + '"';
}

bool isPlainDot(const std::string& text) {
    return isPlain(text, "\\\"");
}

std::string dotQuoted(const std::string& text) {
    return isPlainDot(text) ? '"' + text + '"' : dotQuoted(displayable(text));
}

void writeDot(const Corpus& corpus, const KeysLeftOut& leftOut, Output& out) {
    out += "graph neighbourhood {\n";
    const std::vector<Node> nodes = nodesOf(corpus);
    const NodeTexts ids = quotedNodeIds(corpus, nodes, [](const QString& id, const std::string& name) {
        return isPlainDot(name) ? '"' + name + '"' : dotQuoted(id);
    });
    for (const Node& node : nodes) {
        out.append({"  ", ids[positionOf(corpus, node.fragment)], " [label=", dotQuoted(node.name()),
                    node.disabled ? ", disabled=true, style=dashed" : "", "];\n"});
        out.recordDone();
    }
    PlainKeys plain(corpus, isPlainDot);
    std::string quotedKeys;
    // What every edge of one source starts with, made once per source.
    std::string edgeStart;
    const Fragment* lastSource = nullptr;
    forEachEdge(corpus, leftOut,
                [&](const Fragment& source, const Fragment& target, const IndexedLink& link,
                    const std::vector<IndexedSharedKey>& keys) {
                    if (plain.allPlain(link, keys)) {
                        quotedKeys.assign(1, '"');
                        plain.appendKeys(quotedKeys, link, keys);
                        quotedKeys += '"';
                    } else {
                        quotedKeys = dotQuoted(joinedKeys(corpus, link, keys));
                    }
                    if (&source != lastSource) {
                        edgeStart.assign("  ").append(ids[positionOf(corpus, &source)]).append(" -- ");
                        lastSource = &source;
                    }
                    out.append({edgeStart, ids[positionOf(corpus, &target)], " [weight="});
                    out.appendNumber(link.weight);
                    out.append({", label=", quotedKeys, ", tooltip=", quotedKeys, "];\n"});
                    out.recordDone();
                });
    out += "}\n";
}

void writeGraph(const Corpus& corpus, const KeysLeftOut& leftOut, GraphFormat format, Output& out) {
    switch (format) {
    case GraphFormat::Csv:
        writeCsv(corpus, leftOut, out);
        return;
    case GraphFormat::GraphMl:
        writeGraphMl(corpus, leftOut, out);
        return;
    case GraphFormat::Dot:
        break;
    }
    writeDot(corpus, leftOut, out);
}

// The format named by the extension of path, compared without regard to case.
bool formatOf(const QString& path, GraphFormat& format) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        format = GraphFormat::Csv;
    else if (suffix == QLatin1String("graphml"))
        format = GraphFormat::GraphMl;
    else if (suffix == QLatin1String("dot"))
        format = GraphFormat::Dot;
    else
        return false;
    return true;
}

// Writes the graph to the file at path, replacing it only once complete; returns the reason of
// a failure, or an empty string.
QString writeGraphFile(const QString& path, const Corpus& corpus, const KeysLeftOut& leftOut,
                       GraphFormat format) {
    if (QFileInfo(path).isDir())
        return QStringLiteral("is a directory");
    OutputFile file(path);
    if (!file.open())
        return file.errorString();
    Output out(&file);
    writeGraph(corpus, leftOut, format, out);
    if (!out.flush() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace

std::string graphText(const Corpus& corpus, GraphFormat format, const KeysLeftOut& leftOut) {
    Output out;
    writeGraph(corpus, leftOut, format, out);
    return out.text();
}

int exportGraph(const Corpus& corpus, const std::string& path, std::ostream& err,
                const KeysLeftOut& leftOut) {
    const QString file = utf8ToQString(path);
    GraphFormat format;
    if (!formatOf(file, format)) {
        err << "skarnavoli: " << path << ": unknown graph format (use .csv, .graphml or .dot)\n";
        return 1;
    }
    const QString reason = writeGraphFile(file, corpus, leftOut, format);
    if (!reason.isEmpty()) {
        err << "skarnavoli: cannot write " << path << ": " << qstringToUtf8(reason) << "\n";
        return 1;
    }
    return 0;
}
