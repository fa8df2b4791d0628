#!/usr/bin/env bash
# The tree's licensing as the REUSE tool reads it: every file names its copyright and licence,
# in its own header or in .reuse/dep5, and every licence named has its text in LICENSES/; and
# every source file carries the header that tools/spdx-headers.sh writes.
#
#   licensing.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

output="$(cd "$source_dir" && reuse lint 2>&1)" || fail "reuse lint:"$'\n'"$output"
output="$("$source_dir/tools/spdx-headers.sh" --check 2>&1)" || fail "$output"
echo "licensing: REUSE-compliant, every source file with its SPDX header"
