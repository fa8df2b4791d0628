#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# REUSE-IgnoreStart (the lines below quote the header; they do not state this file's licence)
# Gives every source file of the tree the two lines that state its copyright and licence:
#   // SPDX-FileCopyrightText: 2026 The Skarnavoli developers
#   // SPDX-License-Identifier: GPL-3.0-or-later
# with "#" instead of "//" in shell, Python and CMake files and in the tools' settings. The
# lines go at the very top, or below a "#!" line. A file that already names its licence in its
# first lines is left as it is, so the script can run again after every merge.
#
#   tools/spdx-headers.sh          add the lines where they are missing, naming each file changed
#   tools/spdx-headers.sh --check  change nothing; name the files without them and fail if any
#
# The files it looks at are git's (tracked, or new and not ignored). Files that cannot carry a
# comment (texts, pictures, test data, translations) are covered by .reuse/dep5 instead.
# REUSE-IgnoreEnd
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

check=false
case "${1:-}" in
--check) check=true ;;
"") ;;
*)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

# REUSE-IgnoreStart
copyright="SPDX-FileCopyrightText: 2026 The Skarnavoli developers"
licence="SPDX-License-Identifier: GPL-3.0-or-later"
# REUSE-IgnoreEnd

# The comment that opens a line in a file, or nothing for a file that takes no header.
comment_of() {
    case "$1" in
    # Texts, documentation and test data, whatever their names end in (.reuse/dep5).
    tests/data/* | tests/fuzz/seeds/* | data/* | docs/* | translations/*.ts | LICENSES/*) ;;
    *.cpp | *.h) echo "//" ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.supp) echo "#" ;;
    .gitignore | .gitattributes | .clang-format) echo "#" ;;
    *)
        # Scripts without an extension, e.g. .ci/run.
        head -c 2 "$1" | grep -q '^#!' && echo "#"
        ;;
    esac
}

missing=()
while IFS= read -r -d '' file; do
    if [ ! -f "$file" ] || [ -L "$file" ]; then
        continue
    fi
    comment="$(comment_of "$file")" || true
    [ -n "$comment" ] || continue
    head -n 5 "$file" | grep -q "SPDX-License-Identifier:" && continue
    missing+=("$file")
    $check && continue
    header="$comment $copyright"$'\n'"$comment $licence"$'\n'
    temporary="$(mktemp)"
    if head -c 2 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; printf '%s' "$header"; tail -n +2 "$file"; } >"$temporary"
    else
        { printf '%s' "$header"; cat "$file"; } >"$temporary"
    fi
    # Keeps the file's mode (scripts stay executable).
    cat "$temporary" >"$file"
    rm -f "$temporary"
    echo "$file"
done < <(git ls-files -z --cached --others --exclude-standard | sort -zu)

if $check && [ ${#missing[@]} -gt 0 ]; then
    echo "Without an SPDX header (tools/spdx-headers.sh adds it):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
