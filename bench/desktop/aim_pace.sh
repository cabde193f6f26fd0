#!/usr/bin/env bash
# The aim dot's pace and the processor's rest, in both modes, on a quiet machine and with
# every core busy (one busy process per core, started and ended here). The window is
# 1920x1080 on an X server without a GPU. From the trace: each aim step against the one the
# formula intends, the key-to-screen delay of the shots; from /proc: the game's share of one
# core on each screen, the aim loop split into the game thread (the wait) and the window
# thread (presenting), the rest being the renderer's and the audio's helpers.
set -uo pipefail
here=$(dirname "$0")
seconds=${SECONDS_EACH:-8}

if [ "${1:-}" != one ]; then
  busy=()
  stop_load() { [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null; busy=(); }
  trap stop_load EXIT
  echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  for load in quiet loaded; do
    if [ "$load" = loaded ]; then
      for _ in $(seq "$(nproc)"); do
        bash -c 'while :; do :; done' &
        busy+=($!)
      done
    fi
    for mode in cga hercules; do
      echo "== $mode, $load (load average $(cut -d' ' -f1 /proc/loadavg))"
      bash "$0" one "$mode"
    done
    stop_load
  done
  exit 0
fi

mode=$2
export XVFB_SCREEN=1920x1080x24
source "$here/common.sh"

# Ticks of each thread: the window thread is the process's first, the game thread the busiest
# of the others that carry the program's own name.
thread_ticks() {
  local comm task
  comm=$(cat "/proc/$game_pid/comm")
  for task in /proc/"$game_pid"/task/*; do
    echo "$(basename "$task") $(cat "$task/comm" 2>/dev/null | tr ' ' _) \
$(awk '{print $14 + $15}' "$task/stat" 2>/dev/null || echo 0)"
  done | awk -v main="$game_pid" -v comm="$comm" '{print ($1 == main ? "window" : ($2 == comm ? "own" : "helper")), $1, $3}'
}

# Share of one core of the whole game and of its parts; the window thread's seconds are kept in
# $work/<label>.window for the cost of a presented frame.
screen_cpu() {
  local label=$1 before after
  before=$(thread_ticks)
  sleep "$seconds"
  after=$(thread_ticks)
  printf '%s\n%s\n' "$before" "$after" | awk -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
    -v label="$label" -v n="$(echo "$before" | wc -l)" -v keep="$work/${label// /_}.window" '
    NR <= n { start[$2] = $3; next }
    { d = $3 - start[$2]; total += d
      if ($1 == "window") window += d; else if ($1 == "helper") helper += d; else if (d > game) game = d }
    END { f = 100 / hz / s
          printf "%-16s %6.2f %% of a core (game thread %.2f, window thread %.2f, helpers %.2f)\n",
            label ":", total * f, game * f, window * f, helper * f
          print window / hz > keep }'
}

video=$mode
start_game_on_title --video "$video"
window=$(xdotool search --name '^VORKADEL$' | head -1)
xdotool windowsize "$window" 1920 1080
xdotool windowmove "$window" 0 0
sleep 3  # the star field is complete
screen_cpu "title screen"
send_keys 2
sleep 1
screen_cpu "instructions"
send_keys Escape
sleep 1
send_keys 1
sleep 4  # the cross animation, the first shot's dot
aim_from_us=$(($(date +%s%N) / 1000))
screen_cpu "aim loop"
aim_to_us=$(($(date +%s%N) / 1000))
send_keys Escape
sleep 2
play_whole_game
sleep 8  # pauses, fanfare, the high-score screen
screen_cpu "name entry"
send_keys B E N C H Return
sleep 1
screen_cpu "high-score wait"
kill -TERM "$game_pid"
wait_for_game

python3 - "$work/trace.jsonl" "$mode" "$aim_from_us" "$aim_to_us" "$work/aim_loop.window" <<'PY'
import json, statistics, sys
events = [json.loads(l) for l in open(sys.argv[1])]
start = next(e for e in events if e["ev"] == "start")
# The window of the measured aim loop on the trace's clock.
t_from = int(sys.argv[3]) - start["unix_us"] + start["t_us"]
t_to = int(sys.argv[4]) - start["unix_us"] + start["t_us"]
intended = 14.545 if sys.argv[2] == "cga" else 12.648
steps = [e["t_us"] for e in events if e["ev"] == "aim_step" and t_from <= e["t_us"] <= t_to]
if len(steps) > 10:
    source = "aim_step lines"
    lengths = [(b - a) / 1000 for a, b in zip(steps, steps[1:])]
else:
    # A build without aim_step lines: each step changes the picture twice, so the steps between
    # two frames are half the change count's growth.
    source = "frames (no aim_step lines): mean step per frame interval"
    frames = [e for e in events if e["ev"] == "frame" and t_from <= e["t_us"] <= t_to]
    lengths = [(b["t_us"] - a["t_us"]) / 1000 / ((b["fb"] - a["fb"]) / 2)
               for a, b in zip(frames, frames[1:]) if b["fb"] > a["fb"]]
lengths.sort()
median = statistics.median(lengths)
p95 = lengths[int(0.95 * (len(lengths) - 1))]
print(f"aim step ({source}, {len(lengths)}): median {median:.3f} ms ({100 * (median / intended - 1):+.1f} %), "
      f"95th percentile {p95:.3f} ms ({100 * (p95 / intended - 1):+.1f} %), intended {intended} ms")
frames = [e for e in events if e["ev"] == "frame"]
ins = [e for e in events if e["ev"] == "key_in" and e["key"] == "SPACE"]
taken = [e for e in events if e["ev"] == "key_taken" and e["key"] == "SPACE"]
delays = []
for key_in, took in zip(ins, taken):
    shown = next((f for f in frames if f["t_us"] > took["t_us"] and f["fb"] > took["fb"]), None)
    if shown:
        delays.append((shown["t_us"] - key_in["t_us"]) / 1000)
aim_frames = [e for e in events if e["ev"] == "frame" and t_from <= e["t_us"] <= t_to]
window_s = float(open(sys.argv[5]).read())
print(f"window thread per presented frame in the aim loop: {1000 * window_s / len(aim_frames):.3f} ms "
      f"({len(aim_frames)} frames)")
print(f"key to screen while the dot runs: median {statistics.median(delays):.2f} ms over {len(delays)} shots")
PY
