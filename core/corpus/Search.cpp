// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Search.h"

#include "Folding.h"
#include "Fragment.h"
#include "Query.h"
#include "SearchText.h"
#include "WordEdges.h"

#include <QSysInfo>
#include <QtAlgorithms>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

// The byte after the chunk that from is in: the next space, or the end.
const char* chunkEnd(const char* from, const char* end) {
    const void* space = std::memchr(from, ' ', static_cast<std::size_t>(end - from));
    return space ? static_cast<const char*>(space) : end;
}

// How many of the eight bytes of block, in memory order, come before the first one that
// writeSearchableText must look at (a space, "_", "|", "{" or "}").
std::size_t plainBytes(std::uint64_t block) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    // The high bit of every byte that is zero, and maybe of some after the first such.
    const auto zeroBytes = [](std::uint64_t v) { return (v - Ones) & ~v & Highs; };
    const std::uint64_t special = zeroBytes(block ^ (Ones * ' ')) | zeroBytes(block ^ (Ones * '_')) |
                                  zeroBytes(block ^ (Ones * '|')) | zeroBytes(block ^ (Ones * '{')) |
                                  zeroBytes(block ^ (Ones * '}'));
    if (!special)
        return 8;
    return (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? qCountTrailingZeroBits(special)
                                                          : qCountLeadingZeroBits(special)) /
           8;
}

// Writes the text of a source line as the search sees and shows it at out, which has room for
// source.size() + 8 bytes, and returns its end: the key markup of every chunk ("word{key}",
// "word{key}|") removed, bars removed, underscores as spaces, runs of spaces made one, the
// ends trimmed. Chunks are the runs between single spaces; one that ends in "}" once the bars
// at its end are left out loses its last run of "}" and all from its first "{" on.
char* writeSearchableText(std::string_view source, char* const out) {
    char* at = out;
    // A space only after something that is not one.
    const auto space = [&at, out] {
        if (at != out && at[-1] != ' ')
            *at++ = ' ';
    };
    const char* p = source.data();
    const char* const end = p + source.size();
    while (p != end) {
        // The bytes that need no look, eight at a time.
        while (end - p >= 8) {
            std::uint64_t block;
            std::memcpy(&block, p, 8);
            std::memcpy(at, &block, 8);
            const std::size_t plain = plainBytes(block);
            at += plain;
            p += plain;
            if (plain < 8)
                break;
        }
        if (p == end)
            break;
        switch (*p) {
        case ' ':
        case '_':
            space();
            ++p;
            break;
        case '|':
            ++p;
            break;
        case '{':
        case '}': {
            const char* const stop = chunkEnd(p, end);
            const char* last = stop;
            while (last[-1] == '|')
                --last;
            if (last[-1] == '}') {
                const char* run = last - 1;
                while (run > p && run[-1] == '}')
                    --run;
                // The first "{" of such a chunk, or the start of its last run of "}": the
                // rest of the chunk goes.
                if (*p == '{' || run == p) {
                    p = stop;
                    break;
                }
            }
            *at++ = *p++;
            break;
        }
        default: // a plain byte among the last seven
            *at++ = *p++;
            break;
        }
    }
    if (at != out && at[-1] == ' ')
        --at;
    return at;
}

// The text after the tab of a source line (nothing when it has none), and the number before.
std::string_view textAfterTab(std::string_view line) {
    const std::size_t tab = line.find('\t');
    return tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
}

std::string_view numberBeforeTab(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

} // namespace

// ---------------------------------------------------------------------------------------
// The index

SearchQuery::SearchQuery(const std::string& utf8) {
    const std::string text = nfcText(utf8);
    empty = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty();
    greek = containsGreekLetter(text);
    strict = carriesMark(text);
    loose = foldedForm(text);
    exact = strictForm(text);
}

void SearchIndex::Form::collect(const std::string& needle, const std::vector<std::uint32_t>& lineIds,
                                std::vector<std::size_t>& hits) const {
    const std::string_view all = text.view();
    forEachOccurrence(all, needle, [this, &lineIds, &hits, &all](std::size_t position) {
        // The line that holds the match counts once: go on after its end.
        const auto next =
            std::upper_bound(starts.begin(), starts.end(), static_cast<std::uint32_t>(position));
        hits.push_back(lineIds[static_cast<std::size_t>(next - starts.begin()) - 1]);
        return next == starts.end() ? all.size() : static_cast<std::size_t>(*next);
    });
}

void SearchIndex::Form::collectAtEdges(const std::string& needle, bool atStart, bool atEnd,
                                       const std::vector<std::uint32_t>& lineIds,
                                       std::vector<std::size_t>& hits) const {
    const std::string_view all = text.view();
    forEachOccurrence(all, needle, [&](std::size_t position) {
        if ((atStart && !startsWord(all, position)) || (atEnd && !endsWord(all, position + needle.size())))
            return position + 1;
        const auto next =
            std::upper_bound(starts.begin(), starts.end(), static_cast<std::uint32_t>(position));
        hits.push_back(lineIds[static_cast<std::size_t>(next - starts.begin()) - 1]);
        return next == starts.end() ? all.size() : static_cast<std::size_t>(*next);
    });
}

std::string SearchLine::label() const {
    const std::string_view number = numberBeforeTab(source->line);
    // Most labels are plain numbers, which read back as themselves.
    const bool plain = !number.empty() && number.size() < 10 && (number[0] != '0' || number.size() == 1) &&
                       std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::string shown = plain ? std::string(number) : intToUtf8(utf8ToInt(std::string(number)));
    return prelude ? "p" + shown : shown;
}

std::string SearchLine::text() const {
    const std::string_view after = textAfterTab(source->line);
    std::string shown(after.size() + 8, '\0');
    shown.resize(static_cast<std::size_t>(writeSearchableText(after, shown.data()) - shown.data()));
    return shown;
}

const Token* SearchLine::firstToken() const {
    return tokensOf(*this).first;
}

const Token* SearchLine::endToken() const {
    return tokensOf(*this).second;
}

SearchIndex::SearchIndex(const Corpus& corpus) : SearchIndex(corpus, Needs{}) {}

SearchIndex::SearchIndex(const Corpus& corpus, const SearchQuery& query)
    : SearchIndex(corpus, needsOf(query)) {}

SearchIndex::SearchIndex(const Corpus& corpus, const Query& query)
    : SearchIndex(corpus, query.single() ? needsOf(*query.single()) : needsOf(query)) {}

SearchIndex::Needs SearchIndex::needsOf(const SearchQuery& query) {
    Needs needs{{false, false, false}, {false, false, false}, false, &query};
    if (query.greek) {
        needs.greek[query.strict ? 1 : 0] = true;
    } else {
        needs.czech[query.strict ? 1 : 0] = true;
        needs.greek[2] = !query.strict;
        needs.keys = true;
    }
    return needs;
}

SearchIndex::SearchIndex(const Corpus& corpus, Needs needs) : keyIndex(&corpus.keyIndex) {
    // The first fragment of each name, in the order the hits are listed.
    std::vector<std::pair<const Fragment*, bool>> order;
    order.reserve(corpus.greek.size() + corpus.czech.size());
    std::unordered_map<std::string_view, std::size_t> firstCzech;
    firstCzech.reserve(corpus.czech.size());
    for (std::size_t n = 0; n < corpus.czech.size(); ++n)
        firstCzech.emplace(corpus.czech[n].name, n);
    std::unordered_set<std::string_view> greekNames;
    greekNames.reserve(corpus.greek.size());
    for (const Fragment& greekFragment : corpus.greek) {
        if (!greekNames.insert(greekFragment.name).second)
            continue;
        order.push_back({&greekFragment, false});
        const auto czechFragment = firstCzech.find(greekFragment.name);
        if (czechFragment != firstCzech.end())
            order.push_back({&corpus.czech[czechFragment->second], true});
    }
    // Czech fragments without a Greek one come last, in their own order.
    for (std::size_t n = 0; n < corpus.czech.size(); ++n) {
        const Fragment& czechFragment = corpus.czech[n];
        if (!greekNames.count(czechFragment.name) && firstCzech[czechFragment.name] == n)
            order.push_back({&czechFragment, true});
    }

    std::size_t lineCount = 0;
    for (const auto& [fragment, inCzech] : order)
        lineCount += fragment->sourcePrelude.size() + fragment->sourceLines.size();
    searchLines.reserve(lineCount);
    fragmentOfLine.reserve(lineCount);
    std::uint32_t fragmentNumber = 0;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const auto& [fragment, inCzech] = order[n];
        // A Czech fragment follows the Greek one of its name, when there is one.
        if (n > 0 && !(inCzech && !order[n - 1].second && order[n - 1].first->name == fragment->name))
            ++fragmentNumber;
        for (const SourceLine& line : fragment->sourcePrelude)
            searchLines.push_back({fragment, &line, inCzech, true});
        for (const SourceLine& line : fragment->sourceLines)
            searchLines.push_back({fragment, &line, inCzech, false});
        fragmentOfLine.resize(searchLines.size(), fragmentNumber);
    }

    // The two languages' forms are made apart from each other: the Czech ones and the keys on
    // a thread of their own, the Greek ones here.
    const auto any = [](const bool (&forms)[3]) { return forms[0] || forms[1] || forms[2]; };
    const auto czechAndKeys = [this, &corpus, &needs, any] {
        if (any(needs.czech))
            czech.addLines(searchLines, true, needs.czech);
        if (needs.keys)
            addKeys(corpus, needs);
    };
    std::thread apart;
    if (!any(needs.greek)) {
        czechAndKeys(); // nothing to share the work with
    } else if (any(needs.czech) || needs.keys) {
        try {
            apart = std::thread(czechAndKeys);
        } catch (const std::system_error&) {
            czechAndKeys(); // no thread to be had: one after the other
        }
    }
    // Joined however this thread's part ends.
    const struct Joining {
        std::thread& thread;
        ~Joining() {
            if (thread.joinable())
                thread.join();
        }
    } joining{apart};
    if (any(needs.greek))
        greek.addLines(searchLines, false, needs.greek);
}

void SearchIndex::Language::addLines(const std::vector<SearchLine>& lines, bool inCzech, const bool (&wanted)[3]) {
    // Room for every line at once.
    std::size_t count = 0;
    std::size_t bytes = 0;
    std::size_t longest = 0;
    for (const SearchLine& line : lines) {
        if (line.czech != inCzech)
            continue;
        ++count;
        bytes += line.source->line.size() + 1;
        longest = std::max(longest, line.source->line.size());
    }
    lineIds.reserve(count);
    Form* const forms[3] = {&loose, &strict, &latin};
    for (std::size_t f = 0; f < 3; ++f) {
        Form* const form = forms[f];
        if (!wanted[f])
            continue;
        // The forms are seldom longer than the text with its labels and markup.
        form->text.reserve(bytes + bytes / 8);
        form->starts.reserve(count);
    }
    std::string text(longest + 8, '\0');
    for (std::size_t id = 0; id < lines.size(); ++id) {
        const SearchLine& line = lines[id];
        if (line.czech != inCzech)
            continue;
        lineIds.push_back(static_cast<std::uint32_t>(id));
        for (std::size_t f = 0; f < 3; ++f) {
            if (wanted[f])
                forms[f]->starts.push_back(static_cast<std::uint32_t>(forms[f]->text.size()));
        }
        const char* const end = writeSearchableText(textAfterTab(line.source->line), text.data());
        appendLineForms(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())),
                        wanted[0] ? &loose.text : nullptr, wanted[1] ? &strict.text : nullptr,
                        wanted[2] ? &latin.text : nullptr);
    }
}

void SearchIndex::addKeys(const Corpus& corpus, const Needs& needs) {
    // A key is compared in the query's own form, so that a strict query finds no key that its
    // folding does not.
    keyForms.reserve(corpus.keyIndex.keys.size());
    for (const KeyEntry& entry : corpus.keyIndex.keys) {
        const std::string nfc = nfcText(entry.key);
        keyForms.push_back({foldedForm(nfc), strictForm(nfc)});
    }
    keyLines.resize(corpus.keyIndex.keys.size());
    // The keys whose lines are gathered.
    std::vector<char> gathered(keyForms.size(), 1);
    if (needs.languageQuery)
        gathered = keysWanted(*needs.languageQuery);
    if (needs.query || needs.languageQuery) {
        for (std::size_t k = 0; needs.query && k < keyForms.size(); ++k)
            gathered[k] = keyMatches(*needs.query, static_cast<int>(k));
        if (std::find(gathered.begin(), gathered.end(), 1) == gathered.end())
            return;
    }
    for (std::size_t id = 0; id < searchLines.size(); ++id) {
        const auto [first, end] = tokensOf(searchLines[id]);
        for (const Token* t = first; t != end; ++t) {
            if (t->key < 0 || static_cast<std::size_t>(t->key) >= keyLines.size() ||
                !gathered[static_cast<std::size_t>(t->key)])
                continue;
            auto& holders = keyLines[static_cast<std::size_t>(t->key)];
            if (holders.empty() || holders.back() != id)
                holders.push_back(static_cast<std::uint32_t>(id));
        }
    }
}

bool SearchIndex::keyMatches(const SearchQuery& query, int key) const {
    if (key < 0 || static_cast<std::size_t>(key) >= keyForms.size())
        return false;
    const auto& [loose, exact] = keyForms[static_cast<std::size_t>(key)];
    return query.strict ? exact.find(query.exact) != std::string::npos
                        : loose.find(query.loose) != std::string::npos;
}

std::vector<std::size_t> SearchIndex::find(const SearchQuery& query) const {
    std::vector<std::size_t> hits;
    if (query.empty)
        return hits;
    if (query.greek) {
        (query.strict ? greek.strict : greek.loose)
            .collect(query.strict ? query.exact : query.loose, greek.lineIds, hits);
    } else {
        (query.strict ? czech.strict : czech.loose)
            .collect(query.strict ? query.exact : query.loose, czech.lineIds, hits);
        if (!query.strict)
            greek.latin.collect(query.loose, greek.lineIds, hits);
        for (std::size_t k = 0; k < keyLines.size(); ++k) {
            if (keyMatches(query, static_cast<int>(k)))
                hits.insert(hits.end(), keyLines[k].begin(), keyLines[k].end());
        }
    }
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

LineMatch SearchIndex::matchIn(const SearchQuery& query, std::size_t lineId) const {
    LineMatch match;
    if (query.empty || lineId >= searchLines.size())
        return match;
    const SearchLine& line = searchLines[lineId];
    const std::string nfc = nfcText(line.text());
    match.text = utf8ToQString(nfc);

    std::vector<std::pair<int, int>> ranges;
    const auto addMatches = [&](std::string (*formOf)(std::string_view, SourceMap*),
                                const std::string& needle) {
        SourceMap map;
        const std::string form = formOf(nfc, &map);
        forEachOccurrence(form, needle, [&](std::size_t position) {
            ranges.push_back(sourceRange(match.text, map, position, needle.size()));
            return position + needle.size();
        });
    };
    if (query.greek && !line.czech)
        addMatches(query.strict ? strictForm : foldedForm, query.strict ? query.exact : query.loose);
    if (!query.greek && line.czech)
        addMatches(query.strict ? strictForm : foldedForm, query.strict ? query.exact : query.loose);
    if (!query.greek && !line.czech && !query.strict)
        addMatches(transliteration, query.loose);

    const std::vector<TokenSpan> spans = tokenSpans(line, match.text);
    if (!query.greek) {
        for (const TokenSpan& span : spans)
            if (keyMatches(query, span.token->key))
                ranges.push_back({span.from, span.to});
    }
    markTokens(match, std::move(ranges), spans);
    return match;
}

std::string hitLine(const SearchLine& line) {
    std::string text = line.fragment->name;
    text += line.czech ? "\tcz\t" : "\tgr\t";
    text += line.label();
    text += '\t';
    text += line.text();
    text += '\n';
    return text;
}

int searchCorpus(const Corpus& corpus, const std::string& query, std::ostream& out) {
    const Query searched(query);
    if (searched.isEmpty()) {
        errStream << "skarnavoli: --search needs a query with something besides spaces\n";
        return 2;
    }
    if (searched.isMalformed()) {
        errStream << searched.malformation() << "\n";
        return 2;
    }
    const SearchIndex index(corpus, searched);
    const std::vector<std::size_t> hits = index.find(searched);
    std::string text;
    for (const std::size_t hit : hits)
        text += hitLine(index.lines()[hit]);
    out << text;
    out.flush();
    return hits.empty() ? 1 : 0;
}
