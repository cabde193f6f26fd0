#!/usr/bin/env bash
# The arrows of docs/ARCHITECTURE.md, checked on every #include of the program's own code:
# app -> shooting, screens, scores -> game -> platform, and a backend below the emulated PC
# that nothing above platform/ names. Each folder may include only the folders of its rule;
# a folder without a rule fails, so a new room is given its arrows when it is made. Tests,
# benchmarks and fuzzers may include anything. Argument: the source tree.
set -uo pipefail
cd "$1" || exit 1

pc="platform platform/core platform/font platform/video platform/files platform/programs"
declare -A may_include=(
  [platform/core]="platform/core"
  [platform/host]="platform/core platform/host"
  [platform/font]="platform/font"
  [platform/font/compiler]="platform/font"
  [platform/video]="platform/core platform/font platform/host platform/video"
  [platform/files]="platform/core platform/files"
  [platform/programs]="platform/core platform/files platform/programs"
  [platform/settings]="platform/core platform/host platform/settings"
  [platform]="$pc"
  [platform/replay]="$pc platform/host platform/replay"
  [platform/headless]="$pc platform/host platform/headless"
  [platform/sdl]="$pc platform/host platform/settings platform/sdl"
  [platform/desktop]="$pc platform/host platform/settings platform/replay platform/sdl platform/desktop"
  [platform/web]="$pc platform/host platform/settings platform/replay platform/web"
  [platform/windows]="platform/windows"
  [game]="$pc game"
  [shooting]="$pc game shooting"
  [screens]="$pc game screens"
  [scores]="$pc game scores"
  [app]="$pc platform/replay game shooting screens scores app"
  [app/desktop]="app platform/desktop app/desktop/windows"
  [app/desktop/windows]="platform/windows app/desktop/windows"
  [app/web]="app screens scores platform/web"
  [tools/kwtherc]="platform/core platform/host"
  [tools/packaging]="$pc game shooting tools/packaging"
  [tools/vorkadel-script]="$pc platform/host platform/headless platform/replay
    app/desktop/windows game scores app tools/vorkadel-script"
)
# System headers that belong to a room or two; Windows' own only to Windows' helpers, the
# Windows main's start-up and a host's Windows variant (below). The icon drawer of the
# packaging writes its colour PNGs itself.
declare -A only_in=([SDL]="platform/sdl" [png]="platform/host tools/packaging"
  [emscripten]="platform/web" [windows]="platform/windows app/desktop/windows")

allowed() {
  local wanted=$1 folder
  for folder in $2; do [ "$folder" = "$wanted" ] && return 0; done
  return 1
}

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

check_file() {
  local file=$1 rule folders included header library
  rule=$(dirname "$file")
  [ -n "${may_include[$rule]+set}" ] || { fail "$file: no include rule for $rule"; return; }
  folders=${may_include[$rule]}
  # A host's variant (name_windows.cpp beside name_posix.cpp) may use its host's helpers and
  # headers too, whatever its room.
  [[ $file == *_windows.* ]] && folders+=" platform/windows"
  while read -r included; do
    # A name without a folder is a header the build generates (the program's version).
    [[ $included == */* ]] || continue
    allowed "$(dirname "$included")" "$folders" ||
      fail "$file includes $included: $rule may include only $folders"
  done < <(sed -nE 's/^ *# *include *"([^"]+)".*/\1/p' "$file")
  while read -r header; do
    for library in "${!only_in[@]}"; do
      [[ $header == "$library"* ]] || continue
      allowed "$rule" "${only_in[$library]}" && continue
      [[ $library == windows && $file == *_windows.* ]] && continue
      fail "$file includes <$header>: only ${only_in[$library]} may"
    done
  done < <(sed -nE 's/^ *# *include *<([^>]+)>.*/\1/p' "$file")
}

while read -r file; do
  check_file "${file#./}"
done < <(find app game shooting screens scores platform tools -name '*.h' -o -name '*.cpp')

[ "$failures" -eq 0 ] || { echo "$failures file(s) or include(s) against the arrows"; exit 1; }
