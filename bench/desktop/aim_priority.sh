#!/usr/bin/env bash
# The aim dot's step with every core busy, unchanged and with the game thread's priority: the
# step's median, 95th and 99th percentiles against the one the formula intends, the scheduling
# the game thread ran under, and the game's share of a core while the dot runs. The load is one
# busy process per core, either each in a session of its own or all in one other session (the
# kernel's automatic groups weigh sessions, not processes). The game and the load run as an
# ordinary user (nobody, when this runs as root), asking a RealtimeKit on a private system bus
# (private_rtkit.sh), whose stand-in policy authority grants realtime and a high priority, only
# a high priority, or nothing.
#   bench/desktop/aim_priority.sh            every load and every case, SECONDS_EACH (20) each
#   BEFORE_BIN=... bench/desktop/aim_priority.sh   also the build named there, unchanged
set -uo pipefail
here=$(dirname "$0")
seconds=${SECONDS_EACH:-20}

if [ "${1:-}" != one ]; then
  echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
  for load in quiet sessions session; do
    cases="unchanged refused high realtime"
    [ "$load" = quiet ] && cases="unchanged realtime"
    [ -n "${BEFORE_BIN:-}" ] && cases="before $cases"
    for case in $cases; do
      printf '%-8s %-10s ' "$load" "$case"
      bash "$0" one "$load" "$case"
    done
  done
  exit 0
fi

load=$2 case=$3
[ "$case" = before ] && export VORKADEL_BIN=$BEFORE_BIN
source "$here/common.sh"
source "$here/private_rtkit.sh"
busy=()
stop_load() { [ ${#busy[@]} -gt 0 ] && kill -- "${busy[@]/#/-}" 2>/dev/null; busy=(); }
trap 'stop_load; stop_private_rtkit; cleanup' EXIT

user=$(game_user)
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --
  env HOME="$work/home")
# A busy process per core, each the leader of a new session, or one session holding them all.
busy_loop='while :; do :; done'
case $load in
  sessions)
    for _ in $(seq "$(nproc)"); do
      setsid "${as_user[@]}" bash -c "$busy_loop" &
      busy+=($!)
    done ;;
  session)
    setsid "${as_user[@]}" bash -c "for _ in \$(seq $(nproc)); do bash -c '$busy_loop' & done; wait" &
    busy+=($!) ;;
esac
sleep 1

priority=auto
case $case in
  before | unchanged) priority=normal ;;
  refused) start_private_rtkit "" ;;
  high) start_private_rtkit "high" ;;
  realtime) start_private_rtkit "realtime high" ;;
esac
[ "$case" = before ] && priority=""

start_xvfb
make_game_folder
mkdir -p "$work/home"
: >"$work/trace.jsonl"
: >"$work/audio.raw"
[ "$(id -u)" -eq 0 ] && chmod 755 "$work" && chown -R "$user" "$work/game" "$work/home" "$work/trace.jsonl" "$work/audio.raw"
E2E_LAUNCHER="${as_user[*]}"
start_game ${priority:+--priority "$priority"}
wait_for_frame_from $((TITLE_COMPLETE_FB + 1)) 60
send_keys 1
wait_for_trace '"ev":"aim_step"' 30
sleep 2
# The game thread: the one that blocks the most often (every nap, every aim step).
game_tid=$(for task in /proc/"$game_pid"/task/*; do
  echo "$(basename "$task") $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")"
done | sort -k2 -n | tail -1 | cut -d' ' -f1)
scheduling=$(ps -L -o tid=,cls=,ni=,rtprio= -p "$game_pid" | awk -v t="$game_tid" '$1 == t {print $2 " nice " $3 " rtprio " $4}')
ticks() { awk '{print $14 + $15}' "$1"; }
from_us=$(($(date +%s%N) / 1000))
process_before=$(ticks "/proc/$game_pid/stat") thread_before=$(ticks "/proc/$game_pid/task/$game_tid/stat")
sleep "$seconds"
process_after=$(ticks "/proc/$game_pid/stat") thread_after=$(ticks "/proc/$game_pid/task/$game_tid/stat")
to_us=$(($(date +%s%N) / 1000))
kill -TERM "$game_pid"
wait_for_game
stop_load

/usr/bin/python3 - "$work/trace.jsonl" "$from_us" "$to_us" "$scheduling" \
  "$((process_after - process_before))" "$((thread_after - thread_before))" "$seconds" \
  "$(getconf CLK_TCK)" "$game_status" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
start = next(e for e in events if e["ev"] == "start")
t_from = int(sys.argv[2]) - start["unix_us"] + start["t_us"]
t_to = int(sys.argv[3]) - start["unix_us"] + start["t_us"]
intended = 14.545
steps = [e["t_us"] for e in events if e["ev"] == "aim_step" and t_from <= e["t_us"] <= t_to]
lengths = sorted((b - a) / 1000 for a, b in zip(steps, steps[1:]))
def pct(p):
    value = lengths[min(len(lengths) - 1, int(p * len(lengths)))]
    return f"{100 * (value / intended - 1):+6.2f} %"
granted = [e["granted"] for e in events if e["ev"] == "priority"] or ["not asked"]
seconds, hz = float(sys.argv[7]), float(sys.argv[8])
print(f"steps {len(lengths):5d}  p50 {pct(0.5)}  p95 {pct(0.95)}  p99 {pct(0.99)}  "
      f"max {lengths[-1]:6.2f} ms | granted {granted[0]:9s} ({sys.argv[4]}) | "
      f"game {100 * int(sys.argv[5]) / hz / seconds:5.2f} % of a core, its thread "
      f"{100 * int(sys.argv[6]) / hz / seconds:5.2f} % | exit {sys.argv[9]}")
PY
