#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tree's licensing as the REUSE tool reads it: every file names its copyright and licence,
# in its own header or in .reuse/dep5, and every licence named has its text in LICENSES/; and
# every source file carries the header that tools/spdx-headers.sh writes; and the package's
# copyright file puts the same files under CC0-1.0.
#
#   licensing.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

output="$(cd "$source_dir" && reuse lint 2>&1)" || fail "reuse lint:"$'\n'"$output"
output="$("$source_dir/tools/spdx-headers.sh" --check 2>&1)" || fail "$output"

# The files a machine-readable copyright file puts under a licence, one a line, sorted.
files_under_licence() {
    awk -v licence="$2" '
        /^$/ { if (found) print files; files = ""; found = 0; field = ""; next }
        /^[^ #]/ { field = $1 }
        field == "Files:" { for (i = (/^Files:/ ? 2 : 1); i <= NF; i++) files = files $i "\n" }
        field == "License:" && $2 == licence { found = 1 }
        END { if (found) print files }' "$1" | grep -v '^$' | LC_ALL=C sort
}
# Debian's copyright file names the same files under CC0-1.0 as the REUSE metadata.
diff -u <(files_under_licence "$source_dir/.reuse/dep5" CC0-1.0) \
    <(files_under_licence "$source_dir/packaging/copyright" CC0-1.0) ||
    fail "packaging/copyright and .reuse/dep5 put other files under CC0-1.0"
[ -n "$(files_under_licence "$source_dir/.reuse/dep5" CC0-1.0)" ] || fail "no CC0-1.0 files found"
echo "licensing: REUSE-compliant, every source file with its SPDX header, the same in the package"
