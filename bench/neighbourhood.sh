#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a release build with the benchmarks and times the neighbourhood window on the most
# linked fragment and the graph export, on the first author's corpus and on one 100 times its
# size. Prints a table of medians, wall and processor time. Not part of the test suite.
#   bench/neighbourhood.sh [runs]      (default 11)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
skarnavoli_install_packages python3
build="$skarnavoli_root/build/release"
skarnavoli_build "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNAVOLI_BENCH=ON
corpora="$build/bench-corpora"
[ -f "$corpora/x100/Bgr" ] || python3 "$skarnavoli_root/tools/gencorpus.py" --scale 100 --out "$corpora/x100"
work="$(mktemp -d)" # an empty working directory: no configuration file
trap 'rm -rf "$work"' EXIT

echo "| Corpus | Measure | Wall ms | Processor ms | Detail |"
echo "|---|---|---|---|---|"
for scale in 1 100; do
    if [ "$scale" = 1 ]; then unset SKARNAVOLI_CORPUS_DIR; else export SKARNAVOLI_CORPUS_DIR="$corpora/x$scale"; fi
    (cd "$work" && QT_QPA_PLATFORM=offscreen "$build/bench/bench_neighbourhood" "${1:-11}" 2>/dev/null) |
        while read -r measure wall cpu detail; do
            echo "| ${scale}x | $measure | $wall | $cpu | $detail |"
        done
done
