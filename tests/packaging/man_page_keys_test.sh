#!/usr/bin/env bash
# The manual page names every key of the README's key table.
# Arguments: the source folder, the generated manual page.
set -uo pipefail
readme=$1/README.md page=$2
keys=$(awk -F'|' '/^\| where \| key \|/ { table = 1; next }
  table && !/^\|/ { exit }
  table { print $3 }' "$readme" | grep -o '`[^`]*`' | tr -d '`' | sort -u)
[ -n "$keys" ] || { echo "FAIL: no key table in $readme"; exit 1; }
missing=$(while read -r key; do grep -qF -- "$key" "$page" || echo "$key"; done <<<"$keys")
[ -z "$missing" ] || { echo "FAIL: the manual page lacks the keys:" $missing; exit 1; }
echo "PASS: the manual page names all" $(wc -l <<<"$keys") "keys of the README"
