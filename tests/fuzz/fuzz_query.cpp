// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The query language on the built-in texts of the first author, with a configuration that
// unifies a key. The input is one query, or two terms a and b separated by a NUL byte.
// What must hold:
// - parsing never crashes, and a query is malformed exactly when it says what is wrong;
// - an index built for a query finds what the full one does, and marking its hits and
//   reporting its terms never crash;
// - for two terms a and b (each a query of one term, not excluded): "a b" finds the fragments
//   both a and b find, "a | b" the union of theirs, "a -b" what a finds less what b finds;
// - a phrase's lines are among the lines its words find, each as a plain term.

#include "corpus/Fragment.h"
#include "corpus/Query.h"
#include "corpus/Search.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::unique_ptr<Corpus> loadedCorpus;
std::unique_ptr<SearchIndex> searchIndex;

std::set<std::size_t> fragmentsOf(const std::vector<std::size_t>& lines) {
    std::set<std::size_t> fragments;
    for (const std::size_t line : lines)
        fragments.insert(searchIndex->fragmentOf(line));
    return fragments;
}

std::set<std::size_t> fragmentsFound(const std::string& query) {
    const Query parsed(query);
    FUZZ_EXPECT(!parsed.isMalformed());
    return fragmentsOf(searchIndex->find(parsed));
}

// A query of one term that is not excluded: the term.
const QueryTerm* singleTerm(const Query& query) {
    if (query.isMalformed() || query.groups().size() != 1 || query.groups().front().size() != 1)
        return nullptr;
    const QueryTerm& term = query.groups().front().front();
    return term.excluded ? nullptr : &term;
}

void checkPhrase(const QueryTerm& phrase, const std::vector<std::size_t>& lines) {
    std::vector<std::size_t> common = lines;
    for (const QueryWord& word : phrase.words) {
        // A run of letters, marks and digits: a plain term.
        const Query plain(word.written);
        FUZZ_EXPECT(plain.single());
        const std::vector<std::size_t> wordLines = searchIndex->find(plain);
        std::vector<std::size_t> both;
        std::set_intersection(common.begin(), common.end(), wordLines.begin(), wordLines.end(),
                              std::back_inserter(both));
        FUZZ_EXPECT(both == common);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char directory[] = "/tmp/fuzz_query_XXXXXX";
    if (!mkdtemp(directory) || chdir(directory) != 0)
        std::abort();
    unsetenv("SKARNAVOLI_CORPUS_DIR");
    FILE* configuration = std::fopen("fragments_config", "wb");
    if (!configuration)
        std::abort();
    std::fputs("[unification]\n1 psuche psyche\n", configuration);
    std::fclose(configuration);
    LoadResult loaded = loadCorpus(CorpusSource::fromEnvironment(true));
    if (!loaded.corpus)
        std::abort();
    loadedCorpus = std::move(loaded.corpus);
    searchIndex = std::make_unique<SearchIndex>(*loadedCorpus);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    if (nul == std::string::npos) {
        const Query query(input);
        FUZZ_EXPECT(query.isMalformed() == prefixIs(query.malformation(), "Malformed query: "));
        if (query.isMalformed() || query.isEmpty()) {
            FUZZ_EXPECT(searchIndex->find(query).empty());
            return 0;
        }
        const std::vector<std::size_t> hits = searchIndex->find(query);
        FUZZ_EXPECT(SearchIndex(*loadedCorpus, query).find(query) == hits);
        FUZZ_EXPECT(std::is_sorted(hits.begin(), hits.end()));
        for (std::size_t n = 0; n < hits.size() && n < 8; ++n)
            searchIndex->matchIn(query, hits[n]);
        FUZZ_EXPECT(searchIndex->reportTerms(query).size() == query.positiveTerms().size());
        for (const QueryTerm* term : query.positiveTerms()) {
            if (term->kind != QueryTerm::Kind::Phrase)
                continue;
            const Query alone(term->written);
            if (const QueryTerm* phrase = singleTerm(alone))
                checkPhrase(*phrase, searchIndex->find(alone));
        }
        return 0;
    }

    const std::string a = input.substr(0, nul);
    const std::string b = input.substr(nul + 1);
    const Query first(a), second(b);
    const QueryTerm* termA = singleTerm(first);
    const QueryTerm* termB = singleTerm(second);
    if (!termA || !termB || b.find('\0') != std::string::npos)
        return 0;
    const std::set<std::size_t> foundA = fragmentsOf(searchIndex->find(first));
    const std::set<std::size_t> foundB = fragmentsOf(searchIndex->find(second));
    std::set<std::size_t> both, either, less;
    std::set_intersection(foundA.begin(), foundA.end(), foundB.begin(), foundB.end(),
                          std::inserter(both, both.end()));
    std::set_union(foundA.begin(), foundA.end(), foundB.begin(), foundB.end(),
                   std::inserter(either, either.end()));
    std::set_difference(foundA.begin(), foundA.end(), foundB.begin(), foundB.end(),
                        std::inserter(less, less.end()));
    // The terms as typed, without the white space around them.
    const std::string& writtenA = termA->written;
    const std::string& writtenB = termB->written;
    FUZZ_EXPECT(fragmentsFound(writtenA + " " + writtenB) == both);
    FUZZ_EXPECT(fragmentsFound(writtenA + " | " + writtenB) == either);
    FUZZ_EXPECT(fragmentsFound(writtenA + " -" + writtenB) == less);
    return 0;
}
