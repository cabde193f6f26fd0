#!/bin/sh
# vorkadel-script from the outside: a key file in, pictures, text rows and tones out, and the
# exit statuses of a regular end, a timeout and a bad key file.
# Usage: script_end_to_end.sh VORKADEL_SCRIPT
set -u
runner=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR="$work"
unset COMSPEC VORKADEL_DRIVER_STARTED

fail() { echo "FAIL: $*" >&2; exit 1; }

printf '# leave through the menu\n3 9\n' > keys.txt
"$runner" --keys keys.txt --snapshot 2:title.png --text 2:title.txt --tones tones.txt \
  --until 60
status=$?
[ "$status" -eq 0 ] || fail "menu choice 9: status $status, expected 0"
[ -s title.png ] || fail "no snapshot"
grep -q 'MAAK UW KEUZE' title.txt || fail "title.txt lacks the menu prompt"
[ "$(wc -l < title.txt)" -eq 25 ] || fail "title.txt has not 25 rows"

"$runner" --until 1.5
status=$?
[ "$status" -eq 124 ] || fail "--until: status $status, expected 124"

printf '1 A\n2 NOSUCHKEY\n' > bad.txt
message=$("$runner" --keys bad.txt 2>&1)
status=$?
[ "$status" -eq 2 ] || fail "bad key file: status $status, expected 2"
echo "$message" | grep -q 'line 2' || fail "bad key file: no line number in '$message'"

"$runner" --video ega 2>/dev/null
[ $? -eq 2 ] || fail "bad option: status, expected 2"
"$runner" --help | grep -q -- '--snapshot' || fail "--help lacks --snapshot"
echo "vorkadel-script end to end: ok"
