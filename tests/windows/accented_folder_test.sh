#!/usr/bin/env bash
# The game under wine in a game folder whose name has an é, started from another folder: it
# plays there (VORKADEL.HS made beside it), writes its trace to a path with an é, and reads its
# command line whole: an unknown setting with an é comes back in its message, in the message's
# printable form, as é's UTF-8 bytes (the code page's narrow command line would give \xe9).
# Arguments: the game, the driver.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2")
source "$(dirname "$0")/../e2e/e2e_lib.sh"
wine=${E2E_LAUNCHER:?the wine loader}
export LC_ALL=C.UTF-8

make_game_folder
folder="$work/Spelé"
mv "$work/game" "$folder"
rm "$folder/VORKADEL.HS"
mkdir "$work/Sporé"

(cd "$work" && "$wine" "$folder/VORKADEL.EXE" --vidéo=cga >"$work/bad.out" 2>"$work/bad.err")
status=$?
[ "$status" -eq 2 ] || fail "status $status for an unknown setting"
# Read in UTF-16, written in UTF-8, the é as itself.
grep -qF -- '--vidéo=cga' "$work/bad.err" || fail "the setting came back as: $(cat "$work/bad.err")"

trace="$("$wine" winepath.exe -w "$work/Sporé/trace.jsonl" 2>/dev/null)"
start_program "$work" env VORKADEL_TRACE="$trace" "$wine" "$folder/VORKADEL.EXE"
# The helpers read the trace at its usual place.
ln -s "$work/Sporé/trace.jsonl" "$work/trace.jsonl"
wait_for_complete_title 30
[ -f "$folder/VORKADEL.HS" ] || fail "no VORKADEL.HS in the game folder $folder"
send_keys alt+F4
wait_for_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after closing the window"
echo "PASS: played in Spelé, traced into Sporé, --vidéo came back whole"
