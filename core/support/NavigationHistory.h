// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The places a reader has been to, by name, with a current place between those behind and
// those ahead, as Back and Forward move through them.
//
// Visiting a place other than the current one drops the places ahead and makes it the new
// current place; visiting the current place again changes nothing, so that returning to a
// place by Back or Forward, which shows it once more, records nothing. Back and Forward pass
// over places that no longer exist (the caller says which do) and places named as the current
// one, so that every step shows something else; a place passed over stays in the history. The
// oldest places are forgotten beyond MostPlaces.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class NavigationHistory {
public:
    static constexpr std::size_t MostPlaces = 1000;
    // Whether the place of that name still exists.
    using Exists = std::function<bool(const std::string& name)>;

    void visit(const std::string& name);
    // Moves to the nearest place behind (ahead) that exists and is not named as the current
    // one and returns its name; without one, stays and returns an empty name.
    std::string back(const Exists& exists);
    std::string forward(const Exists& exists);
    bool canGoBack(const Exists& exists) const;
    bool canGoForward(const Exists& exists) const;

    // The current place; empty before the first visit.
    std::string current() const;
    // Every place remembered, oldest first.
    const std::vector<std::string>& places() const { return visited; }

private:
    // The position a step in direction (-1 or +1) leads to, or -1.
    std::ptrdiff_t stepTarget(int direction, const Exists& exists) const;

    std::vector<std::string> visited;
    std::ptrdiff_t position = -1;
};
