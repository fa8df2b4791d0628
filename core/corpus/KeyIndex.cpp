// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fragment.h"

// Maps key text to a position in keys through an open-addressed hash table, each bucket holding
// the hash and the position plus one, with 0 marking it empty. Registering a use appends a key
// when it is first seen, and the lookups and the gathering of names share the same probe. The
// unification map stands apart: find does not consult it, so a caller wanting the unified form
// asks for it first.
std::string KeyIndex::unify(const std::string& key) const {
    return unified(key);
}

// Without an entry the result refers to the argument itself, so it must not outlive key.
const std::string& KeyIndex::unified(const std::string& key) const {
    const auto found = unification.find(key);
    return found == unification.end() ? key : found->second;
}

int KeyIndex::find(std::string_view key) const {
    if (buckets.empty())
        return -1;
    const std::uint32_t hash = shortTextHash(key);
    const std::size_t mask = buckets.size() - 1;
    // The mask wraps the probe only because the bucket count is a power of two (64, then doubled);
    // an empty bucket ends it.
    for (std::size_t n = hash & mask;; n = (n + 1) & mask) {
        const Bucket& bucket = buckets[n];
        if (bucket.index == 0)
            return -1;
        if (bucket.hash == hash && keys[bucket.index - 1].key == key)
            return static_cast<int>(bucket.index - 1);
    }
}

void KeyIndex::growBuckets() {
    // At most half full, so that a probe ends soon at an empty bucket.
    std::vector<Bucket> grown(std::max<std::size_t>(64, buckets.size() * 2));
    const std::size_t mask = grown.size() - 1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::uint32_t hash = shortTextHash(keys[k].key);
        std::size_t n = hash & mask;
        // The keys are distinct, so a free bucket is sought without comparing texts.
        while (grown[n].index != 0)
            n = (n + 1) & mask;
        grown[n] = Bucket{hash, static_cast<std::uint32_t>(k + 1)};
    }
    buckets.swap(grown);
}

int KeyIndex::registerOccurrence(const std::string& key, int fragment, int number) {
    int position = find(key);
    if (position < 0) {
        position = static_cast<int>(keys.size());
        keys.push_back(KeyEntry{key, {}});
        // Most keys have a few uses: room for them at once instead of growing by one and two.
        keys.back().occurrences.reserve(4);
        // The new key is already counted and growBuckets places it too: with 64 buckets the 33rd
        // key gives 66 > 64 and rebuilds to 128.
        if (keys.size() * 2 > buckets.size())
            growBuckets();
        else {
            const std::uint32_t hash = shortTextHash(key);
            const std::size_t mask = buckets.size() - 1;
            std::size_t n = hash & mask;
            while (buckets[n].index != 0)
                n = (n + 1) & mask;
            buckets[n] = Bucket{hash, static_cast<std::uint32_t>(keys.size())};
        }
    }
    keys[static_cast<std::size_t>(position)].occurrences.push_back(Occurrence{fragment, number});
    return position;
}

bool KeyIndex::contains(const std::string& key) const {
    return find(key) >= 0;
}

void KeyIndex::collectFragments(const std::string& key, const std::vector<Fragment>& greek,
                                std::set<std::string>& names) const {
    const int position = find(key);
    if (position < 0)
        return;
    // Occurrences come fragment by fragment: each fragment's name is inserted once.
    int last = -1;
    for (const Occurrence& occurrence : keys[static_cast<std::size_t>(position)].occurrences) {
        // Only a repeat of the fragment just taken is skipped here; the set absorbs later ones.
        if (occurrence.fragment == last || occurrence.fragment < 0 ||
            static_cast<std::size_t>(occurrence.fragment) >= greek.size())
            continue;
        last = occurrence.fragment;
        names.insert(greek[static_cast<std::size_t>(occurrence.fragment)].name);
    }
}
