// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NearMisses.h"

#include "Folding.h"
#include "Fragment.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Offers words near a query that failed, measured by edit distance over a candidate list built
// once. The constructor counts each distinct token text, splits and folds it, adds
// transliterations and keys, and sums the uses of equal forms. It then sorts the candidates by
// length, an order that near relies on to reach the lengths worth comparing by binary search. near
// folds the query in the same way, measures those candidates with editsWithin and ranks what stays
// within the limit.
std::u32string codePoints(const std::string& utf8) {
    const QList<uint> units = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    return std::u32string(units.begin(), units.end());
}

bool holdsLetter(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return QChar::isLetter(c); });
}

// The folded form as a reader writes it: a sigma that ends the word as final sigma (the
// search folds it back).
std::string asWritten(std::string folded) {
    // Only the UTF-8 spelling gets the final sigma; Candidate::form keeps the folded one, so edits
    // are counted between folded forms on both sides.
    static const std::string sigma = "\u03c3";
    if (suffixIs(folded, sigma))
        folded.replace(folded.size() - sigma.size(), sigma.size(), "\u03c2");
    return folded;
}

} // namespace

// Edit distance by dynamic programming with two rows: cell j of row i holds the edits that turn
// the first i code points of a into the first j of b.
int editsWithin(const std::u32string& a, const std::u32string& b, int maxEdits) {
    const int over = maxEdits + 1;
    const auto lengthA = static_cast<int>(a.size());
    const auto lengthB = static_cast<int>(b.size());
    // An edit changes the length by one at most, so lengths 3 and 6 cannot be within 2 edits and
    // need no table.
    if (std::abs(lengthA - lengthB) > maxEdits)
        return over;
    // One row of the table at a time; a row whose every cell is over the limit ends it.
    std::vector<int> previous(static_cast<std::size_t>(lengthB) + 1);
    std::vector<int> current(previous.size());
    std::iota(previous.begin(), previous.end(), 0);
    for (int i = 1; i <= lengthA; ++i) {
        current[0] = i;
        int least = i;
        for (int j = 1; j <= lengthB; ++j) {
            const int replace = previous[static_cast<std::size_t>(j) - 1] +
                                (a[static_cast<std::size_t>(i) - 1] == b[static_cast<std::size_t>(j) - 1] ? 0 : 1);
            // The cell above plus one is a deletion from a, the cell to the left plus one an
            // insertion.
            const int edit = std::min(previous[static_cast<std::size_t>(j)], current[static_cast<std::size_t>(j) - 1]) + 1;
            current[static_cast<std::size_t>(j)] = std::min(replace, edit);
            least = std::min(least, current[static_cast<std::size_t>(j)]);
        }
        // The least value of a row never falls in later rows, so the result could only be over the
        // limit.
        if (least > maxEdits)
            return over;
        // After the swap previous holds the finished row, which is why the result is read from it,
        // also when a is empty and the loop never runs.
        std::swap(previous, current);
    }
    return std::min(previous[static_cast<std::size_t>(lengthB)], over);
}

NearMisses::NearMisses(const Corpus& corpus) {
    // Each distinct token text is folded once.
    std::unordered_map<std::u32string_view, std::size_t> wordUses;
    const auto gather = [&wordUses](const std::vector<Fragment>& fragments) {
        // Made anew for each variant, so a name found in both the Greek and the Czech is read from
        // both.
        std::unordered_set<std::string_view> seen;
        for (const Fragment& fragment : fragments) {
            if (!seen.insert(fragment.name).second)
                continue;
            for (const TokenList* section : {&fragment.prelude, &fragment.lines})
                for (const Token& token : *section)
                    if (!token.text().empty())
                        ++wordUses[token.text()];
        }
    };
    gather(corpus.greek);
    gather(corpus.czech);

    std::unordered_map<std::string, std::size_t> uses;
    const auto add = [&uses](std::string form, std::size_t count) {
        if (!form.empty())
            uses[std::move(form)] += count;
    };
    for (const auto& [text, count] : wordUses) {
        // "λόγου_πέρι" is two words; a bar marks a word without being part of it.
        std::string words = ucs4ToUtf8(text);
        std::replace(words.begin(), words.end(), '_', ' ');
        words.erase(std::remove(words.begin(), words.end(), '|'), words.end());
        std::size_t from = 0;
        while (from < words.size()) {
            // The last word has no space after it: find gives npos, which min turns into the end
            // of the text, and from then passes the end and stops the loop.
            const std::size_t space = std::min(words.find(' ', from), words.size());
            const std::string nfc = nfcText(std::string_view(words).substr(from, space - from));
            from = space + 1;
            // Drops punctuation, numbers, line ends and the empty pieces between two spaces.
            if (!holdsLetter(codePoints(nfc)))
                continue;
            add(foldedForm(nfc), count);
            if (containsGreekLetter(nfc))
                add(transliteration(nfc), count);
        }
    }
    // A key without occurrences still counts as one use.
    for (const KeyEntry& entry : corpus.keyIndex.keys)
        add(foldedForm(nfcText(entry.key)), std::max<std::size_t>(1, entry.occurrences.size()));

    candidates.reserve(uses.size());
    for (auto& [utf8, count] : uses) {
        Candidate candidate;
        candidate.form = codePoints(utf8);
        candidate.greek = containsGreekLetter(utf8);
        candidate.utf8 = asWritten(utf8);
        candidate.uses = count;
        candidates.push_back(std::move(candidate));
    }
    // lower_bound in near needs the lengths ascending; the code point order makes the list
    // independent of the map's iteration order.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.form.size() != b.form.size() ? a.form.size() < b.form.size() : a.form < b.form;
    });
}

std::vector<std::string> NearMisses::near(const std::string& query, std::size_t limit, int maxEdits) const {
    const QString trimmed = QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())).trimmed();
    const std::string typed = nfcText(qstringToUtf8(trimmed));
    const std::string folded = foldedForm(typed);
    const std::u32string form = codePoints(folded);
    if (limit == 0 || !holdsLetter(form))
        return {};
    const bool greek = containsGreekLetter(folded);

    struct Near {
        int edits;
        const Candidate* candidate;
    };
    std::vector<Near> found;
    const auto reach = static_cast<std::size_t>(std::max(0, maxEdits));
    // Kept at 0 when the query is no longer than reach, since the unsigned subtraction would wrap.
    // A query of 5 code points with 2 edits is compared with lengths 3 to 7.
    const std::size_t shortest = form.size() > reach ? form.size() - reach : 0;
    auto at = std::lower_bound(candidates.begin(), candidates.end(), shortest,
                               [](const Candidate& c, std::size_t length) { return c.form.size() < length; });
    for (; at != candidates.end() && at->form.size() <= form.size() + reach; ++at) {
        // Compares with the query as typed, not folded, so a folded form that differs from it can
        // be offered at 0 edits.
        if (at->greek != greek || at->utf8 == typed)
            continue;
        const int edits = editsWithin(form, at->form, maxEdits);
        if (edits <= maxEdits)
            found.push_back({edits, &*at});
    }
    const auto before = [](const Near& a, const Near& b) {
        if (a.edits != b.edits)
            return a.edits < b.edits;
        if (a.candidate->uses != b.candidate->uses)
            return a.candidate->uses > b.candidate->uses;
        return a.candidate->form < b.candidate->form;
    };
    const std::size_t kept = std::min(limit, found.size());
    // Only the first kept entries need to be in order.
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), before);
    std::vector<std::string> words;
    for (std::size_t n = 0; n < kept; ++n)
        words.push_back(found[n].candidate->utf8);
    return words;
}
