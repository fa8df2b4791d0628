#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for run.sh, check.sh, package.sh and the benchmark and fuzzing commands:
# installs the Debian packages that are missing, then configures and builds one build directory.
#
#   source tools/setup.sh
#   skarnavoli_install_packages [extra packages...]
#   skarnavoli_build <build dir> [cmake options...]
#   skarnavoli_phase <text>      prints "== <text>" with the time since check.sh started

skarnavoli_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
skarnavoli_packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev fonts-dejavu-core fonts-gfs-didot)
# clang and its libFuzzer (libclang-rt-14-dev) build the fuzz targets that check.sh runs.
skarnavoli_packages+=(clang libclang-rt-14-dev)
# The icon's bitmaps, and the checks and tools of the installed program and its package.
skarnavoli_packages+=(librsvg2-bin desktop-file-utils appstream groff-base dpkg-dev file)
# Debian's package checker, and the check that every file of the tree states its licence.
skarnavoli_packages+=(lintian reuse)
# The neighbourhood picture's test renders the saved SVG with ImageMagick too.
skarnavoli_packages+=(imagemagick)
# The window's translations: lupdate and lrelease build them, and Qt's own Czech translations
# serve the standard dialogs.
skarnavoli_packages+=(qt6-l10n-tools qt6-translations-l10n)
# Ninja: a build directory configured anew uses it (see skarnavoli_generator).
skarnavoli_packages+=(ninja-build)
# A compiler cache: its store is outside the tree (ccache's own default, ~/.cache/ccache), so
# that a fresh clone builds from it.
skarnavoli_packages+=(ccache)
# apt-get's own output goes here; the terminal gets one line.
skarnavoli_setup_log="${SKARNAVOLI_SETUP_LOG:-$skarnavoli_root/build/setup.log}"

# check.sh's phases print their start as minutes:seconds since check.sh started (its CI log
# then shows what each phase took); run alone, a script's clock starts when it sources this.
: "${SKARNAVOLI_CHECK_START:=$(date +%s)}"
export SKARNAVOLI_CHECK_START
skarnavoli_phase() {
    local elapsed=$(($(date +%s) - SKARNAVOLI_CHECK_START))
    printf '== [%d:%02d] %s\n' $((elapsed / 60)) $((elapsed % 60)) "$*"
}

skarnavoli_install_packages() {
    local wanted=("${skarnavoli_packages[@]}" "$@") missing=() package
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local log="$skarnavoli_setup_log"
    echo "Installing the missing Debian packages (${#missing[@]}); apt-get's output goes to ${log#"$PWD"/}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    mkdir -p "$(dirname "$log")"
    echo "Installing: ${missing[*]}" >"$log"
    if ! { "${sudo[@]}" apt-get update &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
            "${missing[@]}"; } >>"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "Installing failed; the whole log is $log" >&2
        return 1
    fi
}

# Sets generator (the options of cmake's configure step) and tool_options (those of cmake
# --build) for a build directory: a new directory is configured for Ninja, which keeps every
# core busy across targets (make runs each target's steps as a group); a configured one keeps
# the generator it has.
skarnavoli_generator() {
    local dir="$1" chosen
    generator=()
    tool_options=()
    chosen=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt" 2>/dev/null || true)
    if [ -z "$chosen" ]; then
        chosen="Unix Makefiles"
        command -v ninja >/dev/null && chosen=Ninja
        generator=(-G "$chosen")
    fi
    [ "$chosen" != "Unix Makefiles" ] || tool_options=(-- --no-print-directory)
}

skarnavoli_build() {
    local dir="$1"
    shift
    local generator tool_options
    skarnavoli_generator "$dir"
    mkdir -p "$dir"
    # Paths under the tree are hashed relative to it, so clones in other folders share the cache.
    local launcher=()
    command -v ccache >/dev/null &&
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$skarnavoli_root" CCACHE_NOHASHDIR=1
    # The build's output goes to a log; on failure its end is shown.
    if ! { cmake -S "$skarnavoli_root" -B "$dir" "${generator[@]}" "${launcher[@]}" "$@" &&
        cmake --build "$dir" -j"$(nproc)" "${tool_options[@]}"; } >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log" >&2
        echo "Build failed; the whole log is $dir/build.log" >&2
        return 1
    fi
}
