#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build directory and checks it: its name, the fields of
# its control file, the same files as the install rules give, Debian's package checker
# (lintian) finding nothing that the package's overrides do not explain, and in a throw-away
# root it installs (its dependencies checked against this machine's packages), carries a
# machine-readable copyright file and a changelog whose latest entry is this version, runs
# and is purged without a trace.
#
#   package.sh BUILD_DIR EXPECTED_FILES VERSION MAINTAINER HOMEPAGE
set -euo pipefail
build="$1" expected="$2" version="$3" maintainer="$4" homepage="$5"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"
architecture="$(dpkg --print-architecture)"
deb="$work/package/skarnavoli_$version-1_$architecture.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/package")"

field() {
    dpkg-deb --field "$deb" "$1"
}
check_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is \"$(field "$1")\", not \"$2\""
}
check_field Package skarnavoli
check_field Version "$version-1"
check_field Architecture "$architecture"
check_field Maintainer "$maintainer"
check_field Homepage "$homepage"
check_field Section education
check_field Recommends "fonts-gfs-didot, qt6-translations-l10n"
# The libraries' packages as dpkg-shlibdeps finds them, each with a version.
depends="$(field Depends)"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    [[ ", $depends," =~ ", $library (>= "[^\)]*")," ]] || fail "Depends lacks $library: $depends"
done
dpkg-deb --info "$deb" >/dev/null || fail "dpkg-deb --info cannot read the package"

dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./usr/||' |
    LC_ALL=C sort >"$work/files"
diff -u "$expected" "$work/files" || fail "the package's files differ from $expected"

# Lintian: no error, no warning and no informational tag, unless overridden, and every
# override with the comment that explains it right above it. An override that matches
# nothing is itself an informational tag.
lintian --fail-on error,warning,info --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian:"$'\n'"$(grep -v '^running with root privileges' "$work/lintian.log")"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/skarnavoli >"$work/overrides"
unexplained="$(awk 'NF && !/^#/ && previous !~ /^#/ { print } { previous = $0 }' "$work/overrides")"
[ -z "$unexplained" ] || fail "overrides without a comment above them:"$'\n'"$unexplained"

# A throw-away root whose package database holds only this machine's entries for the direct
# dependencies, so that dpkg checks them for real.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/available"
IFS="," read -ra dependencies <<<"$depends"
for dependency in "${dependencies[@]}"; do
    name="$(echo "$dependency" | awk '{ print $1 }')"
    dpkg-query --status "$name" >>"$root/var/lib/dpkg/status" 2>"$work/query.log" ||
        fail "the package depends on $name, which is not installed here"
    echo >>"$root/var/lib/dpkg/status"
done
dpkg --root="$root" --force-not-root --install "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg --install failed:"$'\n'"$(cat "$work/dpkg.log")"
files_under "$root/usr" >"$work/unpacked"
diff -u "$expected" "$work/unpacked" || fail "dpkg unpacked other files than $expected"
check_installed_metadata "$root/usr"
doc="$root/usr/share/doc/skarnavoli"
head -n 1 "$doc/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in the machine-readable format"
zcat "$doc/changelog.Debian.gz" >"$work/changelog" || fail "changelog.Debian.gz is not gzip data"
latest="$(dpkg-parsechangelog --file "$work/changelog" --show-field Version)"
[ "$latest" = "$version-1" ] || fail "the changelog's latest entry is $latest, not $version-1"
check_same_runs "$build/skarnavoli" "$root/usr/bin/skarnavoli"

dpkg --root="$root" --force-not-root --purge skarnavoli >"$work/dpkg.log" 2>&1 ||
    fail "dpkg --purge failed:"$'\n'"$(cat "$work/dpkg.log")"
left="$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')"
[ -z "$left" ] || fail "purging left behind:"$'\n'"$left"
echo "$(basename "$deb"): the expected fields and files; installs, runs and purges cleanly"
