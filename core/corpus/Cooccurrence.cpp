// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cooccurrence.h"

#include "Concordance.h"
#include "Fragment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <unordered_set>

const char CooccurrenceHeader[] = "key\ttogether\tfragments\texpected\tG2\n";

namespace {

// The number of fragment names that are not disabled.
int countedFragmentNames(const Corpus& corpus) {
    std::unordered_set<std::string> names;
    for (const Fragment& fragment : corpus.greek)
        if (!corpus.isDisabled(fragment.name))
            names.insert(fragment.name);
    return static_cast<int>(names.size());
}

// Two decimals, without a minus before a zero.
std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    const std::string printed = text;
    return printed == "-0.00" ? std::string("0.00") : printed;
}

long long hundredths(double value) {
    return std::llround(value * 100);
}

} // namespace

std::vector<int> fragmentsCounting(const Corpus& corpus, int key) {
    std::vector<int> positions;
    corpus.visitUses(key, [&](const Fragment& fragment, int) {
        positions.push_back(static_cast<int>(&fragment - corpus.greek.data()));
    });
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

double logLikelihood(int together, int withKey, int withOther, int total) {
    if (total <= 0)
        return 0;
    const double n = total;
    const double observed[4] = {double(together), double(withKey - together), double(withOther - together),
                                double(total - withKey - withOther + together)};
    const double rows[2] = {double(withKey), double(total - withKey)};
    const double columns[2] = {double(withOther), double(total - withOther)};
    double sum = 0;
    for (int cell = 0; cell < 4; ++cell) {
        const double o = observed[cell];
        const double e = rows[cell / 2] * columns[cell % 2] / n;
        if (o > 0 && e > 0)
            sum += o * std::log(o / e);
    }
    const double g2 = std::max(0.0, 2 * sum);
    // Fewer together than expected: together * N < f(K) * f(L), compared exactly.
    const bool fewer = static_cast<long long>(together) * total < static_cast<long long>(withKey) * withOther;
    return fewer ? -g2 : g2;
}

CooccurrenceTable cooccurrencesOf(const Corpus& corpus, const std::string& key) {
    CooccurrenceTable table;
    const int wanted = corpus.keyIndex.find(key);
    if (wanted < 0)
        return table;
    table.counting = fragmentsCounting(corpus, wanted);
    table.total = countedFragmentNames(corpus);
    std::vector<char> withKey(corpus.greek.size(), 0);
    for (const int position : table.counting)
        withKey[static_cast<std::size_t>(position)] = 1;
    // The key last seen in each fragment, so that a fragment counts a key once.
    std::vector<int> seen(corpus.greek.size(), -1);
    const int keyCount = static_cast<int>(corpus.keyIndex.keys.size());
    const int withKeyCount = static_cast<int>(table.counting.size());
    for (int other = 0; other < keyCount; ++other) {
        if (other == wanted)
            continue;
        int together = 0;
        int fragments = 0;
        corpus.visitUses(other, [&](const Fragment& fragment, int) {
            const auto position = static_cast<std::size_t>(&fragment - corpus.greek.data());
            if (seen[position] == other)
                return;
            seen[position] = other;
            ++fragments;
            together += withKey[position];
        });
        if (together == 0)
            continue;
        Cooccurrence row;
        row.key = corpus.keyIndex.keys[static_cast<std::size_t>(other)].key;
        row.together = together;
        row.fragments = fragments;
        row.expected = static_cast<double>(withKeyCount) * fragments / table.total;
        row.g2 = logLikelihood(together, withKeyCount, fragments, table.total);
        table.rows.push_back(std::move(row));
    }
    std::sort(table.rows.begin(), table.rows.end(), [](const Cooccurrence& a, const Cooccurrence& b) {
        if (hundredths(a.g2) != hundredths(b.g2))
            return hundredths(a.g2) > hundredths(b.g2);
        if (a.together != b.together)
            return a.together > b.together;
        return a.key < b.key;
    });
    return table;
}

std::string cooccurrenceText(const Cooccurrence& row) {
    return row.key + '\t' + intToUtf8(row.together) + '\t' + intToUtf8(row.fragments) + '\t' +
           twoDecimals(row.expected) + '\t' + twoDecimals(row.g2) + '\n';
}

int printCooccurrence(const Corpus& corpus, const std::string& key, std::ostream& out) {
    const std::string& known = corpus.keyIndex.unified(key);
    if (!corpus.keyIndex.contains(known))
        return reportUnknownKey(corpus, key);
    const CooccurrenceTable table = cooccurrencesOf(corpus, known);
    std::string text = CooccurrenceHeader;
    for (const Cooccurrence& row : table.rows)
        text += cooccurrenceText(row);
    out << text;
    out.flush();
    return keyHasUses(corpus, known) ? 0 : 1;
}
