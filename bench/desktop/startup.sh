#!/usr/bin/env bash
# Launch to the first frame of the complete title screen (speed calibration included), over
# several starts: each line one start, then the median.
set -uo pipefail
source "$(dirname "$0")/common.sh"
runs=${RUNS:-7}
start_xvfb
make_game_folder
results=()
for _ in $(seq "$runs"); do
  rm -f "$work/trace.jsonl"
  launch_us=$(($(date +%s%N) / 1000))
  start_game
  wait_for_complete_title
  ms=$(python3 - "$work/trace.jsonl" "$launch_us" "$TITLE_COMPLETE_FB" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
start = next(e for e in events if e["ev"] == "start")
frame = next(e for e in events if e["ev"] == "frame" and e["fb"] >= int(sys.argv[3]))
print(f"{(start['unix_us'] - int(sys.argv[2]) + frame['t_us'] - start['t_us']) / 1000:.1f}")
PY
)
  echo "start: $ms ms"
  results+=("$ms")
  kill -TERM "$game_pid"
  wait_for_game
done
printf '%s\n' "${results[@]}" | sort -n | awk '{a[NR]=$1} END {print "median launch to title:", a[int((NR+1)/2)], "ms"}'
