// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's version, shown in the window title and the About box.
inline constexpr char programVersion[] = "0.4";
