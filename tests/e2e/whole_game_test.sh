#!/usr/bin/env bash
# A whole game of 25 shots typed with xdotool: the fanfare (500, 300, 500, 300, 500 Hz, 66
# periods each) is in the trace and in SDL's disk audio recording, and a SIGTERM on the
# high-score screen, which SDL turns into the same quit event as a closed window, ends the
# program with status 0. Takes about 30 s.
# Arguments: the game binary, the driver binary.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2")
here=$(dirname "$0")
source "$here/e2e_lib.sh"

start_game_on_title
play_whole_game
# The fanfare's last tone is its third of 500 Hz.
wait_for_trace '"tone_on","hz":500,"periods":66' 10 3
fanfare=$(grep -Eo '"tone_on","hz":[0-9]+,"periods":66' "$work/trace.jsonl" | tail -5 |
  grep -Eo 'hz":[0-9]+' | tr -d 'hz":' | tr '\n' ' ')
[ "$fanfare" = "500 300 500 300 500 " ] || fail "fanfare in the trace: $fanfare"
# The high-score screen, drawn after the fanfare's 3 s pause: by then the recording holds the
# fanfare whole, however late the audio thread runs.
frames=$(trace_count '"ev":"frame"')
wait_for_trace '"ev":"frame"' 10 $((frames + 1))

# Wine does not make a window's close of a SIGTERM: there the window is closed as Windows'
# players close it.
if [ -n "${E2E_LAUNCHER:-}" ]; then
  send_keys alt+F4
else
  kill -TERM "$game_pid"
fi
wait_for_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after closing the window"

python3 "$here/audio_tones.py" "$work/audio.raw" >"$work/tones.txt"
python3 - "$work/tones.txt" <<'PY' || fail "fanfare not in the recording: $(tail -8 "$work/tones.txt")"
import sys
lines = [l.split() for l in open(sys.argv[1])]
period_ms = 2048 * 1000 / 1193182
heard = {500: 1193180 / (1193180 // 500), 300: 1193180 / (1193180 // 300)}
for i, line in enumerate(lines):
    if line[0] != "group" or abs(float(line[2]) - 5 * 66 * period_ms) > 1.0:
        continue
    tones = [l for l in lines[i + 1:i + 6] if l[0] == "tone"]
    hz = [float(t[2]) for t in tones]
    if len(hz) == 5 and all(abs(h - heard[w]) < heard[w] * 0.005
                            for h, w in zip(hz, [500, 300, 500, 300, 500])):
        print("fanfare", line[2], "ms", hz)
        sys.exit(0)
sys.exit(1)
PY
echo "PASS: 25 shots, fanfare in trace and audio, status 0 on close"
