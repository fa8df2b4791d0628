#include "Export.h"

#include "Fragment.h"
#include "Links.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QSet>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct Node {
    std::string name;
    bool disabled = false;
};

// The nodes of the graph, one per fragment name, in text order (a repeated name is the same
// node: the graph counts uses for the first fragment of a name).
std::vector<Node> nodesOf(const Corpus& corpus) {
    std::vector<Node> nodes;
    std::unordered_set<std::string> seen;
    for (const Fragment& f : corpus.greek)
        if (seen.insert(f.name).second)
            nodes.push_back(Node{f.name, corpus.isDisabled(f.name)});
    return nodes;
}

// Calls visit(source, target, weight, keys) for each linked pair once, source before target in
// byte order, ordered by source then target; keys separated by spaces.
template <typename Visit>
void forEachEdge(const Corpus& corpus, const KeysLeftOut& leftOut, const std::vector<Node>& nodes, Visit visit) {
    std::vector<const Fragment*> sources;
    for (const Node& node : nodes)
        sources.push_back(corpus.fragment(false, node.name));
    std::sort(sources.begin(), sources.end(),
              [](const Fragment* a, const Fragment* b) { return a->name < b->name; });
    const LinkIndex index(corpus, leftOut);
    for (const Fragment* f : sources)
        for (const Link& link : index.linksOf(*f, true))
            visit(f->name, link.neighbour, link.weight, joinKeys(link.keys));
}

// Where the text of a graph goes: gathered whole in text, or, with a device, written to it a
// piece at a time, so that a large graph never stands in memory whole.
class Output {
public:
    explicit Output(QIODevice* device = nullptr) : device(device) {
        if (device)
            text.reserve(PieceSize + PieceSize / 4);
    }
    // Appends pieces without building strings in between.
    void append(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces)
            text.append(piece.data(), piece.size());
    }
    // Called between records: writes what has gathered once it fills a piece.
    void recordDone() {
        if (device && text.size() >= PieceSize)
            flush();
    }
    // Writes what has gathered; false once a write has failed (nothing more is written then).
    bool flush() {
        if (device && !failed && !text.empty())
            failed = device->write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size());
        if (device)
            text.clear();
        return !failed;
    }

    std::string text;

private:
    static constexpr std::size_t PieceSize = 1 << 16;
    QIODevice* device;
    bool failed = false;
};

// ---------------------------------------------------------------------------------------
// CSV

// A field as it is, or in double quotes with its quotes doubled when it holds a comma, a
// quote or a line break.
void appendCsvField(std::string& text, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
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
    out.text += "source,target,weight,keys\r\n";
    forEachEdge(
        corpus, leftOut, nodesOf(corpus),
        [&out](const std::string& source, const std::string& target, int weight, const std::string& keys) {
            appendCsvField(out.text, source);
            out.text += ',';
            appendCsvField(out.text, target);
            out.append({",", std::to_string(weight), ","});
            appendCsvField(out.text, keys);
            out.text += "\r\n";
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

// The ids of the nodes in the formats that show names as displayable text. Names that differ
// only in what displayable replaces (control characters, invalid UTF-8) would share an id, so
// the later of them in text order gets " (2)", " (3)" and so on, whichever no other node uses.
std::unordered_map<std::string, QString> nodeIds(const std::vector<Node>& nodes) {
    QSet<QString> plain;
    for (const Node& node : nodes)
        plain.insert(displayable(node.name));
    std::unordered_map<std::string, QString> ids;
    QSet<QString> used;
    for (const Node& node : nodes) {
        QString id = displayable(node.name);
        for (int n = 2; used.contains(id); ++n) {
            const QString numbered = displayable(node.name) + QStringLiteral(" (%1)").arg(n);
            if (!plain.contains(numbered))
                id = numbered;
        }
        used.insert(id);
        ids.emplace(node.name, id);
    }
    return ids;
}

// The node ids made into text by quote, by name.
template <typename Quote>
std::unordered_map<std::string, std::string> quotedNodeIds(const std::vector<Node>& nodes, Quote quote) {
    std::unordered_map<std::string, std::string> quoted;
    for (const auto& [name, id] : nodeIds(nodes))
        quoted.emplace(name, quote(id));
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

std::string xmlEscaped(const std::string& text) {
    return isPlain(text, "&<>\"") ? text : xmlEscaped(displayable(text));
}

void writeGraphMl(const Corpus& corpus, const KeysLeftOut& leftOut, Output& out) {
    out.text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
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
    const auto ids = quotedNodeIds(nodes, [](const QString& id) { return xmlEscaped(id); });
    for (const Node& node : nodes) {
        out.append({"    <node id=\"", ids.at(node.name), "\"><data key=\"label\">", xmlEscaped(node.name),
                    "</data><data key=\"disabled\">", node.disabled ? "true" : "false", "</data></node>\n"});
        out.recordDone();
    }
    forEachEdge(
        corpus, leftOut, nodes,
        [&out, &ids](const std::string& source, const std::string& target, int weight, const std::string& keys) {
            out.append({"    <edge source=\"", ids.at(source), "\" target=\"", ids.at(target),
                        "\"><data key=\"weight\">", std::to_string(weight), "</data><data key=\"keys\">",
                        xmlEscaped(keys), "</data></edge>\n"});
            out.recordDone();
        });
    out.text += "  </graph>\n</graphml>\n";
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

std::string dotQuoted(const std::string& text) {
    return isPlain(text, "\\\"") ? '"' + text + '"' : dotQuoted(displayable(text));
}

void writeDot(const Corpus& corpus, const KeysLeftOut& leftOut, Output& out) {
    out.text += "graph neighbourhood {\n";
    const std::vector<Node> nodes = nodesOf(corpus);
    const auto ids = quotedNodeIds(nodes, [](const QString& id) { return dotQuoted(id); });
    for (const Node& node : nodes) {
        out.append({"  ", ids.at(node.name), " [label=", dotQuoted(node.name),
                    node.disabled ? ", disabled=true, style=dashed" : "", "];\n"});
        out.recordDone();
    }
    forEachEdge(
        corpus, leftOut, nodes,
        [&out, &ids](const std::string& source, const std::string& target, int weight, const std::string& keys) {
            const std::string quotedKeys = dotQuoted(keys);
            out.append({"  ", ids.at(source), " -- ", ids.at(target), " [weight=", std::to_string(weight),
                        ", label=", quotedKeys, ", tooltip=", quotedKeys, "];\n"});
            out.recordDone();
        });
    out.text += "}\n";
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

// Writes the graph to a device or pipe named by path (which cannot be replaced) and flushes it.
QString writeDirectly(const QString& path, const Corpus& corpus, const KeysLeftOut& leftOut, GraphFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    Output out(&file);
    writeGraph(corpus, leftOut, format, out);
    if (!out.flush() || !file.flush())
        return file.errorString();
    return QString();
}

// Writes the graph to a save file that replaces the file at path once complete; returns the
// reason of a failure, or an empty string.
QString writeAtomically(const QString& path, const Corpus& corpus, const KeysLeftOut& leftOut, GraphFormat format) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("is a directory");
    if (info.exists() && !info.isFile())
        return writeDirectly(path, corpus, leftOut, format);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    Output out(&file);
    writeGraph(corpus, leftOut, format, out);
    if (!out.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace

std::string graphText(const Corpus& corpus, GraphFormat format, const KeysLeftOut& leftOut) {
    Output out;
    writeGraph(corpus, leftOut, format, out);
    return std::move(out.text);
}

int exportGraph(const Corpus& corpus, const std::string& path, std::ostream& err, const KeysLeftOut& leftOut) {
    const QString file = utf8ToQString(path);
    GraphFormat format;
    if (!formatOf(file, format)) {
        err << "skarnavoli: " << path << ": unknown graph format (use .csv, .graphml or .dot)\n";
        return 1;
    }
    const QString reason = writeAtomically(file, corpus, leftOut, format);
    if (!reason.isEmpty()) {
        err << "skarnavoli: cannot write " << path << ": " << qstringToUtf8(reason) << "\n";
        return 1;
    }
    return 0;
}
