#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads the program's windows from outside, through the desktop's accessibility bus, as a screen
# reader does: starts the built program under a virtual X server and a private D-Bus session,
# opens the other windows with their shortcuts, and prints every widget the keyboard can reach
# with its role, name, label and description, then "unnamed: N".
#
#   tools/screenreader.sh [build dir]     (default: build/release)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
skarnavoli_install_packages python3-pyatspi at-spi2-core dbus xvfb xauth xdotool
build="${1:-$skarnavoli_root/build/release}"
program="$build/skarnavoli"
[ -x "$program" ] || { echo "No program at $program: build it first" >&2; exit 1; }

# Inside the session: the program with its accessibility bridge on, then the reader.
if [ "${SKARNAVOLI_IN_SESSION:-}" = 1 ]; then
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    # The system's Python, which has the Debian bindings.
    /usr/bin/python3 "$skarnavoli_root/tools/screenreader.py"
    exit
fi
SKARNAVOLI_IN_SESSION=1 xvfb-run -a -s "-screen 0 1280x900x24" \
    dbus-run-session -- bash "${BASH_SOURCE[0]}" "$build"
