#!/usr/bin/env bash
# The play command: installs what is missing, builds the game, lays out the game folder and
# starts the game there. Arguments go to the game (--help lists them). An existing high-score
# file is never replaced.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")" && pwd)"
cd "$source_dir"

tools/install-deps
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release --target vorkadel kwtherc -j "$jobs"

game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/vorkadel"
mkdir -p "$game_dir"
# A copy beside the old file, then a rename: a game still running keeps its own file.
place() {
  cp "$1" "$game_dir/.$2.new"
  chmod 755 "$game_dir/.$2.new"
  mv -f "$game_dir/.$2.new" "$game_dir/$2"
}
place build/release/platform/sdl/main/vorkadel VORKADEL.EXE
place build/release/tools/kwtherc KWTHERC.COM
[ -e "$game_dir/VORKADEL.HS" ] || : >"$game_dir/VORKADEL.HS"

cd "$game_dir"
exec ./VORKADEL.EXE "$@"
