// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Search on arbitrary text. The first byte picks the variant whose line is searched; the rest
// holds a line of text and, after a NUL byte, a query. The line stands as line 1 of fragment
// B_1 in both texts of a corpus directory, which is loaded and indexed as the program does.
// What must hold:
// - folding is idempotent, and a transliteration holds no Greek letter (for the line and the
//   query alike);
// - the folding of any piece of the line's searchable text, as a query, matches the line it
//   came from (a Greek query in the Greek variant; a query without a Greek letter in the Czech
//   variant, and through the transliteration in the Greek one);
// - a strict query matches no line that its own folding, as a loose query, does not match;
// - an index built for a query (only the forms it is compared with) finds what the full one
//   does.

#include "corpus/Folding.h"
#include "corpus/Fragment.h"
#include "corpus/Search.h"
#include "fuzzsupport.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void writeFile(const char* name, const std::string& bytes) {
    FILE* file = std::fopen(name, "wb");
    FUZZ_EXPECT(file);
    FUZZ_EXPECT(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);
}

void checkForms(const std::string& text) {
    const std::string nfc = nfcText(text);
    FUZZ_EXPECT(nfcText(nfc) == nfc);
    const std::string folded = foldedForm(nfc);
    FUZZ_EXPECT(foldedForm(folded) == folded);
    FUZZ_EXPECT(!carriesMark(folded));
    FUZZ_EXPECT(!containsGreekLetter(transliteration(nfc)));
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool includes(const std::vector<std::size_t>& hits, const std::vector<std::size_t>& part) {
    return std::includes(hits.begin(), hits.end(), part.begin(), part.end());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char directory[] = "/tmp/fuzz_search_XXXXXX";
    if (!mkdtemp(directory) || chdir(directory) != 0)
        std::abort();
    // The search index reads the texts again from the directory SKARNAVOLI_CORPUS_DIR names.
    setenv("SKARNAVOLI_CORPUS_DIR", directory, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const bool czech = data[0] & 1;
    const std::size_t from = data[1];
    const std::size_t length = data[2];
    const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::size_t nul = rest.find('\0');
    std::string line = rest.substr(0, nul);
    const std::string query = nul == std::string::npos ? std::string() : rest.substr(nul + 1);
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());

    checkForms(line);
    checkForms(query);

    const std::string text = "---Frag: B_1\nNote: n\n---lines:\n1\t" + line + "\n---refs:\n---\n";
    writeFile("Bgr", text);
    writeFile("Bcz", text);
    const LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        return 0;
    const Corpus& corpus = *loaded.corpus;
    const SearchIndex index(corpus);
    std::size_t position = index.lines().size();
    for (std::size_t n = 0; n < index.lines().size(); ++n)
        if (index.lines()[n].czech == czech && index.lines()[n].label() == "1")
            position = n;
    if (position == index.lines().size())
        return 0;

    // A piece of the searchable text, cut at code points.
    const QString searchable = QString::fromUtf8(nfcText(index.lines()[position].text()));
    const QList<uint> points = searchable.toUcs4();
    const qsizetype start = static_cast<qsizetype>(from) % (points.size() + 1);
    const QList<uint> piece = points.mid(start, static_cast<qsizetype>(length));
    const std::string pieceText =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(piece.data()), piece.size()).toStdString();
    const std::string folded = foldedForm(nfcText(pieceText));
    if (!blank(folded)) {
        const SearchQuery loose(folded);
        // Other white space (a vertical tab, say) also makes an empty query.
        FUZZ_EXPECT(!loose.isStrict());
        if (!loose.isEmpty() && loose.isGreek() != czech) {
            const std::vector<std::size_t> hits = index.find(loose);
            FUZZ_EXPECT(std::binary_search(hits.begin(), hits.end(), position));
        }
        const SearchQuery exact(nfcText(pieceText));
        if (!loose.isEmpty() && exact.isStrict())
            FUZZ_EXPECT(includes(index.find(loose), index.find(exact)));
    }

    const SearchQuery asked(nfcText(query));
    FUZZ_EXPECT(SearchIndex(corpus, asked).find(asked) == index.find(asked));
    if (asked.isStrict()) {
        const std::string askedFolded = foldedForm(nfcText(query));
        if (!blank(askedFolded))
            FUZZ_EXPECT(includes(index.find(SearchQuery(askedFolded)), index.find(asked)));
    }
    return 0;
}
