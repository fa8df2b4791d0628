// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NavigationHistory.h"

void NavigationHistory::visit(const std::string& name) {
    if (position >= 0 && visited[static_cast<std::size_t>(position)] == name)
        return;
    // Drops what lies ahead: at position 1 of four places, two are kept and the new one gets index
    // 2. Before the first visit this resizes to 0.
    visited.resize(static_cast<std::size_t>(position + 1));
    visited.push_back(name);
    if (visited.size() > MostPlaces)
        visited.erase(visited.begin(),
                      visited.begin() + static_cast<std::ptrdiff_t>(visited.size() - MostPlaces));
    // Taken from the size after the trimming, since erasing at the front shifts every index.
    position = static_cast<std::ptrdiff_t>(visited.size()) - 1;
}

// Only looks and never moves, so the can-go queries and the moves share one search and agree as
// long as exists answers alike.
std::ptrdiff_t NavigationHistory::stepTarget(int direction, const Exists& exists) const {
    const std::string here = current();
    for (std::ptrdiff_t at = position + direction;
         at >= 0 && at < static_cast<std::ptrdiff_t>(visited.size()); at += direction) {
        const std::string& name = visited[static_cast<std::size_t>(at)];
        // The name is compared before exists is asked. In a, b, a with the last one current and b
        // gone, a step back finds nothing: the first a would show the same place.
        if (name != here && exists(name))
            return at;
    }
    return -1;
}

std::string NavigationHistory::back(const Exists& exists) {
    const std::ptrdiff_t target = stepTarget(-1, exists);
    if (target < 0)
        return std::string();
    // Only position moves; the places ahead stay until the next visit to another place.
    position = target;
    return current();
}

std::string NavigationHistory::forward(const Exists& exists) {
    const std::ptrdiff_t target = stepTarget(+1, exists);
    if (target < 0)
        return std::string();
    position = target;
    return current();
}

bool NavigationHistory::canGoBack(const Exists& exists) const {
    return stepTarget(-1, exists) >= 0;
}

bool NavigationHistory::canGoForward(const Exists& exists) const {
    return stepTarget(+1, exists) >= 0;
}

std::string NavigationHistory::current() const {
    return position >= 0 ? visited[static_cast<std::size_t>(position)] : std::string();
}
