#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up's package step as a person sees it on the terminal, with apt-get and dpkg-query
# replaced by stand-ins: one line while installing and apt-get's chatter in the log, nothing
# when all is there, and the log's end when apt-get fails.
#
#   setup_output.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Stand-ins: packages whose names begin with "absent-" are not installed; apt-get talks on both
# streams and fails when told to.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
case "$3" in absent-*) exit 1 ;; esac
printf 'install ok installed'
STANDIN
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/sh
echo "apt-get $* (standard output)"
echo "apt-get $* (standard error)" >&2
[ "$1" != install ] || [ -z "$APT_FAILS" ] || exit 100
STANDIN
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

# Runs the package step with the given extra packages from $work; leaves its status, its two
# streams and the log in $work.
install_packages() {
    rm -f "$work/setup.log"
    local status=0
    (cd "$work" && PATH="$work/bin:$PATH" SKARNAVOLI_SETUP_LOG="$work/setup.log" bash -c \
        'source "$0/tools/setup.sh" && skarnavoli_install_packages "$@"' "$source_dir" "$@" \
        >"$work/stdout" 2>"$work/stderr") || status=$?
    echo "$status" >"$work/status"
}
expect() {
    local stream="$1" expected="$2"
    [ "$(cat "$work/$stream")" = "$expected" ] ||
        fail "$stream is"$'\n'"$(cat "$work/$stream")"$'\n'"instead of"$'\n'"$expected"
}

install_packages
expect status 0
expect stderr ""
[ ! -e "$work/setup.log" ] || fail "nothing was missing, yet there is a log"

install_packages absent-one absent-two
expect status 0
expect stdout ""
expect stderr "Installing the missing Debian packages (2); apt-get's output goes to setup.log"
grep -q "^apt-get install .*absent-one absent-two (standard error)$" "$work/setup.log" ||
    fail "apt-get's output is not in the log:"$'\n'"$(cat "$work/setup.log")"

APT_FAILS=1 install_packages absent-one
expect status 1
expect stdout ""
grep -q "^apt-get install .*absent-one (standard error)$" "$work/stderr" ||
    fail "a failure does not show the log's end"
tail -n 1 "$work/stderr" | grep -q "^Installing failed; the whole log is $work/setup.log$" ||
    fail "a failure does not name the log"
echo "set-up output: quiet, one line, the log's end on failure"
