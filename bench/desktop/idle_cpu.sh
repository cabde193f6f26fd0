#!/usr/bin/env bash
# Processor use while the game waits: the complete title screen, the instructions, and after a
# whole game the name entry and the high-score screen's wait for ESC.
set -uo pipefail
source "$(dirname "$0")/common.sh"
seconds=${SECONDS_EACH:-10}
start_xvfb
make_game_folder
start_game
wait_for_trace '"ev":"frame"'
sleep 3  # the star field is complete
echo "title screen:      $(cpu_share "$seconds")"
send_keys 2
sleep 1
echo "instructions:      $(cpu_share "$seconds")"
send_keys Escape
sleep 1
play_whole_game
sleep 8  # pauses, fanfare, the high-score screen
echo "name entry:        $(cpu_share "$seconds")"
send_keys B E N C H Return
sleep 1
echo "high-score wait:   $(cpu_share "$seconds")"
