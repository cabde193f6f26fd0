#!/usr/bin/env bash
# The aim dot's steps in the trace: once the first shot's dot runs, aim_step lines come about a
# step apart, the host's answer to the game thread's one ask for priority comes before them (in
# one line, whatever it granted; with --priority normal it is never asked), and the game ends
# with status 0 at SIGTERM, without a sanitizer's report. Loose bounds only: the step's length
# is measured in bench/desktop/aim_pace.sh; that the step's poll never naps is a unit test of
# the real machine.
# Arguments: the game binary, the driver binary, and "normal" for the game's --priority.
set -uo pipefail
VORKADEL_BIN=$(realpath "$1") KWTHERC_BIN=$(realpath "$2")
priority=${3:-auto}
source "$(dirname "$0")/e2e_lib.sh"

start_game_on_title --priority "$priority"
send_keys 1
wait_for_trace '"ev":"aim_step"' 10
wait_for_trace '"ev":"aim_step"' 20 100
close_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status at the window's close"
expect_no_sanitizer_report
python3 - "$work/trace.jsonl" "$priority" <<'PY' || fail "aim steps not about a step apart, or not one answer on priority before them"
import json, statistics, sys
events = [json.loads(l) for l in open(sys.argv[1])]
steps = [e["t_us"] for e in events if e["ev"] == "aim_step"]
answers = [e for e in events if e["ev"] == "priority"]
print(f"priority: {[a['granted'] for a in answers]}")
if sys.argv[2] == "normal":
    if answers:
        sys.exit(1)
elif len(answers) != 1 or answers[0]["t_us"] > steps[0]:
    sys.exit(1)
gaps_ms = [(b - a) / 1000 for a, b in zip(steps, steps[1:])]
median = statistics.median(gaps_ms)
print(f"{len(steps)} aim steps, median {median:.2f} ms apart")
sys.exit(0 if len(steps) >= 10 and 2 <= median <= 100 else 1)
PY
echo "PASS: aim steps in the trace"
