#!/usr/bin/env bash
# First starts at once, as a player double-clicking twice or a script starting several: each
# installed start lays out the game folder, %LOCALAPPDATA%\vorkadel, with copies of the
# programs, and none may fail because another is copying at the same moment. Eight starts at
# once, five times over, each ending at once on a bad setting once its folder is laid out.
# Arguments: the game, the driver, the wine loader.
set -uo pipefail
game=$(realpath "$1") driver=$(realpath "$2") wine=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# An install as the installer lays it out: the programs under their own names.
install=$work/install
mkdir "$install"
cp "$game" "$install/vorkadel.exe"
cp "$driver" "$install/kwtherc.exe"
cp "$(dirname "$game")/SDL2.dll" "$install/"
local_data=$("$wine" winepath.exe -u "$("$wine" cmd.exe /c echo %LOCALAPPDATA% | tr -d '\r')" 2>/dev/null)
game_folder=$local_data/vorkadel
[ -n "$local_data" ] || fail "no local application data folder under wine"

for round in 1 2 3 4 5; do
  rm -f "$game_folder/VORKADEL.EXE" "$game_folder/KWTHERC.COM" "$game_folder/SDL2.dll"
  pids=()
  for start in 1 2 3 4 5 6 7 8; do
    "$wine" "$install/vorkadel.exe" --zoom 0 >"$work/start-$start.out" 2>&1 &
    pids+=($!)
  done
  for index in "${!pids[@]}"; do
    wait "${pids[$index]}"
    status=$?
    output=$work/start-$((index + 1)).out
    grep -q "game folder" "$output" && fail "round $round, start $((index + 1)): $(cat "$output")"
    [ "$status" -eq 2 ] || fail "round $round, start $((index + 1)): status $status: $(cat "$output")"
  done
  cmp -s "$install/vorkadel.exe" "$game_folder/VORKADEL.EXE" &&
    cmp -s "$install/kwtherc.exe" "$game_folder/KWTHERC.COM" &&
    cmp -s "$install/SDL2.dll" "$game_folder/SDL2.dll" ||
    fail "round $round: the game folder does not hold the installed programs"
  leftovers=$(find "$game_folder" -maxdepth 1 -name '*.new')
  [ -z "$leftovers" ] || fail "round $round: copies left: $leftovers"
done
echo "PASS: 5 rounds of 8 first starts at once, each laid out the game folder"
