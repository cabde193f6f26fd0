# Shared set-up of the desktop measurements: the bench preset's binaries (or those named by
# VORKADEL_BIN and KWTHERC_BIN) under a private X server, with the end-to-end tests' helpers.
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(cd "$bench_dir/../.." && pwd)
VORKADEL_BIN=$(realpath "${VORKADEL_BIN:-$repo_dir/build/bench/app/desktop/vorkadel}")
KWTHERC_BIN=$(realpath "${KWTHERC_BIN:-$repo_dir/build/bench/tools/kwtherc}")
[ -x "$VORKADEL_BIN" ] || { echo "build the benchmarks first (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
source "$repo_dir/tests/e2e/e2e_lib.sh"

# Processor time of the game, in clock ticks, user and system together.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }

# Share of one core the game uses over the seconds given.
cpu_share() {
  local seconds=$1 before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t="$((after - before))" -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %%\n", 100 * t / hz / s }'
}
