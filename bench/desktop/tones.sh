#!/usr/bin/env bash
# Every tone of a whole game as rendered by SDL's disk audio driver, against the timeline in
# the trace: lengths of each stretch of sound against n + floor(n/2) periods summed, and each
# tone's frequency against 1193180 / divisor.
set -uo pipefail
source "$(dirname "$0")/common.sh"
start_game_on_title
send_keys x  # the rejected-key beep
sleep 0.5
play_whole_game
sleep 3  # the fanfare, and the recording catching up with it
kill -TERM "$game_pid"
wait_for_game
python3 "$repo_dir/tests/e2e/audio_tones.py" "$work/audio.raw" >"$work/tones.txt"
python3 - "$work/trace.jsonl" "$work/tones.txt" <<'PY'
import json, sys
period_ms = 2048 * 1000 / 1193182
events = [json.loads(l) for l in open(sys.argv[1])]
ons = [e for e in events if e["ev"] == "tone_on" and e["hz"] > 0]
offs = {id(e): e for e in events}
# The timeline's stretches of sound: tones that follow each other without a gap.
stretches, last_end = [], None
for e in events:
    if e["ev"] == "tone_on" and e["hz"] > 0:
        if last_end is None or e["t_us"] > last_end:
            stretches.append([])
        stretches[-1].append(e)
    if e["ev"] == "tone_off" and e["hz"] > 0:
        last_end = e["t_us"]
lines = [l.split() for l in open(sys.argv[2])]
groups = [float(l[2]) for l in lines if l[0] == "group"]
tones = [(float(l[2]), int(l[3])) for l in lines if l[0] == "tone"]
print(f"stretches in the trace: {len(stretches)}, in the recording: {len(groups)}")
worst_len = 0
for stretch, measured in zip(stretches, groups):
    expected = sum(e["periods"] for e in stretch) * period_ms
    worst_len = max(worst_len, abs(measured - expected))
print(f"largest length error of a stretch: {worst_len:.3f} ms")
heard = lambda hz: 1193180 / (1193180 // hz)
wanted = [heard(e["hz"]) for s in stretches for e in s]
worst_hz = 0
matched = 0
for hz, halves in tones:
    nearest = min(wanted, key=lambda w: abs(w - hz))
    if halves >= 10:
        worst_hz = max(worst_hz, abs(hz - nearest) / nearest)
        matched += 1
print(f"tones measured: {matched}; largest frequency error: {100 * worst_hz:.3f} %")
PY
