#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite twice: in a release build
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer (at -O1); then builds
# every fuzz target with clang and runs each for 10 s on its committed seeds (tools/fuzz.sh
# --smoke). Fails when any test fails or any fuzz target finds something. The builds go
# through the compiler cache, and the tests and fuzz targets run as many at a time as the
# machine has cores. Each phase's line starts with the minutes and seconds since the start
# ("== [3:31] fuzzing"), so a log shows what each phase took (docs/reliability.md has the
# current figures).
# ./check.sh --fast runs the release suite only.
set -euo pipefail
SKARNAVOLI_CHECK_START=$(date +%s)
export SKARNAVOLI_CHECK_START
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
skarnavoli_install_packages

werror=()
[ "${CI:-}" = "true" ] && werror=(-DSKARNAVOLI_WERROR=ON)

run_suite() {
    local dir="$1"
    shift
    skarnavoli_phase "building $(basename "$dir")"
    skarnavoli_build "$dir" "${werror[@]}" "$@"
    skarnavoli_phase "testing $(basename "$dir")"
    (cd "$dir" && ctest --output-on-failure -j"$(nproc)")
}

run_suite "$skarnavoli_root/build/release" -DCMAKE_BUILD_TYPE=Release
if [ "${1:-}" != "--fast" ]; then
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$skarnavoli_root/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    run_suite "$skarnavoli_root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DSKARNAVOLI_SANITIZE=ON
    skarnavoli_phase "fuzzing (10 s per target)"
    "$skarnavoli_root/tools/fuzz.sh" --smoke
fi
skarnavoli_phase "done"
