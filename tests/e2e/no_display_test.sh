#!/usr/bin/env bash
# Without a display the program says what to do in one line, ends with status 2 and leaves the
# game folder as it was. Arguments: the game binary, the driver binary.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2")
source "$(dirname "$0")/e2e_lib.sh"

make_game_folder
before=$(ls -la "$work/game")
status=0
(cd "$work/game" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
  VORKADEL_TRACE="$work/game/trace.jsonl" ASAN_OPTIONS=detect_leaks=0 ./VORKADEL.EXE \
  >"$work/out" 2>"$work/err") || status=$?
[ "$status" -eq 2 ] || fail "exit status $status without a display"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$work/err")"
grep -q "xvfb-run" "$work/err" || fail "the message does not say what to do: $(cat "$work/err")"
[ "$(ls -la "$work/game")" = "$before" ] || fail "the game folder changed"
echo "PASS: $(cat "$work/err")"
