// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fragment.h"

#include "CorpusReader.h"
#include "CorpusSource.h"

#include <algorithm>
#include <iterator>
#include <optional>

// The key is a position in index.keys: -1 marks a token without one, and a position past the end
// gives null too.
const KeyEntry* Token::keyEntry(const KeyIndex& index) const {
    if (key < 0 || static_cast<std::size_t>(key) >= index.keys.size())
        return nullptr;
    return &index.keys[static_cast<std::size_t>(key)];
}

namespace {

// The first token numbered number in a list whose numbers never decrease, or null.
const Token* findNumbered(const TokenList& list, int number) {
    // lower_bound stops at the first token not below number, so equal numbers give the earliest.
    // With numbers 3, 5, 5, 9, asking for 5 gives the first 5; asking for 6 lands on 9, and the
    // equality test turns that into null.
    const auto found = std::lower_bound(list.begin(), list.end(), number,
                                        [](const Token& token, int value) { return token.number < value; });
    return found != list.end() && found->number == number ? &*found : nullptr;
}

// A list is searched only when it is not empty and does not start above number.
bool mayHold(const TokenList& list, int number) {
    return !list.empty() && number >= list.front().number;
}

} // namespace

// Numbers grow from prelude to lines to refs, so the search goes backwards and skips refs or lines
// when they start above number. If lines starts at 10 and refs at 40, 25 passes over refs and is
// searched in lines.
const Token* Fragment::tokenAtQuietly(int number) const {
    const Token* token = nullptr;
    if (mayHold(refs, number))
        token = findNumbered(refs, number);
    if (!token && mayHold(lines, number))
        token = findNumbered(lines, number);
    if (!token && !prelude.empty())
        token = findNumbered(prelude, number);
    return token;
}

const Token* Fragment::tokenAt(int number) const {
    const Token* token = tokenAtQuietly(number);
    if (!token)
        errStream << "Error: trying to access nonexistent " << name << ":" << number << "\n";
    return token;
}

// Probes bucket after bucket from the name's hash, wrapping at the end. The index must come from
// indexed(), which leaves empty buckets: without one the loop would not end for an unknown name.
std::ptrdiff_t Corpus::firstNamed(const std::vector<Fragment>& list, const NameIndex& index,
                                  std::string_view name) {
    const std::uint32_t hash = shortTextHash(name);
    const std::size_t mask = index.buckets.size() - 1;
    for (std::size_t n = hash & mask;; n = (n + 1) & mask) {
        const NameIndex::Bucket& bucket = index.buckets[n];
        if (bucket.position == 0)
            return -1;
        if (bucket.hash == hash && list[bucket.position - 1].name == name)
            return static_cast<std::ptrdiff_t>(bucket.position - 1);
    }
}

// Rebuilds the index when the list's length differs from the one indexed; a fragment renamed in
// place goes unnoticed. The test for no buckets gives an empty list its table too, which
// firstNamed relies on.
Corpus::NameIndex& Corpus::indexed(const std::vector<Fragment>& list, NameIndex& index) {
    if (index.indexedCount != list.size() || index.buckets.empty()) {
        // The size stays a power of two so that a mask can pick the bucket, and at least twice the
        // list's length: 32 fragments fit in 64 buckets, 100 fragments need 256.
        std::size_t size = 64;
        while (size < 2 * list.size())
            size *= 2;
        index.buckets.assign(size, NameIndex::Bucket());
        index.firstOfName.resize(list.size());
        const std::size_t mask = size - 1;
        for (std::size_t n = 0; n < list.size(); ++n) {
            // The first of equal names keeps the bucket.
            const std::uint32_t hash = shortTextHash(list[n].name);
            std::size_t at = hash & mask;
            while (index.buckets[at].position != 0 &&
                   !(index.buckets[at].hash == hash && list[index.buckets[at].position - 1].name == list[n].name))
                at = (at + 1) & mask;
            if (index.buckets[at].position == 0)
                index.buckets[at] = NameIndex::Bucket{hash, static_cast<std::uint32_t>(n + 1)};
            // Filled in for repeated names as well: names a, b, a give 0, 1, 0.
            index.firstOfName[n] = index.buckets[at].position - 1;
        }
        index.indexedCount = list.size();
    }
    return index;
}

const Fragment* Corpus::findFragment(const std::vector<Fragment>& list, NameIndex& index,
                                     const std::string& name) const {
    const std::ptrdiff_t found = firstNamed(list, indexed(list, index), name);
    if (found < 0) {
        errStream << "Error accessing fragment: " << name << "\n";
        return nullptr;
    }
    return &list[static_cast<std::size_t>(found)];
}

// If the fragments at 3 and 7 share a name, an occurrence in 7 gives greek[3]. The bounds test
// comes first because firstOfName has one element per fragment.
const Fragment* Corpus::occurrenceFragment(const Occurrence& occurrence) const {
    if (occurrence.fragment < 0 || static_cast<std::size_t>(occurrence.fragment) >= greek.size())
        return nullptr;
    return &greek[indexed(greek, greekIndex).firstOfName[static_cast<std::size_t>(occurrence.fragment)]];
}

const Fragment* Corpus::fragment(bool czech, const std::string& name) const {
    return czech ? findFragment(this->czech, czechIndex, name) : findFragment(greek, greekIndex, name);
}

bool Corpus::isDisabled(const std::string& name) const {
    if (disabledIndexedCount != disabled.size()) {
        disabledIndex = std::unordered_set<std::string>(disabled.begin(), disabled.end());
        // Records the length of the list, not of the set: a name listed twice makes the set
        // shorter, and comparing with that would rebuild it on every call.
        disabledIndexedCount = disabled.size();
    }
    return disabledIndex.count(name) > 0;
}

// The lookups rebuild mutable members even on a const corpus, so this must run before several
// threads share it. isDisabled is called for the set it builds; its result is dropped.
void Corpus::buildIndexes() const {
    indexed(greek, greekIndex);
    indexed(czech, czechIndex);
    isDisabled(std::string());
}

std::string Corpus::variantName(bool czech) const {
    std::string name = std::string("B") + (czech ? "cz" : "gr");
    if (!firstAuthor)
        name = "velmirodan_" + name;
    return "../" + name;
}

// ---------------------------------------------------------------------------------------
// Loading

namespace {

// Where loading stops: the checks of a text's block structure and of the configuration file,
// each stated here by its condition (l is the line read). The reader finds the condition
// broken; loading reports it with this site. A Czech key the Greek text lacks is KeyIndex's own
// check, UnknownKey.
// clang-format off
const CheckSite NoteLineMissing = SK_SITE(prefixIs(l,"Note:"));
const CheckSite LinesMarkerMissing = SK_SITE(prefixIs(l,"---lines:"));
const CheckSite RefsMarkerMissing = SK_SITE(prefixIs(l,"---refs:"));
const CheckSite NotAFragmentName = SK_SITE(prefixIs(l,"B_"));
// clang-format on

LoadStop stopAt(const CheckSite& site, bool aborts) {
    return LoadStop{site.condition, site.file, site.line, aborts};
}

// Fills the unification rules and the disabled names of a corpus.
class ConfigurationLoader final : public ConfigurationVisitor {
public:
    explicit ConfigurationLoader(Corpus& corpus) : corpus(corpus) {}

    // The views are copied into strings, as loadInto does not keep the configuration text with the
    // corpus. A later rule for the same written form replaces the earlier one.
    bool rule(std::string_view, std::string_view written, std::string_view unified, int) override {
        corpus.keyIndex.unification[std::string(written)] = std::string(unified);
        return true;
    }
    bool disabledName(std::string_view name, int) override {
        corpus.disabled.emplace_back(name);
        return true;
    }
    bool notAName(std::string_view, bool, int) override {
        stopped = true;
        return false;
    }

    bool stopped = false;

private:
    Corpus& corpus;
};

// Reads the fragments of one text into a variant's list, up to where loading stops or ends.
class TextLoader final : public CorpusTextVisitor {
public:
    TextLoader(Corpus& corpus, std::vector<Fragment>& fragments, bool registerKeys,
               CharsetConverter& decoding)
        : corpus(corpus), fragments(fragments), registerKeys(registerKeys), decoding(decoding),
          texts(std::make_shared<TextStore>()) {}

    // Starts a fragment with a fresh cursor, so that number, level and line number do not carry
    // over from the one before. The cursor takes the fragment's position, under which parseLine
    // registers keys, and the disabled state is looked up once for all its lines.
    bool header(std::string_view name, int) override {
        Fragment& fragment = fragments.emplace_back();
        fragment.texts = texts;
        fragment.name = name;
        cursor = TokenCursor();
        cursor.fragment = static_cast<int>(fragments.size() - 1);
        disabled = corpus.isDisabled(fragment.name);
        // Adding a fragment may have moved the earlier ones in memory, so a pointer into an older
        // fragment's lists must not be kept.
        section = nullptr;
        linesEnded = false;
        return true;
    }
    bool note(std::string_view note, int) override {
        fragments.back().note = texts->storeUtf8(note, decoding);
        return true;
    }
    bool noteMissing(std::string_view, int) override { return stopHere(NoteLineMissing); }
    bool sectionStarts(TextSection which) override {
        Fragment& fragment = fragments.back();
        // References have no source list: sources stays null for them, and textLine and
        // sectionEnds then keep no line records.
        sources = nullptr;
        switch (which) {
        case TextSection::Prelude:
            cursor.inLines = false;
            section = &fragment.prelude;
            sources = &fragment.sourcePrelude;
            break;
        case TextSection::Lines:
            cursor.inLines = true;
            cursor.level = LevelText;
            section = &fragment.lines;
            sources = &fragment.sourceLines;
            break;
        case TextSection::References:
            // linesEnded is true only when the section that ended last was the lines section, so
            // references reached in any other way stop the loading.
            if (!linesEnded)
                return stopHere(RefsMarkerMissing);
            cursor.inLines = false;
            cursor.level = LevelCommentary;
            section = &fragment.refs;
            break;
        }
        collected.clear();
        return true;
    }
    bool textLine(TextSection which, const NumberedLine& line) override {
        if (which != TextSection::Prelude) {
            label.assign(line.label);
            cursor.lineNumber = utf8ToInt(label);
        }
        // A false result comes from a text whose keys are looked up, not registered, so this stop
        // concerns the Czech text.
        if (!parseLine(line.text, cursor, fragments.back(), collected, registerKeys, disabled,
                       corpus.keyIndex, &decoding))
            return stopHere(UnknownKey);
        // Counted after parsing, so it is one past the line's own tokens: lines of 4 and 3 tokens
        // get 4 and 7, and the second owns tokens 4 to 6. collected starts empty in each section,
        // which makes these positions in the section's list.
        if (sources)
            collectedSources.push_back(SourceLine{line.piece, static_cast<std::uint32_t>(collected.size())});
        return true;
    }
    bool sectionEnds(TextSection which) override {
        // Each section is allocated once, at its final size, from the list that collected its
        // tokens and keeps its capacity from section to section; so are its line records.
        section->reserve(section->size() + collected.size());
        std::move(collected.begin(), collected.end(), std::back_inserter(*section));
        collected.clear();
        if (sources) {
            sources->reserve(sources->size() + collectedSources.size());
            sources->insert(sources->end(), collectedSources.begin(), collectedSources.end());
        }
        collectedSources.clear();
        section = nullptr;
        linesEnded = which == TextSection::Lines;
        return true;
    }
    bool linesMarkerMissing(MissingLinesMarker, std::string_view, int) override {
        return stopHere(LinesMarkerMissing);
    }
    bool blockCut(BlockCut) override { return true; }
    bool blockEnds() override { return true; }
    bool headerEndsBlock(std::string_view, int) override { return true; }
    // Reading ends quietly where no header stands.
    bool strayLine(std::string_view, int, std::string_view) override { return false; }

    // Stays empty when reading ends at a stray line, so loadInto then takes the text as loaded up
    // to there.
    std::optional<CheckSite> stop;

private:
    bool stopHere(const CheckSite& site) {
        stop = site;
        return false;
    }

    Corpus& corpus;
    std::vector<Fragment>& fragments;
    const bool registerKeys;
    CharsetConverter& decoding;
    std::shared_ptr<TextStore> texts;

    TokenCursor cursor;
    bool disabled = false;
    TokenList* section = nullptr;
    std::vector<SourceLine>* sources = nullptr;
    bool linesEnded = false;
    TokenList collected;
    std::vector<SourceLine> collectedSources;
    std::string label;
};

// Fills corpus from source; the stop where loading stopped, if it did.
std::optional<LoadStop> loadInto(Corpus& corpus, const CorpusSource& source, std::string& diagnostics) {
    corpus.firstAuthor = source.firstAuthor();
    const CorpusSource::File configuration = source.configuration();
    ConfigurationLoader rules(corpus);
    // The disabled names must be complete before the texts are read, since header() asks for them
    // at each fragment.
    readConfiguration(configuration.text.bytes, rules);
    if (rules.stopped)
        return stopAt(NotAFragmentName, false);

    // The Greek text registers the keys, the Czech text looks them up: Greek first.
    CharsetConverter decoding("UCS-4LE", "UTF-8", &diagnostics);
    for (const bool czech : {false, true}) {
        const CorpusSource::File text = source.text(czech);
        corpus.texts.push_back(text.text);
        // A new loader for each text gives the two variants separate text stores, while the
        // converter and its diagnostics are shared.
        TextLoader loader(corpus, czech ? corpus.czech : corpus.greek, !czech, decoding);
        readCorpusText(text.text.bytes, loader);
        if (loader.stop)
            return stopAt(*loader.stop, true);
    }
    // Comes after both texts because the indexes are compared by list length: from here on the
    // lookups find the lengths unchanged and only read.
    corpus.buildIndexes();
    return std::nullopt;
}

} // namespace

// Gives either a corpus or a stop, never both: a partly filled corpus is dropped with the local
// pointer. The diagnostics stay in the result in both cases.
LoadResult loadCorpus(const CorpusSource& source) {
    LoadResult result;
    auto corpus = std::make_unique<Corpus>();
    result.stop = loadInto(*corpus, source, result.diagnostics);
    if (!result.stop)
        result.corpus = std::move(corpus);
    return result;
}
