// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The query language on a search index: the lines each term finds, the fragments the query
// keeps, and where its terms matched in a line.

#include "Folding.h"
#include "Fragment.h"
#include "Query.h"
#include "Search.h"
#include "SearchText.h"
#include "WordEdges.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace {

using Lines = std::vector<std::size_t>;

// Sorting comes first because std::unique drops only neighbouring duplicates: 7, 3, 7 becomes 3,
// 7. Lists gathered from several sources pass through here before they are intersected or
// returned.
void sortUnique(Lines& lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

// Both lists must be in ascending order, which std::set_intersection requires. An empty list on
// either side gives an empty result.
Lines intersection(const Lines& a, const Lines& b) {
    Lines both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

// Returns a reference to one of its arguments, so these must outlive the use of the result. The
// callers pass members of the query's own word.
const std::string& needleOf(const SearchQuery& query, const std::string& loose, const std::string& exact) {
    return query.isStrict() ? exact : loose;
}

// Whether a needle stands in text at position as the word's edges ask.
bool edgesHold(const QueryWord& word, std::string_view text, std::size_t position, std::size_t length) {
    return (!word.atStart || startsWord(text, position)) &&
           (!word.atEnd || endsWord(text, position + length));
}

// The forms a line is compared in: folded, strict, transliterated.
enum FormKind { Folded = 0, Strict = 1, Latin = 2 };

// The text must already be NFC. The map may be null when only the form is wanted, as in
// keysOfWordsMatching; a caller that turns matches back into places in the line has to pass one.
std::string formOf(FormKind kind, std::string_view nfc, SourceMap* map) {
    switch (kind) {
    case Folded:
        return foldedForm(nfc, map);
    case Strict:
        return strictForm(nfc, map);
    default:
        return transliteration(nfc, map);
    }
}

// The form a word's text is compared with in a line of a language, if any.
std::optional<FormKind> textFormFor(const SearchQuery& query, bool czechLine) {
    // Greek words are compared with Greek lines only. Other words are compared with Czech lines
    // directly, and with Greek lines only through the transliteration, which a strict word does
    // not use. wordLines follows the same rules when it picks its sources, so a change here has to
    // be made there too.
    if (query.isGreek())
        return czechLine ? std::nullopt : std::optional<FormKind>(query.isStrict() ? Strict : Folded);
    if (czechLine)
        return query.isStrict() ? Strict : Folded;
    return query.isStrict() ? std::nullopt : std::optional<FormKind>(Latin);
}

// The form every word of a phrase is compared in, in the lines of a language: NoForm when a
// word is never compared with that language (the phrase cannot match there), MixedForms
// when the words differ.
constexpr int NoForm = -2;
// Both marks are negative so that one int can hold either of them or a FormKind, which runs from 0
// to 2.
constexpr int MixedForms = -1;
int phraseFormIn(const std::vector<QueryWord>& words, bool czechLines) {
    // NoForm also serves as "no word seen yet", so a phrase without words returns it.
    int common = NoForm;
    for (const QueryWord& word : words) {
        const std::optional<FormKind> kind = textFormFor(word.text, czechLines);
        if (!kind)
            return NoForm;
        // Once the result is MixedForms it stays so, since no kind equals -1. The loop still goes
        // on, because a later word without a form turns the whole answer into NoForm. In Greek
        // lines a loose Greek word gives Folded and a loose word that is not Greek gives Latin, so
        // the two together give MixedForms.
        if (common != NoForm && common != *kind)
            common = MixedForms;
        else if (common != MixedForms)
            common = *kind;
    }
    return common;
}

// Where a phrase whose words are all compared in one form stands in text of that form (one
// line, or many, each ended by a line feed), as needles gives its words in that form: calls
// found(start, end) for each match, the bytes from the start of the first word's match to
// the end of the last one's, and goes on where found says. The first word must reach the end
// of its word unless it is the only one, the last start its word unless it is the only one;
// between words only characters that are no word characters, within one line.
template <typename Found>
void scanPhrase(std::string_view text, const std::vector<std::string>& needles,
                const std::vector<QueryWord>& words, Found found) {
    // A phrase without words or with an empty needle matches nothing. This also keeps the
    // subtraction below from wrapping around at zero.
    if (needles.empty() ||
        std::any_of(needles.begin(), needles.end(), [](const std::string& needle) { return needle.empty(); }))
        return;
    const std::size_t last = needles.size() - 1;
    // The callback returns the byte from which the scan goes on. A failed attempt resumes one byte
    // later, so an occurrence that overlaps the failed one is still tried.
    forEachOccurrence(text, needles.front(), [&](std::size_t start) {
        std::size_t end = start + needles.front().size();
        if ((words.front().atStart && !startsWord(text, start)) ||
            ((last > 0 || words.front().atEnd) && !endsWord(text, end)))
            return start + 1;
        for (std::size_t n = 1; n <= last; ++n) {
            // Landing on end itself means nothing separates the two words, and a line feed means
            // the line is over, so in both cases the phrase fails. The size test has to come
            // before text[at] is read. A needle longer than the remaining text needs no test of
            // its own, since compare then sees a shorter piece and reports a difference.
            const std::size_t at = skipToWord(text, end);
            if (at == end || at >= text.size() || text[at] == '\n' ||
                text.compare(at, needles[n].size(), needles[n]) != 0)
                return start + 1;
            end = at + needles[n].size();
            // A word in the middle has to fill its word completely: skipToWord has put it at the
            // start, and this asks for the end. The last word may stop inside a longer one unless
            // it was typed with "$".
            if ((n < last || words[n].atEnd) && !endsWord(text, end))
                return start + 1;
        }
        return found(start, end);
    });
}

// A line cut into words for phrases: its NFC text and where each word stands in it; made when
// first asked, each word's forms (with their maps, when the places of matches are wanted)
// and where a word stands in the line's QString.
class LineWords final {
public:
    // The offsets of the words are bytes of nfc, so nfc must not change afterwards. In "ab, cd"
    // the words stand at 0 to 2 and at 4 to 6.
    LineWords(const SearchLine& line, bool withPlaces) : nfc(nfcText(line.text())), withPlaces(withPlaces) {
        for (std::size_t at = skipToWord(nfc, 0); at < nfc.size(); at = skipToWord(nfc, at)) {
            Word word;
            word.from = at;
            at = wordEnd(nfc, at);
            word.to = at;
            words.push_back(word);
        }
    }

    std::size_t count() const { return words.size(); }

    // Each word is converted by itself, so position 0 and the size of the returned form are the
    // edges of the word. The reference stays valid while the object lives, as no word is added
    // after construction.
    const std::string& form(std::size_t word, FormKind kind) {
        Word& w = words[word];
        if (!w.made[kind]) {
            w.forms[kind] = formOf(kind, std::string_view(nfc).substr(w.from, w.to - w.from),
                                   withPlaces ? &w.maps[kind] : nullptr);
            w.made[kind] = true;
        }
        return w.forms[kind];
    }

    // The QString range of a match of length bytes at byte position of a word's form (made
    // with its map).
    std::pair<int, int> place(std::size_t word, FormKind kind, std::size_t position,
                              std::size_t length) const {
        // form must have been called before for this word and kind, on an object made with places;
        // otherwise the map is still empty.
        const Word& w = words[word];
        const std::string_view before = std::string_view(nfc).substr(0, w.from);
        // QString counts UTF-16 units, not bytes, so the text before the word is converted to
        // measure it. In "τῇ ψυχῇ" the second word starts at byte 6 (2 + 3 + 1) but at QString
        // position 3. The range found below counts from the start of the word, so this offset is
        // added to both of its ends.
        const int offset =
            static_cast<int>(QString::fromUtf8(before.data(), static_cast<qsizetype>(before.size())).size());
        const std::string_view text = std::string_view(nfc).substr(w.from, w.to - w.from);
        const std::pair<int, int> range =
            sourceRange(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), w.maps[kind],
                        position, length);
        return {offset + range.first, offset + range.second};
    }

private:
    struct Word {
        // Bytes of nfc.
        std::size_t from = 0;
        std::size_t to = 0;
        std::string forms[3];
        SourceMap maps[3];
        bool made[3] = {false, false, false};
    };
    std::string nfc;
    bool withPlaces;
    std::vector<Word> words;
};

} // namespace

// ---------------------------------------------------------------------------------------
// What the index holds for a query

SearchIndex::Needs SearchIndex::needsOf(const Query& query) {
    // Starts with nothing needed and collects the needs of all words, of excluded terms too: an
    // exclusion can be decided only when the lines it matches are known. The result points at the
    // query, which therefore has to outlive it.
    Needs needs{{false, false, false}, {false, false, false}, false, nullptr, &query};
    const auto addWord = [&needs](const SearchQuery& word) {
        const Needs forWord = needsOf(word);
        for (int f = 0; f < 3; ++f) {
            needs.greek[f] = needs.greek[f] || forWord.greek[f];
            needs.czech[f] = needs.czech[f] || forWord.czech[f];
        }
        needs.keys = needs.keys || forWord.keys;
    };
    for (const auto& group : query.groups()) {
        for (const QueryTerm& term : group) {
            for (const QueryWord& word : term.words)
                addWord(word.text);
            // A Key term has no words, so the loop above asks nothing for it. An AllForms term
            // goes from its word to keys and from these to lines, so it needs the keys even when
            // its word is Greek and would not match a key itself.
            if (term.kind == QueryTerm::Kind::Key || term.kind == QueryTerm::Kind::AllForms)
                needs.keys = true;
        }
    }
    return needs;
}

std::vector<char> SearchIndex::keysWanted(const Query& query) const {
    // One flag per key, indexed by key number. Flags are only ever set, so the result is the union
    // over all terms, excluded ones included.
    std::vector<char> wanted(keyForms.size(), 0);
    for (const auto& group : query.groups()) {
        for (const QueryTerm& term : group) {
            switch (term.kind) {
            case QueryTerm::Kind::Key:
                // keysNamed returns only numbers below keyForms.size(), so they can index the
                // flags without a check.
                for (const int key : keysNamed(term.keyName))
                    wanted[static_cast<std::size_t>(key)] = 1;
                break;
            case QueryTerm::Kind::AllForms:
                // Which keys its words carry is known only once the index is.
                std::fill(wanted.begin(), wanted.end(), 1);
                return wanted;
            default:
                // Plain terms and phrases: a key is wanted when its name matches one of the words.
                // A key already flagged is not compared again.
                for (const QueryWord& word : term.words)
                    for (std::size_t k = 0; k < wanted.size(); ++k)
                        wanted[k] = wanted[k] || keyMatches(word, static_cast<int>(k));
            }
        }
    }
    return wanted;
}

// ---------------------------------------------------------------------------------------
// The lines of one term

bool SearchIndex::keyMatches(const QueryWord& word, int key) const {
    // Greek words never match a key's name, and a key number out of range counts as no match, so
    // callers may pass the number of any token, even a negative one.
    if (word.text.isGreek() || word.text.isEmpty() || key < 0 ||
        static_cast<std::size_t>(key) >= keyForms.size())
        return false;
    // Without edges the answer comes from the SearchQuery's own test, so a plain word matches the
    // same keys in either kind of query.
    if (word.isPlain())
        return keyMatches(word.text, key);
    const auto& [loose, exact] = keyForms[static_cast<std::size_t>(key)];
    const std::string& form = word.text.isStrict() ? exact : loose;
    const std::string& needle = needleOf(word.text, word.text.loose, word.text.exact);
    bool found = false;
    // One occurrence with the right edges is enough: returning the size of the form ends the scan.
    // One that fails its edges moves the scan on by a byte, as a later one may hold.
    forEachOccurrence(form, needle, [&](std::size_t position) {
        if (edgesHold(word, form, position, needle.size())) {
            found = true;
            return form.size();
        }
        return position + 1;
    });
    return found;
}

// sources is a set of bits that names the ways a line may be found. Lines from all of them are
// gathered in hits and put in order at the end.
std::vector<std::size_t> SearchIndex::wordLines(const QueryWord& word, int sources) const {
    Lines hits;
    const SearchQuery& query = word.text;
    if (query.isEmpty())
        return hits;
    // Only the full set of sources may be handed to the ordinary search, which takes no choice of
    // sources. A narrower set, or a word with an edge, takes the way below.
    if (word.isPlain() && sources == AnySource)
        return find(query);
    const std::string& needle = needleOf(query, query.loose, query.exact);
    const auto collect = [&](const Form& form, const std::string& text,
                             const std::vector<std::uint32_t>& lineIds) {
        if (word.isPlain())
            form.collect(text, lineIds, hits);
        else
            form.collectAtEdges(text, word.atStart, word.atEnd, lineIds, hits);
    };
    if (query.isGreek()) {
        if (sources & GreekText)
            collect(query.isStrict() ? greek.strict : greek.loose, needle, greek.lineIds);
    } else {
        if (sources & CzechText)
            collect(query.isStrict() ? czech.strict : czech.loose, needle, czech.lineIds);
        // A strict word is not looked up in the transliteration, even when the caller asks for
        // that source.
        if ((sources & Transliterated) && !query.isStrict())
            collect(greek.latin, query.loose, greek.lineIds);
        // keyLines and keyForms are indexed by the same key number. A name that matches brings in
        // every line listed for its key, whatever the text of those lines.
        if (sources & Keys) {
            for (std::size_t k = 0; k < keyLines.size(); ++k)
                if (keyMatches(word, static_cast<int>(k)))
                    hits.insert(hits.end(), keyLines[k].begin(), keyLines[k].end());
        }
    }
    // The same line can come in by its text and by one or more keys.
    sortUnique(hits);
    return hits;
}

// One name can stand for several keys, since names that differ only in what folding removes
// compare equal. The argument must be folded already, as it is compared with the loose form of
// each key.
std::vector<int> SearchIndex::keysNamed(const std::string& folded) const {
    std::vector<int> keys;
    for (std::size_t k = 0; k < keyForms.size(); ++k)
        if (keyForms[k].first == folded)
            keys.push_back(static_cast<int>(k));
    // A name the configuration unifies stands for the key it is unified to.
    if (keyIndex) {
        // If the configuration unifies a to b, key:a finds the key of b here, even when no key is
        // called a. The written name is folded first so that it compares on the same terms as the
        // argument.
        for (const auto& [written, unified] : keyIndex->unification) {
            if (foldedForm(nfcText(written)) != folded)
                continue;
            const int key = keyIndex->find(unified);
            if (key >= 0 && static_cast<std::size_t>(key) < keyForms.size())
                keys.push_back(key);
        }
    }
    // Both loops can yield the same key, so the list is sorted and made unique.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<int> SearchIndex::recentKeysOfWordsMatching(const QueryWord& word) const {
    // The panel asks again for every row it shows: the last few answers are kept.
    std::string asked = word.written;
    // Exactly two characters are appended, so different edges give different questions: "^duš"
    // asks "duš^-", "duš$" asks "duš-$" and plain "duš" asks "duš--".
    asked += word.atStart ? '^' : '-';
    asked += word.atEnd ? '$' : '-';
    {
        // The lock covers only the lookup, and the answer is copied out while it is held. It is
        // released before the slow search, so two threads may work out the same answer at once;
        // that costs time and a second entry, and the lookup then takes the first.
        const std::lock_guard<std::mutex> lock(recentKeys.mutex);
        for (const auto& [question, answer] : recentKeys.answers)
            if (question == asked)
                return answer;
    }
    std::vector<int> keys = keysOfWordsMatching(word);
    const std::lock_guard<std::mutex> lock(recentKeys.mutex);
    // At most eight answers are kept, and the one added longest ago goes first; a lookup does not
    // move an entry back.
    if (recentKeys.answers.size() >= 8)
        recentKeys.answers.erase(recentKeys.answers.begin());
    recentKeys.answers.emplace_back(std::move(asked), keys);
    return keys;
}

// Collects keys in two ways: from names that the word matches, if throughKeys is set, and from the
// tags of words whose text it matches. Phrases switch the first way off, because their words are
// not compared with keys.
std::vector<int> SearchIndex::keysOfWordsMatching(const QueryWord& word, bool throughKeys) const {
    std::vector<char> taken(keyLines.size(), 0);
    for (std::size_t k = 0; throughKeys && k < keyLines.size(); ++k)
        taken[k] = !keyLines[k].empty() && keyMatches(word, static_cast<int>(k));
    // The words of the lines its text matches, each text looked at once per language.
    const SearchQuery& query = word.text;
    // One table per language, as a word is compared in a different form in each. It is kept by
    // text and not by key: when the same text appears under a second key, the remembered answer
    // adds that key without another comparison.
    std::unordered_map<std::u32string_view, bool> seen[2];
    // wordLines narrows the work to lines that can hold such a word. Keys are left out of the
    // sources, as matching names were dealt with above.
    for (const std::size_t id : wordLines(word, GreekText | CzechText | Transliterated)) {
        const SearchLine& line = searchLines[id];
        const std::optional<FormKind> kind = textFormFor(query, line.czech);
        if (!kind)
            continue;
        const auto [first, end] = tokensOf(line);
        for (const Token* t = first; t != end; ++t) {
            // Words without a key have nothing to add, and a key already taken needs no further
            // proof.
            if (t->key < 0 || static_cast<std::size_t>(t->key) >= taken.size() ||
                taken[static_cast<std::size_t>(t->key)])
                continue;
            // emplace inserts false only if the text is new, and second says whether it did. So a
            // word that occurs forty times in Greek lines is converted and compared at most once.
            const auto emplaced = seen[line.czech].emplace(t->text(), false);
            const auto known = emplaced.first;
            if (emplaced.second) {
                const std::string form = formOf(*kind, nfcText(searchableToken(*t)), nullptr);
                const std::string& needle =
                    *kind == Latin ? query.loose : needleOf(query, query.loose, query.exact);
                forEachOccurrence(form, needle, [&](std::size_t position) {
                    if (edgesHold(word, form, position, needle.size())) {
                        known->second = true;
                        return form.size();
                    }
                    return position + 1;
                });
            }
            if (known->second)
                taken[static_cast<std::size_t>(t->key)] = 1;
        }
    }
    std::vector<int> keys;
    // Walking the flags upwards gives the keys in ascending order and without duplicates.
    for (std::size_t k = 0; k < taken.size(); ++k)
        if (taken[k])
            keys.push_back(static_cast<int>(k));
    return keys;
}

// The keys may come in any order, and numbers out of range are skipped. A line that holds words of
// two of the keys is returned once.
std::vector<std::size_t> SearchIndex::linesOfKeys(const std::vector<int>& keys) const {
    Lines lines;
    for (const int key : keys)
        if (key >= 0 && static_cast<std::size_t>(key) < keyLines.size())
            lines.insert(lines.end(), keyLines[static_cast<std::size_t>(key)].begin(),
                         keyLines[static_cast<std::size_t>(key)].end());
    sortUnique(lines);
    return lines;
}

// Gives the places of the phrase in one line. With first set, the caller learns only whether the
// list is empty: the search stops at the first match, and with words in different forms the range
// is just 0, 0.
std::vector<std::pair<int, int>> SearchIndex::phraseRanges(const QueryTerm& phrase, std::size_t lineId,
                                                           bool first) const {
    std::vector<std::pair<int, int>> ranges;
    const std::vector<QueryWord>& wanted = phrase.words;
    if (wanted.empty() || lineId >= searchLines.size())
        return ranges;
    const SearchLine& line = searchLines[lineId];
    const int form = phraseFormIn(wanted, line.czech);
    if (form == NoForm)
        return ranges;
    if (form != MixedForms) {
        const std::string nfc = nfcText(line.text());
        const QString text = utf8ToQString(nfc);
        SourceMap map;
        const std::string formText = formOf(static_cast<FormKind>(form), nfc, &map);
        // Returning the size of the form ends the scan after the first match. Otherwise it resumes
        // at the end of the match, so these ranges do not overlap.
        scanPhrase(formText, phraseNeedles(wanted, form), wanted, [&](std::size_t start, std::size_t end) {
            ranges.push_back(sourceRange(text, map, start, end - start));
            return first ? formText.size() : end;
        });
        return ranges;
    }
    // Words compared in different forms: each word of the line in each form it is asked in.
    LineWords words(line, !first);
    // Where wanted[n] matches the line's word at, as a range in the line's text (or only that
    // it does, for the first match), or nothing: a word of several must reach the end of the
    // word it is in, unless it is the last, and start it, unless it is the first.
    const std::size_t last = wanted.size() - 1;
    const auto matchAt = [&](std::size_t n, std::size_t at) -> std::optional<std::pair<int, int>> {
        const QueryWord& word = wanted[n];
        const std::optional<FormKind> kind = textFormFor(word.text, line.czech);
        if (!kind)
            return std::nullopt;
        // Inside a phrase the neighbours fix the edges. For a phrase of ab and cd, the words "xab
        // cde" match: ab ends its word and cd starts its own.
        const bool atStart = word.atStart || n > 0;
        const bool atEnd = word.atEnd || n < last;
        const std::string& form = words.form(at, *kind);
        const std::string& needle =
            *kind == Latin ? word.text.loose : needleOf(word.text, word.text.loose, word.text.exact);
        std::optional<std::pair<int, int>> found;
        forEachOccurrence(form, needle, [&](std::size_t position) {
            // The form holds a single word, so its edges are simply position 0 and its size.
            if ((atStart && position != 0) || (atEnd && position + needle.size() != form.size()))
                return position + 1;
            found = first ? std::pair<int, int>{0, 0} : words.place(at, *kind, position, needle.size());
            return form.size();
        });
        return found;
    };
    // Tries the phrase at each word of the line that leaves room for it: five words and a phrase
    // of two give starts 0 to 3. With fewer words than the phrase has, the loop does not run;
    // adding instead of subtracting keeps the unsigned sizes from wrapping.
    for (std::size_t start = 0; start + wanted.size() <= words.count(); ++start) {
        std::pair<int, int> whole{0, 0};
        bool all = true;
        for (std::size_t n = 0; n < wanted.size() && all; ++n) {
            const auto range = matchAt(n, start + n);
            all = range.has_value();
            if (!all)
                break;
            // The range runs from the start of the first word's match to the end of the last
            // one's, so whatever stands between the words is covered as well.
            if (n == 0)
                whole.first = range->first;
            whole.second = range->second;
        }
        if (!all)
            continue;
        ranges.push_back(whole);
        if (first)
            break;
    }
    return ranges;
}

// Answers like phraseRanges with first set, but from forms the index already holds, without
// converting the line again. It applies the same edge rules, so the two have to change together.
// Each word must have a form in this language; termLines ensures that by calling it only for
// MixedForms.
bool SearchIndex::phraseInForms(const QueryTerm& phrase, const Language& language, std::size_t lineId) const {
    // The line's forms as the index holds them, each cut into words; the words of the forms
    // stand for each other when there are as many in each (otherwise the line is read again).
    const auto found = std::lower_bound(language.lineIds.begin(), language.lineIds.end(),
                                        static_cast<std::uint32_t>(lineId));
    if (found == language.lineIds.end() || *found != lineId)
        return false;
    // The place of the line in lineIds is also its place in the starts of each form. The binary
    // search above relies on lineIds being in ascending order.
    const std::size_t position = static_cast<std::size_t>(found - language.lineIds.begin());
    const Form* forms[3] = {&language.loose, &language.strict, &language.latin};
    std::string_view texts[3];
    std::vector<std::pair<std::size_t, std::size_t>> words[3];
    std::size_t count = 0;
    bool first = true;
    const bool inCzech = &language == &czech;
    for (const QueryWord& word : phrase.words) {
        const int kind = *textFormFor(word.text, inCzech);
        // A null data pointer means this form has not been cut yet. An empty line still gets a
        // pointer into the index text, so it is not cut twice.
        if (!texts[kind].data()) {
            const Form& form = *forms[kind];
            if (position >= form.starts.size())
                return !phraseRanges(phrase, lineId, true).empty();
            const std::string_view all = form.text.view();
            const std::size_t from = form.starts[position];
            // Each line ends with a line feed, which is left out here. With "ab" and "cde" stored
            // as seven bytes and starts 0 and 3, the first line is bytes 0 to 2 and the last one 3
            // to 6.
            const std::size_t to =
                position + 1 < form.starts.size() ? form.starts[position + 1] - 1 : all.size() - 1;
            texts[kind] = all.substr(from, to - from);
            for (std::size_t at = skipToWord(texts[kind], 0); at < texts[kind].size();
                 at = skipToWord(texts[kind], at)) {
                const std::size_t end = wordEnd(texts[kind], at);
                words[kind].push_back({at, end});
                at = end;
            }
            // Word n of one form is taken for word n of another, which makes sense only with equal
            // counts. If folding left four words and the transliteration five, the line itself is
            // searched instead.
            if (!first && words[kind].size() != count)
                return !phraseRanges(phrase, lineId, true).empty();
            count = words[kind].size();
            first = false;
        }
    }
    const std::size_t last = phrase.words.size() - 1;
    for (std::size_t start = 0; start + phrase.words.size() <= count; ++start) {
        bool all = true;
        for (std::size_t n = 0; n <= last && all; ++n) {
            const QueryWord& word = phrase.words[n];
            const int kind = *textFormFor(word.text, inCzech);
            const auto [from, to] = words[kind][start + n];
            const std::string_view text = texts[kind].substr(from, to - from);
            const std::string& needle =
                kind == Latin ? word.text.loose : needleOf(word.text, word.text.loose, word.text.exact);
            const bool atStart = word.atStart || n > 0;
            const bool atEnd = word.atEnd || n < last;
            // Which comparison is needed follows from the edges: the whole word, its start, its
            // end or anywhere in it. Only the end needs a size test first, because the subtraction
            // would wrap for a word shorter than the needle; substr from 0 just yields the shorter
            // word, which then differs.
            if (atStart && atEnd)
                all = text == needle;
            else if (atStart)
                all = text.substr(0, needle.size()) == needle;
            else if (atEnd)
                all = text.size() >= needle.size() && text.substr(text.size() - needle.size()) == needle;
            else
                all = text.find(needle) != std::string_view::npos;
        }
        if (all)
            return true;
    }
    return false;
}

// Gives the lines a term matches and ignores whether it is excluded; find applies that per
// fragment. Plain and AllForms terms must have a word, since front is called without a check.
std::vector<std::size_t> SearchIndex::termLines(const QueryTerm& term) const {
    switch (term.kind) {
    case QueryTerm::Kind::Plain:
        return wordLines(term.words.front());
    case QueryTerm::Kind::Key:
        return linesOfKeys(keysNamed(term.keyName));
    case QueryTerm::Kind::AllForms:
        return linesOfKeys(keysOfWordsMatching(term.words.front()));
    case QueryTerm::Kind::Phrase:
        break;
    }
    Lines lines;
    // The form is chosen for each language separately: a phrase of loose words that are not Greek
    // is compared folded in Czech lines and transliterated in Greek ones.
    for (const Language* language : {&greek, &czech}) {
        const bool inCzech = language == &czech;
        const int form = phraseFormIn(term.words, inCzech);
        if (form == NoForm || term.words.empty())
            continue;
        if (form == MixedForms) {
            // Words compared in different forms: the lines that hold every word, one by one.
            const int sources = inCzech ? CzechText : GreekText | Transliterated;
            // Holding every word somewhere is necessary but not enough, so this only thins out the
            // lines; phraseInForms then checks that the words stand next to each other and in
            // order.
            Lines candidates = wordLines(term.words.front(), sources);
            for (std::size_t n = 1; n < term.words.size() && !candidates.empty(); ++n)
                candidates = intersection(candidates, wordLines(term.words[n], sources));
            for (const std::size_t line : candidates)
                if (phraseInForms(term, *language, line))
                    lines.push_back(line);
            continue;
        }
        const Form& scanned = form == Folded   ? language->loose
                              : form == Strict ? language->strict
                                               : language->latin;
        const std::string_view text = scanned.text.view();
        scanPhrase(text, phraseNeedles(term.words, form), term.words, [&](std::size_t start, std::size_t) {
            // The line counts once: go on after its end.
            const auto next = std::upper_bound(scanned.starts.begin(), scanned.starts.end(),
                                               static_cast<std::uint32_t>(start));
            // next is the first line start after the match, so the line before it holds the match.
            // With starts 0, 12 and 30, a match at byte 14 gives next = 30, hence line position 1,
            // and the scan resumes at byte 30.
            lines.push_back(language->lineIds[static_cast<std::size_t>(next - scanned.starts.begin()) - 1]);
            return next == scanned.starts.end() ? text.size() : static_cast<std::size_t>(*next);
        });
    }
    sortUnique(lines);
    return lines;
}

// The needles keep the order and number of the words, since scanPhrase pairs needle n with word n
// to check its edges.
std::vector<std::string> SearchIndex::phraseNeedles(const std::vector<QueryWord>& words, int form) {
    std::vector<std::string> needles;
    for (const QueryWord& word : words)
        needles.push_back(form == Latin ? word.text.loose
                                        : needleOf(word.text, word.text.loose, word.text.exact));
    return needles;
}

// ---------------------------------------------------------------------------------------
// The query

std::vector<std::size_t> SearchIndex::find(const Query& query) const {
    if (query.isEmpty() || query.isMalformed())
        return {};
    if (const SearchQuery* single = query.single())
        return find(*single);
    // Fragments are numbered from 0 and the last line belongs to the last one, so its number plus
    // one is their count.
    const std::size_t fragments = fragmentOfLine.empty() ? 0 : fragmentOfLine.back() + 1;
    // Per fragment: every group so far holds in it.
    std::vector<char> kept(fragments, 1);
    Lines positive;
    std::vector<char> holds(fragments);
    std::vector<char> found(fragments);
    for (const auto& group : query.groups()) {
        // holds starts empty for each group and found for each term, while kept carries over from
        // group to group.
        std::fill(holds.begin(), holds.end(), 0);
        for (const QueryTerm& term : group) {
            const Lines lines = termLines(term);
            std::fill(found.begin(), found.end(), 0);
            for (const std::size_t line : lines)
                found[fragmentOfLine[line]] = 1;
            // An ordinary term holds where it was found, an excluded one where it was not. For
            // "pyr | -hydor", a fragment with hydor but without pyr fails both terms and with them
            // the group.
            for (std::size_t f = 0; f < fragments; ++f)
                holds[f] = holds[f] || (found[f] != static_cast<char>(term.excluded));
            // Lines of excluded terms are never hits. A query made only of exclusions therefore
            // returns no lines, even if it keeps some fragments.
            if (!term.excluded)
                positive.insert(positive.end(), lines.begin(), lines.end());
        }
        for (std::size_t f = 0; f < fragments; ++f)
            kept[f] = kept[f] && holds[f];
    }
    sortUnique(positive);
    // The lines were gathered before all groups were known, so those in dropped fragments go now.
    // For "pyr -hydor", with pyr in fragments 0 and 2 and hydor in 2, only the pyr lines of
    // fragment 0 remain.
    positive.erase(std::remove_if(positive.begin(), positive.end(),
                                  [&](std::size_t line) { return !kept[fragmentOfLine[line]]; }),
                   positive.end());
    return positive;
}

// Finds what the positive terms match in one line, without asking whether find kept its fragment.
LineMatch SearchIndex::matchIn(const Query& query, std::size_t lineId) const {
    if (const SearchQuery* single = query.single())
        return matchIn(*single, lineId);
    LineMatch match;
    if (query.isEmpty() || query.isMalformed() || lineId >= searchLines.size())
        return match;
    const SearchLine& line = searchLines[lineId];
    const std::string nfc = nfcText(line.text());
    match.text = utf8ToQString(nfc);
    std::vector<std::pair<int, int>> ranges;
    // The keys whose words are marked whole, and the words whose key the bridge crosses.
    std::vector<int> wholeKeys;
    std::vector<const QueryWord*> bridged;
    // Each form of the line is made once, when a term first needs it, and then shared by the other
    // plain terms.
    SourceMap maps[3];
    std::string forms[3];
    bool made[3] = {false, false, false};
    for (const QueryTerm* term : query.positiveTerms()) {
        switch (term->kind) {
        case QueryTerm::Kind::Plain: {
            const QueryWord& word = term->words.front();
            const std::optional<FormKind> kind = textFormFor(word.text, line.czech);
            if (kind) {
                if (!made[*kind]) {
                    forms[*kind] = formOf(*kind, nfc, &maps[*kind]);
                    made[*kind] = true;
                }
                const std::string& form = forms[*kind];
                const std::string& needle =
                    *kind == Latin ? word.text.loose : needleOf(word.text, word.text.loose, word.text.exact);
                forEachOccurrence(form, needle, [&](std::size_t position) {
                    // An occurrence with the wrong edges moves the scan by one byte. One that
                    // counts is passed over whole, so a term's own matches do not overlap.
                    if (!edgesHold(word, form, position, needle.size()))
                        return position + 1;
                    ranges.push_back(sourceRange(match.text, maps[*kind], position, needle.size()));
                    return position + needle.size();
                });
            }
            // A word that is not Greek can also match through a key, in a line of either language.
            // That depends on the tag of each word, so it is checked against the tokens below.
            if (!word.text.isGreek())
                bridged.push_back(&word);
            break;
        }
        case QueryTerm::Kind::Phrase: {
            const auto found = phraseRanges(*term, lineId, false);
            ranges.insert(ranges.end(), found.begin(), found.end());
            break;
        }
        case QueryTerm::Kind::Key: {
            const std::vector<int> keys = keysNamed(term->keyName);
            wholeKeys.insert(wholeKeys.end(), keys.begin(), keys.end());
            break;
        }
        case QueryTerm::Kind::AllForms: {
            // These keys do not depend on the line, so the remembered answers spare a search of
            // the index for each line shown.
            const std::vector<int> keys = recentKeysOfWordsMatching(term->words.front());
            wholeKeys.insert(wholeKeys.end(), keys.begin(), keys.end());
            break;
        }
        }
    }
    // The binary search below needs the keys in order; duplicates from several terms do no harm to
    // it.
    std::sort(wholeKeys.begin(), wholeKeys.end());
    const std::vector<TokenSpan> spans = tokenSpans(line, match.text);
    for (const TokenSpan& span : spans) {
        const int key = span.token->key;
        if (key < 0)
            continue;
        const bool whole = std::binary_search(wholeKeys.begin(), wholeKeys.end(), key) ||
                           std::any_of(bridged.begin(), bridged.end(),
                                       [&](const QueryWord* word) { return keyMatches(*word, key); });
        // A match through a key has no place of its own in the text, so the whole word is marked.
        // Its range may overlap one that a text match has already added.
        if (whole)
            ranges.push_back({span.from, span.to});
    }
    markTokens(match, std::move(ranges), spans);
    return match;
}

// Gives one report per positive term, in the order typed. The groups play no part: the lines
// counted are those of the term alone, including lines in fragments that find drops.
std::vector<TermReport> SearchIndex::reportTerms(const Query& query, ReportWays ways) const {
    std::vector<TermReport> reports;
    for (const QueryTerm* term : query.positiveTerms()) {
        TermReport report;
        report.written = term->written;
        report.lines = termLines(*term).size();
        std::vector<int> keys;
        if (term->kind == QueryTerm::Kind::Key) {
            report.key = true;
            keys = keysNamed(term->keyName);
        } else if (term->kind == QueryTerm::Kind::AllForms) {
            report.key = true;
            keys = keysOfWordsMatching(term->words.front());
        } else {
            const bool phrase = term->kind == QueryTerm::Kind::Phrase;
            for (const QueryWord& word : term->words) {
                // Each source is searched separately to tell which of them found something, so
                // this work is done only on request. For a phrase the answers concern its words
                // one by one, not the phrase as a whole.
                if (ways == ReportWays::With) {
                    const bool text = !wordLines(word, GreekText | CzechText).empty();
                    report.loose = report.loose || (text && !word.text.isStrict());
                    report.strict = report.strict || (text && word.text.isStrict());
                    report.transliterated = report.transliterated || !wordLines(word, Transliterated).empty();
                    report.key = report.key || (!phrase && !wordLines(word, Keys).empty());
                }
                const std::vector<int> wordKeys = keysOfWordsMatching(word, !phrase);
                keys.insert(keys.end(), wordKeys.begin(), wordKeys.end());
            }
        }
        // A key can be known by name and still have no lines; such keys are left out of the
        // report.
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [this](int key) {
                                      return key < 0 || static_cast<std::size_t>(key) >= keyLines.size() ||
                                             keyLines[static_cast<std::size_t>(key)].empty();
                                  }),
                   keys.end());
        // Several words of a phrase can lead to the same key.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        report.keys = std::move(keys);
        reports.push_back(std::move(report));
    }
    return reports;
}

std::size_t SearchIndex::fragmentsWithKey(int key) const {
    if (key < 0 || static_cast<std::size_t>(key) >= keyLines.size())
        return 0;
    std::size_t count = 0;
    std::uint32_t last = 0;
    for (const std::uint32_t line : keyLines[static_cast<std::size_t>(key)]) {
        // Counts the changes of fragment along the key's lines, which is right as long as lines of
        // one fragment follow each other. Lines in fragments 0, 0 and 2 give 2. The test for zero
        // is needed because last starts at 0, which is also the number of a real fragment.
        if (count == 0 || fragmentOfLine[line] != last)
            ++count;
        last = fragmentOfLine[line];
    }
    return count;
}
