#!/usr/bin/env bash
# A whole game played in the real window with keys typed by the X test extension at uneven
# moments, a pause in the middle of the name, ESC and 9 to end: the replay the game wrote in
# replays/ proves on the virtual machine (status 0) with the total and the high-score table the
# real game stored. Then vorkadel --replay shows it in a fresh folder: the same tones in the
# same order, a SPACE that pauses it (no frame and no tone for a second) and goes on, ESC that
# ends it after the fanfare, and no file written. Takes about 80 s.
# Arguments: the game binary, the driver binary, vorkadel-script.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2") SCRIPT_BIN=$(realpath "$3")
here=$(dirname "$0")
source "$here/e2e_lib.sh"

FANFARE_END='"tone_on","hz":500,"periods":66'
AFTER_FANFARE_US=3300000  # the 3 s pause after it, on the clock's steps

start_game_on_title
play_whole_game
wait_for_trace "$FANFARE_END" 10 3
wait_for_frame_after $(($(last_trace_us "$FANFARE_END") + AFTER_FANFARE_US)) 10
send_keys R
sleep 0.3
send_keys E
sleep 1.7  # the player thinks
send_keys P Return
wait_for_trace '"key_taken","key":"ENTER"'
sleep 0.4
send_keys Escape
wait_for_trace '"key_taken","key":"ESC"'
for _ in $(seq 40); do
  kill -0 "$game_pid" 2>/dev/null || break
  send_keys_while_open 9 2>/dev/null
  sleep 0.5
done
wait_for_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status"

replays=("$work"/game/replays/*.vkr)
[ "${#replays[@]}" -eq 1 ] && [ -s "${replays[0]}" ] || fail "no one replay in replays/: ${replays[*]}"
(cd "$work" && "$SCRIPT_BIN" --replay "${replays[0]}" >"$work/proof.txt" 2>"$work/proof.err")
status=$?
cat "$work/proof.txt"
[ "$status" -eq 0 ] || fail "the replay does not prove (status $status): $(tail -3 "$work/proof.err")"

# The total of the game and the table are those the real game stored.
python3 - "$work/game/VORKADEL.HS" "$work/proof.txt" <<'PY' || fail "the proof's outcome is not the stored file's"
import struct, sys
table = open(sys.argv[1], "rb").read()
proof = open(sys.argv[2], encoding="utf-8").read().splitlines()
game = [l for l in proof if l.startswith("game 1:")]
assert len(game) == 1, proof
points = game[0].split(":")[1].split("total")[0].split()
total = int(game[0].split("total")[1])
assert len(points) == 25 and sum(map(int, points)) == total, game
rows = []
for place in range(6):
    record = table[place * 19:place * 19 + 19]
    # The proof prints a NUL of a name as the screen shows it, blank.
    name = record[:15].decode("cp437").replace("\0", " ")
    score = struct.unpack("<i", record[15:])[0]
    rows.append("%3d. %s%7d" % (place + 1, name, score))
at = next(i for i, l in enumerate(proof) if l.startswith("high scores stored in"))
assert proof[at + 1:at + 7] == rows, (proof[at + 1:at + 7], rows)
assert any(r[5:8] == "REP" and r.endswith("%7d" % total) for r in rows), rows
PY
# Watching, with the played run's trace and tones kept aside.
mv "$work/trace.jsonl" "$work/played.jsonl"
# Each tone's end: the trace names a tone's start only when it lies after the window's last look,
# and a watched tone may be laid out a frame late.
# The played run goes on after the fanfare (the name, a key typed while a screen still came up
# and beeped), the watched one is ended there: the tones up to the fanfare's last are compared.
tones_of() {
  grep -Eo '"tone_off","hz":[0-9]+,"periods":[0-9]+' "$1" |
    awk '{ print } /"hz":500,"periods":66/ && ++fanfare == 3 { exit }'
}
cp "${replays[0]}" "$work/watched.vkr"
rm -rf "$work/game/replays"
: >"$work/game/VORKADEL.HS"
start_game --replay "$work/watched.vkr"
wait_for_trace "$STARTING_TONE" 20 2
send_keys space
wait_for_trace '"ev":"pause"'  # once the sounding tone has ended
sleep 1
# While paused the video memory does not change (a frame may still show a change made before)
# and no tone starts.
paused_moves=$(awk 'function field(name) {
    if (!match($0, "\"" name "\":[0-9]+")) return -1
    return substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3) + 0 }
  /"ev":"pause_end"/ { exit }
  /"ev":"pause"/ { paused = 1; us = field("t_us"); fb = field("fb"); next }
  paused && (/"ev":"frame"/ && field("fb") > fb || /"ev":"tone_on"/ && field("t_us") > us) {
    ++moves; print > "/dev/stderr" }
  END { print moves + 0 }' "$work/trace.jsonl")
send_keys space
[ "$paused_moves" -eq 0 ] || fail "$paused_moves changed frames or tones while paused"
wait_for_trace '"tone_off","hz":500,"periods":66' 60 3
send_keys Escape
wait_for_game
[ "$game_status" -eq 0 ] || fail "watching ended with status $game_status"
tones_of "$work/played.jsonl" >"$work/played_tones.txt"
tones_of "$work/trace.jsonl" >"$work/watched_tones.txt"
cmp -s "$work/played_tones.txt" "$work/watched_tones.txt" ||
  fail "the watched tones are not the played ones: $(diff "$work/played_tones.txt" \
    "$work/watched_tones.txt" | head -8)"
[ ! -s "$work/game/VORKADEL.HS" ] && [ ! -e "$work/game/replays" ] || fail "watching wrote files"

echo "PASS: the desktop's replay proves on the virtual machine, $(grep -o 'total [0-9]\+' "$work/proof.txt" | head -1), and shows again with its tones"
