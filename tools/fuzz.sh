#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a set time.
#
#   tools/fuzz.sh [seconds] [target...]     long runs
#   tools/fuzz.sh --smoke [target...]       the short run of check.sh
#
# The targets are the tests/fuzz/fuzz_*.cpp files; all of them unless some are named.
# Each target runs with leak detection on and a limit of one second per input; as many
# targets run at a time as the machine has cores.
#
# Long runs: seconds defaults to 60 per target; the growing corpus is kept in
# build/fuzz/corpus/<target> and reused by the next run; the seeds are the committed ones
# (tests/fuzz/seeds/<target>) and those made from data/ and tests/data/.
#
# --smoke: 10 s per target on the committed seeds alone, in a fresh corpus directory
# (build/fuzz/smoke/<target>) that is thrown away; the limit per input is five seconds, as
# the sanitizer builds of the other suites may share the machine. A target without
# committed seeds fails.
#
# Findings are written to build/fuzz/findings/<target>/ and logs to build/fuzz/logs/.
# Prints executions and findings per target and fails when any target found something.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

smoke=false
if [ "${1:-}" = "--smoke" ]; then
    smoke=true
    shift
    seconds=10
else
    seconds="${1:-60}"
    [ $# -gt 0 ] && shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$skarnavoli_root"/tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
committed_seeds="$skarnavoli_root/tests/fuzz/seeds"

skarnavoli_install_packages clang libclang-rt-14-dev

build="$skarnavoli_root/build/fuzz"
skarnavoli_phase "building the fuzzers in $build"
mkdir -p "$build"
# The build's output goes to a log; on failure its end is shown.
werror=()
[ "${CI:-}" = "true" ] && werror=(-DSKARNAVOLI_WERROR=ON)
skarnavoli_generator "$build"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="$skarnavoli_root" CCACHE_NOHASHDIR=1
if ! { CC=clang CXX=clang++ cmake -S "$skarnavoli_root" -B "$build" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNAVOLI_FUZZ=ON "${werror[@]}" &&
    cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" "${tool_options[@]}"; } \
    >"$build/build.log" 2>&1; then
    tail -n 40 "$build/build.log" >&2
    echo "Build failed; the whole log is $build/build.log" >&2
    exit 1
fi

# Seeds: the corpus texts and fixtures as they are, their single lines (for parseLine and the
# conversions), the configuration fixtures, and the texts as UCS-4 for the reverse conversion.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{texts,lines,configurations,ucs4}
n=0
while IFS= read -r -d '' file; do
    n=$((n + 1))
    case "$(basename "$file")" in
    *config*) cp "$file" "$seeds/configurations/$n" ;;
    *.golden) ;;
    *)
        cp "$file" "$seeds/texts/$n"
        split -l 1 -a 4 "$file" "$seeds/lines/$n-"
        iconv -f UTF-8 -t UCS-4LE "$file" >"$seeds/ucs4/$n" 2>/dev/null || rm -f "$seeds/ucs4/$n"
        ;;
    esac
done < <(find "$skarnavoli_root/data" "$skarnavoli_root/tests/data" -type f -print0 2>/dev/null)

seed_dirs() {
    [ -d "$committed_seeds/$1" ] && echo "$committed_seeds/$1"
    case "$1" in
    fuzz_parseline | fuzz_utf8_to_ucs4) echo "$seeds/lines $seeds/texts" ;;
    fuzz_corpustext | fuzz_check) echo "$seeds/texts" ;;
    fuzz_configuration) echo "$seeds/configurations" ;;
    fuzz_ucs4_to_utf8) echo "$seeds/ucs4" ;;
    fuzz_export) echo "$seeds/texts" ;;
    esac
}

# Longer inputs where a limit of the code under test lies beyond libFuzzer's default of 4096
# bytes: the reader's 4000-byte pieces, and the 32768-byte output buffer of the encoding.
max_len() {
    case "$1" in
    fuzz_corpustext | fuzz_configuration | fuzz_check | fuzz_checkcorpus | fuzz_export) echo 12000 ;;
    fuzz_ucs4_to_utf8) echo 12000 ;;
    *) echo 4096 ;;
    esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$skarnavoli_root/tests/lsan.supp:print_suppressions=0"

timeout=1
$smoke && timeout=5

# Runs one target; its summary line goes to $build/logs/<target>.summary. Fails when the
# target found something.
run_target() {
    local target="$1" corpus seed_list findings log marker result executions found units line
    corpus="$build/corpus/$target"
    seed_list=$(seed_dirs "$target")
    if $smoke; then
        if [ ! -d "$committed_seeds/$target" ]; then
            echo "$target: no committed seeds in $committed_seeds/$target" >&2
            return 1
        fi
        corpus="$build/smoke/$target"
        rm -rf "$corpus"
        seed_list="$committed_seeds/$target"
    fi
    findings="$build/findings/$target"
    log="$build/logs/$target.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    marker="$build/logs/$target.start"
    touch "$marker"
    # The targets' own diagnostics (conversion reports) go to standard error;
    # -close_fd_mask=2 silences them while libFuzzer and the sanitizers still report.
    set +e
    # shellcheck disable=SC2086
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout="$timeout" -detect_leaks=1 -rss_limit_mb=2048 \
        -max_len="$(max_len "$target")" -close_fd_mask=2 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" $seed_list >"$log" 2>&1
    result=$?
    set -e
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    found=$(find "$findings" -type f -newer "$marker" | wc -l)
    units=$(find "$corpus" -type f | wc -l)
    line="$target: ${seconds} s, ${executions:-?} executions, corpus $units inputs, findings $found, exit $result"
    echo "$line" >"$build/logs/$target.summary"
    if [ "$result" -ne 0 ] || [ "$found" -ne 0 ]; then
        {
            echo "$line"
            grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" || true
            echo "   log: $log"
        } >&2
        return 1
    fi
}

# As many targets at a time as the machine has cores.
jobs=$(nproc)
status=0
running=()
for target in "${targets[@]}"; do
    skarnavoli_phase "$target: $seconds s"
    run_target "$target" &
    running+=($!)
    if [ ${#running[@]} -ge "$jobs" ]; then
        wait "${running[0]}" || status=1
        running=("${running[@]:1}")
    fi
done
for pid in "${running[@]}"; do
    wait "$pid" || status=1
done
summary=()
for target in "${targets[@]}"; do
    [ -f "$build/logs/$target.summary" ] && summary+=("$(cat "$build/logs/$target.summary")")
    rm -f "$build/logs/$target.summary"
done

skarnavoli_phase "summary"
printf '%s\n' "${summary[@]}"
exit $status
