#!/usr/bin/env bash
# The list of what a host provides (docs/ARCHITECTURE.md, "What a host provides") against the
# tree: every host's variant of a file (name_posix.cpp, name_windows.cpp) is named there, and
# every file named there exists, so that the list changes with each host file added or removed.
# Argument: the source tree.
set -uo pipefail
cd "$1" || exit 1

section=$(sed -n '/^## What a host provides$/,/^## /p' docs/ARCHITECTURE.md)
[ -n "$section" ] || { echo "docs/ARCHITECTURE.md has no section 'What a host provides'"; exit 1; }
named=$(grep -oE '`[a-z_.-]+/[a-z_./-]+\.(cpp|h)`' <<<"$section" | tr -d '`' | sort -u)

failures=0
while read -r file; do
  grep -qxF "$file" <<<"$named" || {
    echo "$file: a host's file that the list of what a host provides does not name"
    failures=$((failures + 1))
  }
done < <(find app platform tools -name '*_posix.cpp' -o -name '*_windows.cpp' | sort)
while read -r file; do
  [ -e "$file" ] || {
    echo "$file: named in the list of what a host provides, but not in the tree"
    failures=$((failures + 1))
  }
done <<<"$named"

[ "$failures" -eq 0 ] || { echo "$failures file(s) against the list of what a host provides"; exit 1; }
