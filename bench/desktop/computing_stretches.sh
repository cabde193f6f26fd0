#!/usr/bin/env bash
# The game thread's stretches of computation without blocking, over a whole game from the
# title to the high-score table: the longest ones, each with the moment it ended since the
# game's start. A realtime thread that computes for longer than RealtimeKit allows
# (RLIMIT_RTTIME) is killed; the game thread gives its priority up before each stretch that
# could come near that. From the kernel's scheduler events (perf, as root); a stretch a
# preemption cut in two counts whole, as the limit counts it.
set -uo pipefail
here=$(dirname "$0")
source "$here/common.sh"

start_xvfb
make_game_folder
perf_data="$work/switches.data"
# Every switch to and from a thread of the game, on every processor.
perf record -q -a -e sched:sched_switch \
  --filter 'prev_comm == "VORKADEL.EXE" || next_comm == "VORKADEL.EXE"' -o "$perf_data" &
perf_pid=$!
sleep 1
started_s=$(awk '{print $1}' /proc/uptime)
start_game
wait_for_frame_from $((TITLE_COMPLETE_FB + 1)) 30
sleep 2
play_whole_game
sleep 8  # pauses, fanfare, the high-score screen
send_keys B E N C H Return
sleep 2
send_keys 9
wait_for_game
kill -INT "$perf_pid"
wait "$perf_pid"

perf script -i "$perf_data" -F time,trace 2>/dev/null |
  /usr/bin/python3 - "$started_s" <<'PY'
import collections, re, sys
switch = re.compile(r"^\s*(\d+\.\d+):\s+prev_comm=(.*?) prev_pid=(\d+) prev_prio=\d+ "
                    r"prev_state=(\S+) ==> next_comm=(.*?) next_pid=(\d+)")
since = {}
running = collections.defaultdict(float)
stretches = collections.defaultdict(list)
comm = {}
first = None
for line in sys.stdin:
    m = switch.match(line)
    if not m:
        continue
    t, prev, state, nxt = float(m[1]), int(m[3]), m[4], int(m[6])
    first = first if first is not None else t
    comm[prev], comm[nxt] = m[2], m[5]
    if prev in since:
        running[prev] += t - since.pop(prev)
        # Preempted (R) the thread still computes; any other state blocks it.
        if not state.startswith("R"):
            stretches[prev].append((running.pop(prev), t))
    since[nxt] = t
game = max((tid for tid in stretches if comm[tid] == "VORKADEL.EXE"),
           key=lambda tid: sum(d for d, _ in stretches[tid]))
longest = sorted(stretches[game], reverse=True)
print(f"game thread: {len(longest)} stretches, {sum(d for d, _ in longest):.2f} s in all; the longest:")
for seconds, at in longest[:8]:
    print(f"  {1000 * seconds:8.2f} ms, ending {at - first:6.2f} s into the recording")
PY
