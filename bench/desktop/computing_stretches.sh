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
perf record -q -a -m 4096 -e sched:sched_switch \
  --filter 'prev_comm == "VORKADEL.EXE" || next_comm == "VORKADEL.EXE"' -o "$perf_data" &
perf_pid=$!
sleep 1
start_game
wait_for_frame_from $((TITLE_COMPLETE_FB + 1)) 30
sleep 2
# The game's threads, told from other programs of the same name.
threads=$(ls "/proc/$game_pid/task" | tr '\n' ,)
play_whole_game
sleep 8  # pauses, fanfare, the high-score screen
send_keys B E N C H Return
sleep 2
close_game
kill -INT "$perf_pid"
wait "$perf_pid"

perf script -i "$perf_data" -F time,trace >"$work/switches.txt" 2>/dev/null
/usr/bin/python3 - "$work/switches.txt" "$threads" <<'PY'
import collections, re, sys
switch = re.compile(r"^\s*(\d+\.\d+):\s+prev_comm=(.*?) prev_pid=(\d+) prev_prio=\d+ "
                    r"prev_state=(\S+) ==> next_comm=(.*?) next_pid=(\d+)")
since = {}
running = collections.defaultdict(float)
stretches = collections.defaultdict(list)
ours = {int(tid) for tid in sys.argv[2].split(",") if tid}
first = None
for line in open(sys.argv[1]):
    m = switch.match(line)
    if not m:
        continue
    t, prev, state, nxt = float(m[1]), int(m[3]), m[4], int(m[6])
    first = first if first is not None else t
    if prev in since:
        running[prev] += t - since.pop(prev)
        # Preempted (R) the thread still computes; any other state blocks it.
        if not state.startswith("R"):
            stretches[prev].append((running.pop(prev), t))
    since[nxt] = t
# The game thread blocks the most often: every nap and every aim step.
game = max((tid for tid in stretches if tid in ours), key=lambda tid: len(stretches[tid]))
longest = sorted(stretches[game], reverse=True)
print(f"game thread: {len(longest)} stretches, {sum(d for d, _ in longest):.2f} s in all; the longest:")
for seconds, at in longest[:8]:
    print(f"  {1000 * seconds:8.2f} ms, ending {at - first:6.2f} s into the recording")
PY
