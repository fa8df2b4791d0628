#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the release build, checks it with lintian and leaves it in
# the top of the tree:
#   tools/package.sh && sudo apt install ./skarnavoli_<version>-1_<arch>.deb
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
skarnavoli_install_packages
skarnavoli_build "$skarnavoli_root/build/release" -DCMAKE_BUILD_TYPE=Release

out="$skarnavoli_root/build/package"
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$skarnavoli_root/build/release/CPackConfig.cmake" -G DEB -B "$out" \
    >"$out/cpack.log" 2>&1; then
    tail -n 40 "$out/cpack.log" >&2
    echo "Packaging failed; the whole log is $out/cpack.log" >&2
    exit 1
fi
for deb in "$out"/*.deb; do
    # Debian's package checker, as the packaging test runs it: a package it finds fault with
    # is not handed out.
    if ! lintian --fail-on error,warning,info --display-info "$deb" >"$out/lintian.log" 2>&1; then
        grep -v '^running with root privileges' "$out/lintian.log" >&2
        echo "lintian finds fault with $(basename "$deb"); it stays in ${out#"$PWD"/}" >&2
        exit 1
    fi
    mv "$deb" "$skarnavoli_root/"
    echo "$skarnavoli_root/$(basename "$deb")"
done
