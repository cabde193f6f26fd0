#!/usr/bin/env bash
# The real binary in a real window: the title screen appears, typed keys reach the game, a
# Ctrl+F5 screenshot of the instructions equals the virtual machine's picture of them, and
# menu choice 9 ends the program with status 0. With "hercules" as the fourth argument the
# machine has a Hercules card: the game runs the driver, starts afresh with the same settings
# and shows the instructions at 720 x 348. With a fifth argument the game speaks that language
# (nl by default), and so does the virtual machine it is compared with.
# Arguments: the game binary, the driver binary, the scripted runner, the adapter, the language.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2") SCRIPT_BIN=$(realpath "$3")
adapter=${4:-cga}
language=${5:-nl}
source "$(dirname "$0")/e2e_lib.sh"
# The driver's marker lives in the runtime folder: a private one, so that no driver is
# resident before the test.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_game_on_title --video "$adapter" --monitor green --language "$language"
# With Hercules the first start runs the driver before any title and starts afresh, a new
# process that opens the trace anew: keys typed before its title is complete would go to the
# first start's window, or be thrown away.
if [ "$adapter" = hercules ]; then
  for _ in $(seq 1000); do
    grep -q "Hercules" "$work/game.out" && break
    sleep 0.02
  done
  wait_for_complete_title 30
  sleep 0.3
fi
send_keys 2
wait_for_trace '"ev":"key_taken","key":"2"'
# The instructions are complete when the window has shown their changes after the key's.
INSTRUCTIONS_CHANGES=19
wait_for_frame_from $(($(last_trace_fb '"key_taken","key":"2"') + INSTRUCTIONS_CHANGES))
send_keys ctrl+F5
for _ in $(seq 100); do
  [ -f "$work/game/screenshots/vorkadel-001.png" ] && break
  sleep 0.05
done
[ -f "$work/game/screenshots/vorkadel-001.png" ] || fail "no screenshot after Ctrl+F5"
[ "$(trace_count '"key_in","key":"F5"')" -eq 0 ] || fail "Ctrl+F5 reached the game"

mkdir -p "$work/virtual" && : >"$work/virtual/VORKADEL.HS"
# The scripted runner's driver is its own: it runs KWTHERC.COM as the real game did.
cp "$KWTHERC_BIN" "$work/virtual/KWTHERC.COM" && printf 'MZ' >"$work/virtual/VORKADEL.EXE"
printf '1.0 2\n' >"$work/virtual/keys.txt"
(cd "$work/virtual" && "$SCRIPT_BIN" --video "$adapter" --language "$language" --keys keys.txt --snapshot 2.0:instructions.png --until 2.5 \
  >/dev/null 2>&1)
[ -f "$work/virtual/instructions.png" ] || fail "the scripted runner wrote no snapshot"
real=$(png_pixels "$work/game/screenshots/vorkadel-001.png")
virtual=$(png_pixels "$work/virtual/instructions.png")
[ "$real" = "$virtual" ] || fail "screenshot ($real) differs from the snapshot ($virtual)"

if [ "$adapter" = hercules ]; then
  grep -q "Hercules" "$work/game.out" || fail "the driver did not run: $(cat "$work/game.out")"
  [ "$(png_pixels "$work/game/screenshots/vorkadel-001.png" | cut -d' ' -f1-2)" = "720 348" ] ||
    fail "the fresh start did not find the Hercules mode"
fi
send_keys Escape
wait_for_trace '"ev":"key_taken","key":"ESC"'
send_keys 9
wait_for_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after menu choice 9"
for key in 2 ESC 9; do
  [ "$(trace_count "\"key_in\",\"key\":\"$key\"")" -eq 1 ] || fail "key $key not traced once"
done
echo "PASS ($adapter): title, keys, screenshot equal to the snapshot, status 0"
