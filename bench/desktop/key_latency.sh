#!/usr/bin/env bash
# Key to screen while the aim dot runs: from a space arriving in the window to the first frame
# presented that shows the framebuffer as it was after the game took the key; split into the
# wait for the game's poll and the way from the poll to the screen.
set -uo pipefail
source "$(dirname "$0")/common.sh"
start_game_on_title
play_whole_game
kill -TERM "$game_pid"
wait_for_game
cp "$work/trace.jsonl" "${KEEP_TRACE:-/dev/null}"
python3 - "$work/trace.jsonl" <<'PY'
import json, statistics, sys
events = [json.loads(l) for l in open(sys.argv[1])]
frames = [e for e in events if e["ev"] == "frame"]
ins = [e for e in events if e["ev"] == "key_in" and e["key"] == "SPACE"]
taken = [e for e in events if e["ev"] == "key_taken" and e["key"] == "SPACE"]
delays, polls, shows = [], [], []
for key_in, took in zip(ins, taken):
    shown = next((f for f in frames if f["t_us"] > took["t_us"] and f["fb"] > took["fb"]), None)
    if shown:
        delays.append((shown["t_us"] - key_in["t_us"]) / 1000)
        polls.append((took["t_us"] - key_in["t_us"]) / 1000)
        shows.append((shown["t_us"] - took["t_us"]) / 1000)
intervals = [(b["t_us"] - a["t_us"]) / 1000 for a, b in zip(frames, frames[1:])]
print(f"keys measured: {len(delays)}")
print(f"key to screen: median {statistics.median(delays):.2f} ms, "
      f"min {min(delays):.2f}, max {max(delays):.2f}")
print(f"  of which window to the game's poll (one per aim step): median {statistics.median(polls):.2f} ms")
print(f"  and the game's poll to the screen: median {statistics.median(shows):.2f} ms")
print(f"frame interval while drawing: median {statistics.median(intervals):.2f} ms")
PY
