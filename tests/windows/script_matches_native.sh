#!/usr/bin/env bash
# vorkadel-script.exe under wine against the native runner on the same key files: the same
# pictures, text rows, tones, exit status and VORKADEL.HS, byte for byte, for the title and its
# menu, a game played to its end, and Hercules with the driver's fresh start; and the proof of
# a replay whose name is outside the code page.
# Usage: script_matches_native.sh WINDOWS_RUNNER WINDOWS_KWTHERC NATIVE_RUNNER NATIVE_KWTHERC
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A key file: a wrong key, the menu's first choice, a shot every 0.7 s, a name, and the menu's
# way out.
{
  echo "2.5 x"
  echo "3 1"
  awk 'BEGIN { for (i = 0; i < 60; i++) printf "%.1f SPACE\n", 4 + i * 0.7 }'
  echo "50 A"
  echo "50.5 B"
  echo "51 ENTER"
  for t in 55 57 59; do echo "$t ESC"; echo "$t.5 9"; done
} > "$work/keys.txt"

# Runs one side in its own folder: RUNNER KWTHERC SIDE ARGUMENTS...
run_side() {
  local runner=$1 driver=$2 side=$3
  shift 3
  mkdir -p "$work/$side" && cd "$work/$side" || exit 1
  cp "$driver" KWTHERC.COM
  printf 'MZ' > VORKADEL.EXE
  : > VORKADEL.HS
  "$runner" --keys ../keys.txt --snapshot 2:title.png --text 2:title.txt --snapshot 20:game.png \
    --text 45:late.txt --snapshot 53:scores.png --tones tones.txt --until 70 "$@" \
    > out.txt 2> err.txt
  echo $? > status.txt
  cd "$work" || exit 1
}

compare_sides() {
  local name=$1 file
  for file in status.txt title.png title.txt game.png late.txt scores.png tones.txt VORKADEL.HS; do
    [ -e "$work/native/$file" ] || fail "$name: the native runner wrote no $file"
    cmp -s "$work/native/$file" "$work/windows/$file" || fail "$name: $file differs"
  done
}

for video in cga hercules; do
  rm -rf "$work/native" "$work/windows"
  XDG_RUNTIME_DIR="$work" run_side "$3" "$4" native --video "$video"
  run_side "$1" "$2" windows --video "$video"
  compare_sides "$video"
  [ "$video" = cga ] || grep -q KWTHERC "$work/windows/out.txt" || fail "hercules: the driver did not run"
done
# A desktop game's replay named outside the code page: the same proof, read by its wide name.
# The seed of the fuzzer holds its records; the header is this version's.
seed="$(dirname "$0")/../../fuzz/corpus/replay/desktop_game"
version=$("$3" --version | cut -d' ' -f2)
replay="$work/łódź.vkr"
{
  printf 'VORKREPL\001'
  printf "\\$(printf %03o "${#version}")"
  printf '%s\000' "$version"
  tail -c +2 "$seed"
} > "$replay"
for side in native windows; do
  runner=$3
  [ "$side" = windows ] && runner=$1
  (cd "$work" && "$runner" --replay łódź.vkr > "proof-$side.txt" 2>&1; echo $? > "proof-$side.status")
done
[ "$(cat "$work/proof-native.status")" = 0 ] || fail "the native runner does not prove the replay"
# The Windows runner's lines end in CR LF.
tr -d '\r' < "$work/proof-windows.txt" | cmp -s "$work/proof-native.txt" - ||
  fail "the proof of łódź.vkr differs: $(cat "$work/proof-windows.txt")"
cmp -s "$work/proof-native.status" "$work/proof-windows.status" ||
  fail "the proof of łódź.vkr ends with another status"
echo "vorkadel-script.exe matches the native runner"
