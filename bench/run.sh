#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a release build with the benchmarks, generates corpora 10 and 100 times the size of
# the first author's, runs every benchmark and prints a table: each figure beside what it is
# compared with, the ratio, its target and whether it is met. Not part of the test suite.
#   bench/run.sh [--baseline PROGRAM] [--targets-only] [runs]
# runs: per figure (default 11); each process figure is the minimum of its runs.
# PROGRAM (or $SKARNAVOLI_BASELINE) is another build of skarnavoli, e.g. the one before a
# change: --graph and its peak memory are compared with it at 1 and 100 times.
# --targets-only: only the process figures (start-up, --graph, memory, the other modes).
set -euo pipefail
baseline="${SKARNAVOLI_BASELINE:-}"
options=()
while [ $# -gt 0 ]; do
    case "$1" in
    --baseline) baseline="$2"; shift 2 ;;
    --targets-only) options+=("$1"); shift ;;
    *) break ;;
    esac
done
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
skarnavoli_install_packages python3
build="$skarnavoli_root/build/release"
skarnavoli_build "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNAVOLI_BENCH=ON
corpora="$build/bench-corpora"
for scale in 10 100; do
    [ -f "$corpora/x$scale/Bgr" ] ||
        python3 "$skarnavoli_root/tools/gencorpus.py" --scale "$scale" --out "$corpora/x$scale"
done
exec python3 "$skarnavoli_root/bench/measure.py" --build "$build" --corpora "$corpora" --runs "${1:-11}" \
    --baseline "$baseline" "${options[@]}"
