// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A program linked with the core library alone: tests/core_links.sh reads what it needs.
#include "support/support.h"

int main() {
    return prefixIs("B_1", "B_") ? 0 : 1;
}
