#!/usr/bin/env bash
# A replay dropped on VORKADEL.EXE, as Explorer starts it: the replay's path, relative to the
# folder the player was in, as the one word of the command line. The game watches it (SPACE
# pauses) in its own game folder, writes nothing, and ends with status 0.
# Arguments: the game, the driver.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2")
source "$(dirname "$0")/../e2e/e2e_lib.sh"

make_game_folder
# A short run to watch: the title for a few seconds, then the menu's 9.
start_game
wait_for_complete_title 30
sleep 3
send_keys 9
wait_for_game
[ "$game_status" -eq 0 ] || fail "the recorded run ended with status $game_status"
replays=("$work"/game/replays/*.vkr)
[ "${#replays[@]}" -eq 1 ] || fail "no one replay in replays/: ${replays[*]}"
mkdir "$work/downloads"
mv "${replays[0]}" "$work/downloads/run.vkr"
rm -f "$work/trace.jsonl"

start_program "$work/downloads" ${E2E_LAUNCHER:-} "$work/game/VORKADEL.EXE" run.vkr
wait_for_complete_title 30
send_keys space
wait_for_trace '"ev":"pause"'
send_keys space
wait_for_game
[ "$game_status" -eq 0 ] || fail "watching the dropped replay ended with status $game_status"
[ -z "$(ls -A "$work/game/replays" 2>/dev/null)" ] || fail "watching recorded a replay"
echo "PASS: a replay dropped on VORKADEL.EXE is watched"
