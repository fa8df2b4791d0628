#!/usr/bin/env bash
# Builds a release build with the benchmarks, generates corpora 10 and 100 times the size of
# the first author's, runs every benchmark and prints a table. Not part of the test suite.
#   bench/run.sh [runs]      (default 11 runs per figure; each figure is their median)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"
skarnavoli_install_packages python3
build="$skarnavoli_root/build/release"
skarnavoli_build "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNAVOLI_BENCH=ON
corpora="$build/bench-corpora"
for scale in 10 100; do
    [ -f "$corpora/x$scale/Bgr" ] ||
        python3 "$skarnavoli_root/tools/gencorpus.py" --scale "$scale" --out "$corpora/x$scale"
done
exec python3 "$skarnavoli_root/bench/measure.py" --build "$build" --corpora "$corpora" --runs "${1:-11}"
