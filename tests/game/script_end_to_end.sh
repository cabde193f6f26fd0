#!/bin/sh
# vorkadel-script from the outside: a key file in, pictures, text rows and tones out, and the
# exit statuses of a regular end, a timeout and a bad key file.
# Usage: script_end_to_end.sh VORKADEL_SCRIPT KWTHERC [KWTHERC_PROGRAM]
# KWTHERC runs the driver from here; KWTHERC_PROGRAM (KWTHERC unless given) is the program the
# runner itself runs, which under wine is the Windows program, not the script that starts it.
set -u
runner=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
driver=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
driver_program=$(cd "$(dirname "${3:-$2}")" && pwd)/$(basename "${3:-$2}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR="$work"
unset COMSPEC

fail() { echo "FAIL: $*" >&2; exit 1; }

printf '# a wrong key, then leave through the menu\n2.5 x\n3 9\n' > keys.txt
"$runner" --keys keys.txt --snapshot 2:title.png --text 2:title.txt --tones tones.txt \
  --until 60
status=$?
[ "$status" -eq 0 ] || fail "menu choice 9: status $status, expected 0"
[ -s title.png ] || fail "no snapshot"
grep -q 'MAAK UW KEUZE' title.txt || fail "title.txt lacks the menu prompt"
[ "$(wc -l < title.txt)" -eq 25 ] || fail "title.txt has not 25 rows"
grep -q -E '^2\.[0-9]{9} 200 66$' tones.txt || fail "tones.txt lacks the beep of the wrong key"
grep -q -v -E '^[0-9]+\.[0-9]{9} [0-9]+ [0-9]+$' tones.txt && fail "tones.txt: a line not 'SECONDS HZ PERIODS'"

# Hercules without the driver: KWTHERC.COM runs, the fresh start finds the Hercules mode. The
# player's own marker is neither read nor written: even with it there, the run starts without
# the driver, and every run is the same. The player's marker is a file in a folder named for
# it, on every host (Windows would otherwise keep it in the registry of every test's wine).
cp "$driver_program" KWTHERC.COM
printf 'MZ' > VORKADEL.EXE
export VORKADEL_DRIVER_FOLDER=player-driver
"$driver" > /dev/null || fail "kwtherc: status $?"
marker="$work/player-driver/hercules-driver"
[ -f "$marker" ] || fail "the driver left no marker"
touch -d '2001-01-01 00:00' "$marker"
for run in 1 2; do
  "$runner" --video hercules --keys keys.txt --snapshot 2:hercules-$run.png --tones tones-$run.txt \
    --until 60 > driver-$run.out
  status=$?
  [ "$status" -eq 0 ] || fail "hercules run $run: status $status, expected 0"
  grep -q KWTHERC driver-$run.out || fail "the driver did not run in run $run"
done
cmp -s hercules-1.png hercules-2.png && cmp -s tones-1.txt tones-2.txt || fail "two runs differ"
[ "$(ls "$work/player-driver")" = hercules-driver ] || fail "the runs left files beside the marker"
[ "$(stat -c %Y "$marker")" = "$(date -d '2001-01-01 00:00' +%s)" ] || fail "a run wrote the marker"
cp hercules-1.png hercules.png
# The PNG header holds the width and height: 720 x 348.
[ "$(od -An -tx1 -j16 -N8 hercules.png | tr -d ' ')" = "000002d00000015c" ] ||
  fail "hercules.png is not 720 x 348"

# The driver stand-in itself fails with a message when the marker can't be written.
VORKADEL_DRIVER_FOLDER=no/such/folder "$driver" 2> driver.err
status=$?
[ "$status" -ne 0 ] || fail "kwtherc without a runtime folder: status 0"
[ -s driver.err ] || fail "kwtherc without a runtime folder: no message"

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
# Without a word (a double-click): the usage and the end, not a game played unseen.
message=$(timeout 60 "$runner" 2>&1 </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "no arguments: status $status, expected 2"
echo "$message" | grep -q -- '--replay FILE' || fail "no arguments: no usage in '$message'"
echo "vorkadel-script end to end: ok"
