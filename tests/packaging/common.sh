# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the packaging tests: failing with a reason, and the checks that an installed tree
# and the program in it must pass wherever they were installed. Each test sets $work to a
# temporary directory of its own before calling them.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command that must succeed without printing anything.
silent() {
    local output
    output="$("$@" 2>&1)" || fail "$* failed:"$'\n'"$output"
    [ -z "$output" ] || fail "$* printed:"$'\n'"$output"
}

# The files under a directory, relative to it, sorted bytewise.
files_under() {
    (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# The desktop entry, the AppStream metadata and the manual page of an installed tree (its
# prefix given) as the desktop, the software centres and man read them, and the icons at their
# sizes.
check_installed_metadata() {
    local prefix="$1" entry="$1/share/applications/org.example.Skarnavoli.desktop" output icon size
    local metainfo="$1/share/metainfo/org.example.Skarnavoli.metainfo.xml"
    silent desktop-file-validate "$entry"
    # validate-tree also finds the desktop entry and the icon that the metadata names.
    output="$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1)" ||
        fail "appstreamcli validate-tree $prefix:"$'\n'"$output"
    # The licences that software centres show: the program's and the metadata's own.
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
        fail "the metadata does not name GPL-3.0-or-later as the program's licence"
    grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" ||
        fail "the metadata does not name CC0-1.0 as its own licence"
    # The manual page is installed compressed.
    # shellcheck disable=SC2016 # $1 is the inner shell's
    silent bash -o pipefail -c 'zcat "$1" | groff -man -ww -z' man "$prefix/share/man/man1/skarnavoli.1.gz"
    # A Czech desktop and software centre show the program in Czech.
    local key element
    for key in 'Name[cs]' 'Comment[cs]'; do
        grep -qF "$key=" "$entry" || fail "no $key in the desktop entry"
    done
    for element in name summary p; do
        grep -qF "<$element xml:lang=\"cs\">" "$metainfo" || fail "no Czech <$element> in the metadata"
    done
    # The icon that the entry names, in the theme every desktop falls back to.
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
    for size in 48 256; do
        file -b "$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png" |
            grep -q "^PNG image data, $size x $size," || fail "no $size px icon $icon"
    done
}

# What one run of a program gives in an empty working directory, on the built-in texts: its
# status, standard output and standard error.
outcome() {
    local status=0 run="$work/run"
    mkdir -p "$run"
    (cd "$run" && env -u SKARNAVOLI_CORPUS_DIR "$@" >"$work/stdout" 2>"$work/stderr") || status=$?
    echo "status $status"
    echo "-- standard output"
    cat "$work/stdout"
    echo "-- standard error"
    cat "$work/stderr"
}

# The installed program must answer as the one in the build tree does.
check_same_runs() {
    local reference="$1" installed="$2" arguments
    for arguments in "--graph" "--velmirodan --graph" "--help"; do
        # shellcheck disable=SC2086 # the arguments are split on purpose
        outcome "$reference" $arguments >"$work/reference"
        # shellcheck disable=SC2086
        outcome "$installed" $arguments >"$work/installed"
        diff -u "$work/reference" "$work/installed" ||
            fail "$installed $arguments differs from $reference $arguments"
    done
    outcome "$installed" --graph >"$work/installed"
    grep -q "^B_[0-9]* -> B_[0-9]* W: [0-9]*$" "$work/installed" ||
        fail "$installed --graph prints no neighbours"
}
