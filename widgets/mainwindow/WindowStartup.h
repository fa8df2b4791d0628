// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window's start does before the window is made, on both processor cores: the texts
// are read and the window's icon decoded on threads of their own while the toolkit fills its
// font database, which the window's first text asks for.

#include "app/CommandLine.h"

#include <iosfwd>

class Dialogs;

// Reads the corpus for the window, sets the application's window icon and fills the font
// database; then completes the start as loadWindowCorpus does. Called once the application
// object is made (it sets the C library's locale, which the reading's conversions use).
WindowStart prepareWindowStart(const ProgramStart& start, Dialogs& dialogs, std::ostream& report);
