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

# The audio renders some buffers behind the game, and the disk driver writes at the pace of a
# sound card: the end is asked for once the recording holds the fanfare, its five tones in
# order, each whole. A computer too busy to wake the game thread within the audio's lag may
# leave a gap between two of them (the tones' timing is the speaker's unit test).
fanfare_recorded() {
  python3 "$here/audio_tones.py" "$work/audio.raw" 10 >"$work/tones.txt"
  python3 - "$work/tones.txt" <<'PY'
import sys
tones = [l.split() for l in open(sys.argv[1]) if l.startswith("tone ")]
period_s = 2048 / 1193182
heard = {hz: 1193180 / (1193180 // hz) for hz in (500, 300)}
fanfare = [500, 300, 500, 300, 500]
for i in range(len(tones) - len(fanfare) + 1):
    found = tones[i:i + len(fanfare)]
    if all(abs(float(t[2]) - heard[hz]) < heard[hz] * 0.005 and
           abs(int(t[3]) - 2 * heard[hz] * 66 * period_s) <= 3 for t, hz in zip(found, fanfare)):
        print("fanfare", [t[1:] for t in found])
        sys.exit(0)
sys.exit(1)
PY
}
recorded=""
for _ in $(seq 60); do
  fanfare_recorded >/dev/null && recorded=yes && break
  sleep 0.25
done
if [ -z "$recorded" ]; then
  python3 "$here/audio_tones.py" "$work/audio.raw" >"$work/tones.txt"
  fail "fanfare not in the recording: $(tail -8 "$work/tones.txt")"
fi

close_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after closing the window"
expect_no_sanitizer_report
echo "PASS: 25 shots, fanfare in trace and audio, status 0 on close"
