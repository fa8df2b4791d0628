// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The graph export on a corpus text read as the Greek variant. The CSV, read back as RFC 4180
// says, must give the pairs of the --graph dump: every linked pair once, source before target
// in byte order, with the dump's weight both ways (for a corpus whose fragment names are
// unique; where a name repeats, the dump lists each fragment of that name with weights of its
// own and is no longer the same both ways; the CSV's pairs must be among the dump's, one way
// or the other). The GraphML must be well-formed XML with one node per
// fragment name, no two with the same id, and one edge per CSV record.

#include "corpus/Export.h"
#include "corpus/Fragment.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Record {
    std::vector<std::string> fields;
};

// Reads CSV text as RFC 4180 describes it: records end in CRLF, a field in double quotes may
// hold commas, quotes (doubled) and line breaks. Returns false for text that is not CSV.
bool readCsv(const std::string& text, std::vector<Record>& records) {
    std::size_t at = 0;
    while (at < text.size()) {
        Record record;
        for (;;) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                ++at;
                for (;;) {
                    if (at >= text.size())
                        return false;
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    field += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '"' && text[at] != '\n')
                    field += text[at++];
            }
            record.fields.push_back(field);
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (text.compare(at, 2, "\r\n") != 0)
                return false;
            at += 2;
            break;
        }
        records.push_back(record);
    }
    return true;
}

// What body writes to standard error.
template <typename Body> std::string standardErrorOf(Body body) {
    static FILE* capture = std::tmpfile();
    const int fd = fileno(capture);
    FUZZ_EXPECT(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0);
    const int saved = dup(2);
    dup2(fd, 2);
    body();
    dup2(saved, 2);
    close(saved);
    const off_t size = lseek(fd, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(size), '\0');
    FUZZ_EXPECT(pread(fd, text.data(), text.size(), 0) == size);
    return text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        FUZZ_EXPECT(end != std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isNumber(const std::string& text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LoadResult loaded = loadTexts(text, std::string());
    if (!loaded.corpus)
        return 0;
    const Corpus& corpus = *loaded.corpus;
    std::set<std::string> names;
    for (const Fragment& fragment : corpus.greek)
        names.insert(fragment.name);
    const bool namesRepeat = names.size() != corpus.greek.size();

    std::vector<Record> records;
    FUZZ_EXPECT(readCsv(graphText(corpus, GraphFormat::Csv), records));
    FUZZ_EXPECT(!records.empty());
    FUZZ_EXPECT(records[0].fields == std::vector<std::string>({"source", "target", "weight", "keys"}));
    std::vector<std::string> fromCsv;
    for (std::size_t n = 1; n < records.size(); ++n) {
        const std::vector<std::string>& f = records[n].fields;
        FUZZ_EXPECT(f.size() == 4);
        FUZZ_EXPECT(f[0] < f[1] && names.count(f[0]) && names.count(f[1]));
        if (n > 1)
            FUZZ_EXPECT(records[n - 1].fields[0] < f[0] ||
                        (records[n - 1].fields[0] == f[0] && records[n - 1].fields[1] < f[1]));
        // The keys may be empty: a key of invalid UTF-8 converts to the empty key, which links too.
        FUZZ_EXPECT(isNumber(f[2]) && f[2] != "0");
        fromCsv.push_back(f[0] + " -> " + f[1] + " W: " + f[2]);
        fromCsv.push_back(f[1] + " -> " + f[0] + " W: " + f[2]);
    }

    std::vector<std::string> dump = linesOf(standardErrorOf([&corpus] { corpus.printNeighbourhood(); }));
    std::sort(dump.begin(), dump.end());
    std::sort(fromCsv.begin(), fromCsv.end());
    if (!namesRepeat) {
        FUZZ_EXPECT(dump == fromCsv);
    } else {
        // Each fragment of a repeated name has its own lines in the dump, with weights of its
        // own, and the dump is no longer the same both ways: every CSV pair must be among the
        // dump's pairs, one way or the other.
        const auto dumped = [&dump](const std::string& from, const std::string& to) {
            const std::string start = from + " -> " + to + " W: ";
            return std::any_of(dump.begin(), dump.end(),
                               [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
        };
        for (std::size_t n = 1; n < records.size(); ++n)
            FUZZ_EXPECT(dumped(records[n].fields[0], records[n].fields[1]) ||
                        dumped(records[n].fields[1], records[n].fields[0]));
    }

    const std::string graphMl = graphText(corpus, GraphFormat::GraphMl);
    QXmlStreamReader xml(QByteArray::fromRawData(graphMl.data(), static_cast<qsizetype>(graphMl.size())));
    std::set<QString> ids;
    std::size_t nodes = 0;
    std::size_t edges = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("node")) {
            ++nodes;
            FUZZ_EXPECT(ids.insert(xml.attributes().value(QLatin1String("id")).toString()).second);
        } else if (xml.name() == QLatin1String("edge")) {
            ++edges;
        }
    }
    FUZZ_EXPECT(!xml.hasError());
    FUZZ_EXPECT(nodes == names.size() && edges == records.size() - 1);

    graphText(corpus, GraphFormat::Dot);
    return 0;
}
