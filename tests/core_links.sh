#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The core library links Qt Core only: a program linked with it alone needs no graphical
# library. Reads the dynamic section of that program (what its link line put there).
#   core_links.sh PROGRAM
set -euo pipefail
program="$1"
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$program needs:" $needed
if ! grep -q '^libQt6Core' <<<"$needed"; then
    echo "FAIL: the core does not link Qt Core; is this the right program?"
    exit 1
fi
graphical=$(grep -E '^lib(Qt6(Gui|Widgets|Svg|OpenGL|Concurrent)|GL|X11|xcb|EGL)' <<<"$needed" || true)
if [ -n "$graphical" ]; then
    echo "FAIL: the core's link line brings in" $graphical
    exit 1
fi
echo "PASS: Qt Core and no graphical library"
