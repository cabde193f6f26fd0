#!/bin/sh
# Two games of the scripted runner in one folder, finishing at the same moment (three times) and
# one after the other: both players' entries are stored, ranked.
# Usage: two_games_one_folder_test.sh VORKADEL_SCRIPT
set -u
runner=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"
unset COMSPEC

fail() { echo "FAIL: $*" >&2; exit 1; }

# A whole game (every run is the same: 39 points), the name typed, ESC, and the menu's 9.
keys() {
  echo "3 1"
  for shot in $(seq 0 24); do echo "$((6 + 2 * shot)) SPACE"; done
  printf '75 %s\n75.3 %s\n75.6 ENTER\n80 ESC\n82 9\n' "$1" "$2"
}
keys A B > "$work/ab.txt"
keys C D > "$work/cd.txt"

# The table left: "NAME SCORE" per entry, best first.
entries() {
  python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
for k in range(6):
    record = data[19 * k:19 * k + 19]
    print(record[:15].decode("cp437").strip(" \0") or "-", struct.unpack("<i", record[15:])[0])
' "$1"
}

check() {
  table=$(entries VORKADEL.HS)
  echo "$table" | grep -qx 'AB 39' || fail "$1: AB is not stored: $(echo $table)"
  echo "$table" | grep -qx 'CD 39' || fail "$1: CD is not stored: $(echo $table)"
  echo "$table" | awk '{ print $2 }' | sort -rn -c 2>/dev/null || fail "$1: not ranked: $(echo $table)"
}

play() { "$runner" --keys "$1" --until 120 > /dev/null || fail "a run ended with status $?"; }

start_table() {
  python3 -c '
import struct
open("VORKADEL.HS", "wb").write(b"".join(
    name.ljust(15).encode() + struct.pack("<i", score)
    for name, score in [("P1", 50), ("P2", 40), ("P3", 30), ("P4", 3), ("P5", 2), ("P6", 1)]))'
}

for round in 1 2 3; do
  mkdir "$work/$round" && cd "$work/$round" || exit 1
  start_table
  play "$work/ab.txt" & first=$!
  play "$work/cd.txt" & second=$!
  wait $first || exit 1
  wait $second || exit 1
  check "at once, round $round"
done

mkdir "$work/after" && cd "$work/after" || exit 1
start_table
play "$work/ab.txt"
play "$work/cd.txt"
check "one after the other"
echo "two games in one folder: ok"
