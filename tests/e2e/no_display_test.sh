#!/usr/bin/env bash
# Without a display the program says what to do in one line, ends with status 2 and leaves the
# game folder as it was: when SDL finds no video driver at all, and when it falls back to one
# that shows nothing (as Debian's SDL does without DISPLAY and WAYLAND_DISPLAY), unless the
# player asked for that one. Arguments: the game binary, the driver binary.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"

make_game_folder
# A login has its runtime folder; without one SDL's Wayland probe prints a line of its own.
mkdir -m 700 "$work/runtime"
before=$(ls -la "$work/game")
# The player's environment in a console or ssh login; extra arguments are set in it.
run_without_display() {
  status=0
  (cd "$work/game" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" "$@" \
    VORKADEL_TRACE="$work/game/trace.jsonl" ASAN_OPTIONS=detect_leaks=0 ./VORKADEL.EXE \
    >"$work/out" 2>"$work/err") || status=$?
  [ "$status" -eq 2 ] || fail "exit status $status without a display ($*)"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr ($*), got: $(cat "$work/err")"
  grep -q "xvfb-run" "$work/err" || fail "the message does not say what to do: $(cat "$work/err")"
  [ "$(ls -la "$work/game")" = "$before" ] || fail "the game folder changed ($*)"
  echo "PASS ($*): $(cat "$work/err")"
}
run_without_display SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
run_without_display SDL_VIDEODRIVER=x11
[ ! -e "$work/audio.raw" ] || fail "the sound was opened without a display"
