// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Concordance.h"

#include "Citation.h"
#include "Fragment.h"
#include "Search.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

namespace {

// A fragment of one variant in the order uses are listed, and the place of its name in
// fragment order.
struct Listed {
    // Borrowed from the corpus, so a list of these must not outlive it or a change to its
    // fragments.
    const Fragment* fragment;
    bool czech;
    std::size_t place;
};

// Lists each Greek fragment with its Czech namesake right after it, then the Czech ones without a
// Greek namesake. Greek A, B and Czech B, C, A give A gr 0, A cz 0, B gr 1, B cz 1, C cz 2.
std::vector<Listed> fragmentsInOrder(const Corpus& corpus) {
    std::unordered_map<std::string, const Fragment*> firstCzech;
    // emplace leaves an existing entry alone, so the first Czech fragment of a name is the one
    // listed.
    for (const Fragment& czech : corpus.czech)
        firstCzech.emplace(czech.name, &czech);
    std::vector<Listed> listed;
    std::unordered_set<std::string> greekNames;
    std::size_t place = 0;
    for (const Fragment& greek : corpus.greek) {
        // A repeated Greek name is passed over and takes no place, so places stay without gaps.
        if (!greekNames.insert(greek.name).second)
            continue;
        listed.push_back({&greek, false, place});
        const auto czech = firstCzech.find(greek.name);
        if (czech != firstCzech.end())
            listed.push_back({czech->second, true, place});
        ++place;
    }
    // The pointer comparison drops repeated Czech names. Places only grow along the list, so the
    // last entry has the highest, which usesPerFragment relies on.
    for (const Fragment& czech : corpus.czech)
        if (!greekNames.count(czech.name) && firstCzech[czech.name] == &czech)
            listed.push_back({&czech, true, place++});
    return listed;
}

// The label, as the search shows it, of the source line that holds the token at position in
// a section.
std::string labelOf(const Fragment& fragment, bool czech, bool prelude, std::size_t position) {
    const std::vector<SourceLine>& lines = prelude ? fragment.sourcePrelude : fragment.sourceLines;
    // The first line whose tokenEnd lies beyond position holds the token; a position past the last
    // line's end gets an empty label.
    const auto line = std::upper_bound(lines.begin(), lines.end(), position,
                                       [](std::size_t at, const SourceLine& l) { return at < l.tokenEnd; });
    if (line == lines.end())
        return std::string();
    // Filled in only to borrow SearchLine's label, so that both views name a line alike.
    SearchLine shown;
    shown.fragment = &fragment;
    shown.source = &*line;
    shown.czech = czech;
    shown.prelude = prelude;
    return shown.label();
}

// One section's tokens with what the reader sees of each, worked out when first needed.
class ShownSection final {
public:
    // Keeps references to both arguments, so they must outlive the section. The cache has one
    // empty slot per token and is never resized.
    ShownSection(const TokenList& tokens, const KeyIndex& keys)
        : tokens(tokens), keys(keys), shown(tokens.size()) {}

    // The contexts of uses close together overlap, so a token's text is worked out once and kept.
    // position must be below the section's size.
    const std::string& at(std::size_t position) {
        if (!shown[position])
            shown[position] = shownTokenText(tokens[position], keys);
        return *shown[position];
    }
    bool isWord(std::size_t position) { return isShownWord(at(position)); }
    bool isLineEnd(std::size_t position) { return at(position) == "\n"; }
    bool closes(std::size_t position) { return isClosing(at(position)); }
    bool opens(std::size_t position) { return isOpening(at(position)); }

private:
    const TokenList& tokens;
    const KeyIndex& keys;
    std::vector<std::optional<std::string>> shown;
};

// The context [first, last) of the words around the use at position, and its words, nearest
// first: the brackets and marks that stick to its outer word come with it, line ends at its
// edges do not.
void addContexts(ConcordanceLine& line, ShownSection& shown, const TokenList& tokens, std::size_t position,
                 int width, const KeyIndex& keys) {
    // The first token of the left context; it moves only when a word is found, so marks beyond the
    // outermost word stay out.
    std::size_t first = position;
    // Walks back until width words are found or the section begins. Marks and line ends are passed
    // without being counted, so a context can run over several source lines.
    for (std::size_t at = position; at > 0 && static_cast<int>(line.leftWords.size()) < width;) {
        --at;
        if (shown.isWord(at)) {
            line.leftWords.push_back(shown.at(at));
            first = at;
        }
    }
    // With width 1, the tokens a ( b USE , c . give "(b" on the left and ", c." on the right. When
    // no word was found, first still equals position and no bracket is taken.
    while (first > 0 && first < position && shown.opens(first - 1))
        --first;
    if (line.leftWords.empty())
        first = position;
    std::size_t last = position + 1;
    for (std::size_t at = position + 1;
         at < tokens.size() && static_cast<int>(line.rightWords.size()) < width; ++at) {
        if (shown.isWord(at)) {
            line.rightWords.push_back(shown.at(at));
            last = at + 1;
        }
    }
    // Marks are taken only after a found word; without one the right context stays empty.
    while (!line.rightWords.empty() && last < tokens.size() && shown.closes(last))
        ++last;
    // A line end right beside the use is the context's edge, not part of it.
    std::size_t leftEnd = position;
    // Without this the left context would end in a " / " right before the use; line ends between
    // its words still become " / ".
    while (leftEnd > first && shown.isLineEnd(leftEnd - 1))
        --leftEnd;
    std::size_t rightBegin = position + 1;
    while (rightBegin < last && shown.isLineEnd(rightBegin))
        ++rightBegin;
    appendEditionText(line.left, tokens.data() + first, tokens.data() + leftEnd, keys, " / ");
    appendEditionText(line.right, tokens.data() + rightBegin, tokens.data() + last, keys, " / ");
}

// Edits of code points between a and b, or limit + 1 when there are more than limit.
int editDistance(const Ucs4String& a, const Ucs4String& b, int limit) {
    // An insertion or deletion changes the length by one, so the distance is at least the
    // difference in length and the table can be skipped.
    const int lengthDifference = static_cast<int>(a.size()) - static_cast<int>(b.size());
    if (std::abs(lengthDifference) > limit)
        return limit + 1;
    // Only two rows of the table are kept: previous[j] is the cost of turning the part of a
    // handled so far into the first j code points of b.
    std::vector<int> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        int rowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a code point of a, adding one of b, or replacing one by the
            // other, which is free when they are equal. Two swapped neighbours, as in abc and acb,
            // therefore cost 2.
            current[j] = std::min(
                {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            rowBest = std::min(rowBest, current[j]);
        }
        // A later row's smallest value is never below this one's, so the result can no longer come
        // back within the limit.
        if (rowBest > limit)
            return limit + 1;
        std::swap(previous, current);
    }
    // After the last swap, previous holds the finished row. Its last value may exceed the limit
    // even when the row's best did not.
    return std::min(previous[b.size()], limit + 1);
}

// The greatest distance at which keysNear still offers a key.
const int MostEditsSuggested = 2;
const std::size_t MostKeysSuggested = 3;

} // namespace

std::vector<ConcordanceLine> concordanceOf(const Corpus& corpus, const std::string& key, int width) {
    std::vector<ConcordanceLine> lines;
    // A negative index means that the index has no such key, and the result is empty, just as for
    // a key without uses.
    const int wanted = corpus.keyIndex.find(key);
    if (wanted < 0)
        return lines;
    for (const Listed& listed : fragmentsInOrder(corpus)) {
        const Fragment& fragment = *listed.fragment;
        // The prelude comes before the text, so a fragment's uses are listed in reading order.
        for (const bool prelude : {true, false}) {
            const TokenList& tokens = prelude ? fragment.prelude : fragment.lines;
            std::optional<ShownSection> shown;
            for (std::size_t at = 0; at < tokens.size(); ++at) {
                const Token& token = tokens[at];
                if (token.key != wanted)
                    continue;
                // Created at the first use, so sections without the key cost only the scan.
                if (!shown)
                    shown.emplace(tokens, corpus.keyIndex);
                // The reference holds for this pass only: the next emplace_back may move the
                // lines.
                ConcordanceLine& line = lines.emplace_back();
                line.fragment = &fragment;
                line.czech = listed.czech;
                line.label = labelOf(fragment, listed.czech, prelude, at);
                line.use = shown->at(at);
                line.tokenNumber = token.number;
                addContexts(line, *shown, tokens, at, width, corpus.keyIndex);
            }
        }
    }
    return lines;
}

std::vector<std::string> fragmentOrder(const Corpus& corpus) {
    std::vector<std::string> names;
    // The size equals the place only at the first entry of each place: A gr at 0 is added, then A
    // cz at 0 meets size 1 and is skipped. A name's index is thus its column in usesPerFragment.
    for (const Listed& listed : fragmentsInOrder(corpus))
        if (names.size() == listed.place)
            names.push_back(listed.fragment->name);
    return names;
}

// One row per asked key, in the order given, and one column per place; Greek and Czech uses of a
// fragment are added together. An unknown key keeps a row of zeros.
std::vector<std::vector<int>> usesPerFragment(const Corpus& corpus, const std::vector<std::string>& keys) {
    const std::vector<Listed> listed = fragmentsInOrder(corpus);
    const std::size_t places = listed.empty() ? 0 : listed.back().place + 1;
    std::vector<std::vector<int>> uses(keys.size(), std::vector<int>(places, 0));
    // Key index -> row, for the one pass.
    std::vector<int> rowOf(corpus.keyIndex.keys.size(), -1);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const int key = corpus.keyIndex.find(keys[row]);
        // Only the first row that asks for a key is counted into; later rows are filled by the
        // copy at the end.
        if (key >= 0 && rowOf[static_cast<std::size_t>(key)] < 0)
            rowOf[static_cast<std::size_t>(key)] = static_cast<int>(row);
    }
    for (const Listed& fragment : listed)
        for (const TokenList* section : {&fragment.fragment->prelude, &fragment.fragment->lines})
            for (const Token& token : *section)
                if (token.key >= 0 && static_cast<std::size_t>(token.key) < rowOf.size()) {
                    const int row = rowOf[static_cast<std::size_t>(token.key)];
                    // -1 marks a key that nobody asked for.
                    if (row >= 0)
                        ++uses[static_cast<std::size_t>(row)][fragment.place];
                }
    // A key asked for twice gets the same row twice.
    for (std::size_t row = 0; row < keys.size(); ++row) {
        // For the keys a, b, a, rowOf holds 0 for a, so row 2 copies row 0. This has to follow the
        // counting, or it would copy unfinished numbers.
        const int key = corpus.keyIndex.find(keys[row]);
        if (key >= 0 && rowOf[static_cast<std::size_t>(key)] != static_cast<int>(row))
            uses[row] = uses[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(key)])];
    }
    return uses;
}

// Stops at the first use. It looks through both lists directly, so it also sees fragments with a
// repeated name, which fragmentsInOrder leaves out.
bool keyHasUses(const Corpus& corpus, const std::string& key) {
    const int wanted = corpus.keyIndex.find(key);
    const auto holds = [wanted](const TokenList& tokens) {
        return std::any_of(tokens.begin(), tokens.end(),
                           [wanted](const Token& t) { return t.key == wanted; });
    };
    // An unknown key must not be compared at all: its negative index could equal that of a token
    // without a valid key.
    if (wanted >= 0)
        for (const auto* list : {&corpus.greek, &corpus.czech})
            for (const Fragment& fragment : *list)
                if (holds(fragment.prelude) || holds(fragment.lines))
                    return true;
    return false;
}

std::string concordanceText(const ConcordanceLine& line) {
    std::string text = line.fragment->name;
    text += line.czech ? "\tcz\t" : "\tgr\t";
    text += line.label;
    // A tab is written even before an empty field, so each line has the same six columns: name,
    // variant, label, left, use, right.
    for (const std::string* field : {&line.left, &line.use, &line.right}) {
        text += '\t';
        text += *field;
    }
    text += '\n';
    return text;
}

std::vector<std::string> keysNear(const Corpus& corpus, const std::string& key) {
    // Compared as code points, so that a wrong accented or Greek letter counts as one edit and not
    // as one per UTF-8 byte.
    const Ucs4String wanted = utf8ToUcs4(key);
    std::vector<std::pair<int, const std::string*>> near;
    for (const KeyEntry& entry : corpus.keyIndex.keys) {
        if (entry.key == key)
            continue;
        // Keys further away come back as 3, one above the limit, and are dropped by the test
        // below.
        const int distance = editDistance(wanted, utf8ToUcs4(entry.key), MostEditsSuggested);
        if (distance <= MostEditsSuggested)
            near.push_back({distance, &entry.key});
    }
    // Nearest first; equal distances are ordered by key, so the suggestions don't depend on the
    // order of the key index.
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : *a.second < *b.second;
    });
    std::vector<std::string> keys;
    for (std::size_t n = 0; n < near.size() && n < MostKeysSuggested; ++n)
        keys.push_back(*near[n].second);
    return keys;
}

// Returns 1 so that the caller can pass it straight on as the exit status.
int reportUnknownKey(const Corpus& corpus, const std::string& key) {
    std::string report = "No key " + key + ".\n";
    const std::vector<std::string> near = keysNear(corpus, key);
    if (!near.empty()) {
        report += "Did you mean: ";
        for (std::size_t n = 0; n < near.size(); ++n)
            report += (n ? ", " : "") + near[n];
        report += '\n';
    }
    errStream << report;
    return 1;
}

int printConcordance(const Corpus& corpus, const std::string& key, std::ostream& out) {
    const std::string& known = corpus.keyIndex.unified(key);
    // The lookup uses the unified form, while the report names the key as the user typed it.
    if (!corpus.keyIndex.contains(known))
        return reportUnknownKey(corpus, key);
    const std::vector<ConcordanceLine> lines = concordanceOf(corpus, known);
    std::string text;
    for (const ConcordanceLine& line : lines)
        text += concordanceText(line);
    out << text;
    out.flush();
    // A known key without uses prints nothing, and the status 1 is the only sign of it.
    return lines.empty() ? 1 : 0;
}
