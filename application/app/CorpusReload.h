// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a window's texts again, from where the window's start read them, while the window
// shows what it read before.

#include <functional>
#include <memory>

class Corpus;
class CorpusSource;

// The texts and the configuration read again; null where loading stops (the texts' directory
// is gone too). What loading reports on the way goes to standard error, as at the start.
using CorpusReload = std::function<std::unique_ptr<Corpus>()>;

// Reads source again each time it is called.
CorpusReload corpusReloadOf(const CorpusSource& source);
