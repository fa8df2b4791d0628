#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR and checks what a user gets: exactly the
# expected files under the prefix, metadata that the validators accept, a manual page without
# a warning, the icons at their sizes, and a program that answers as the build tree's does.
#
#   install.sh BUILD_DIR PREFIX EXPECTED_FILES
set -euo pipefail
build="$1" prefix="$2" expected="$3"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed:"$'\n'"$(cat "$work/install.log")"
installed="$work/root$prefix"
files_under "$work/root" | sed "s|^${prefix#/}/||" >"$work/files"
diff -u "$expected" "$work/files" || fail "the installed files differ from $expected"

check_installed_metadata "$installed"
check_same_runs "$build/skarnavoli" "$installed/bin/skarnavoli"
echo "installed into a DESTDIR: the expected files, valid metadata, the same runs"
