#!/usr/bin/env bash
# Launch to the first frame of the complete title screen (speed calibration included), and the
# title's star field growing (the frame that shows the first star to the one that shows the
# last), over several starts: each line one start, then the medians.
set -uo pipefail
source "$(dirname "$0")/common.sh"
runs=${RUNS:-7}
start_xvfb
make_game_folder
results=()
growths=()
for _ in $(seq "$runs"); do
  rm -f "$work/trace.jsonl"
  launch_us=$(($(date +%s%N) / 1000))
  start_game
  wait_for_complete_title
  sleep 3  # the star field is complete
  read -r ms growth < <(python3 - "$work/trace.jsonl" "$launch_us" "$TITLE_COMPLETE_FB" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
start = next(e for e in events if e["ev"] == "start")
frames = [e for e in events if e["ev"] == "frame"]
title = next(f for f in frames if f["fb"] >= int(sys.argv[3]))
first_star = next(f for f in frames if f["fb"] > int(sys.argv[3]))
last_star = next(f for f in frames if f["fb"] == frames[-1]["fb"])
print(f"{(start['unix_us'] - int(sys.argv[2]) + title['t_us'] - start['t_us']) / 1000:.1f}",
      f"{(last_star['t_us'] - first_star['t_us']) / 1000:.0f}")
PY
)
  echo "start: $ms ms, star field $growth ms"
  results+=("$ms")
  growths+=("$growth")
  kill -TERM "$game_pid"
  wait_for_game
done
printf '%s\n' "${results[@]}" | sort -n | awk '{a[NR]=$1} END {print "median launch to title:", a[int((NR+1)/2)], "ms"}'
printf '%s\n' "${growths[@]}" | sort -n | awk '{a[NR]=$1} END {print "median star field growth:", a[int((NR+1)/2)], "ms"}'
