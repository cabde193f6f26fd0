#!/usr/bin/env bash
# vorkadel.com in a command prompt, as a player types `vorkadel`: cmd waits for the game, its
# messages come before cmd's next line, and %ERRORLEVEL% is the game's status.
# Arguments: the companion, the game, the driver, the wine loader.
set -uo pipefail
companion=$(realpath "$1") game=$(realpath "$2") driver=$(realpath "$3") wine=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A game folder of the zip's.
folder=$work/Spellen/VORKADEL
mkdir -p "$folder"
cp "$game" "$folder/VORKADEL.EXE"
cp "$companion" "$folder/VORKADEL.COM"
cp "$driver" "$folder/KWTHERC.COM"
cp "$(dirname "$game")/SDL2.dll" "$folder/"
windows_folder=$("$wine" winepath.exe -w "$folder" 2>/dev/null)

# As typed at the prompt, line by line: a bad setting, a replay that is not there, the version.
printf '%s\r\n' '@echo off' "cd /d \"$windows_folder\"" 'vorkadel --zoom 0' \
  'echo status %ERRORLEVEL%' 'vorkadel --replay gone.vkr' 'echo status %ERRORLEVEL%' \
  'VORKADEL.COM --version' 'echo status %ERRORLEVEL%' >"$work/typed.bat"
(cd "$work" && "$wine" cmd.exe /c typed.bat) >"$work/out.txt" 2>&1
tr -d '\r' <"$work/out.txt" >"$work/lines.txt"
lines=$(cat "$work/lines.txt")
# Each message, then cmd's next line with the game's status.
expect_before_status() {
  local pattern=$1 status=$2 message_line status_line
  message_line=$(grep -n -- "$pattern" "$work/lines.txt" | head -1 | cut -d: -f1)
  [ -n "$message_line" ] || fail "no '$pattern' of the game: $lines"
  status_line=$(sed -n "$((message_line + 1)),\$p" "$work/lines.txt" | grep -n '^status ' |
    head -1 | cut -d: -f1)
  [ -n "$status_line" ] || fail "no status after '$pattern': $lines"
  [ "$(sed -n "$((message_line + status_line))p" "$work/lines.txt")" = "status $status" ] ||
    fail "after '$pattern' cmd took another status than $status: $lines"
}
expect_before_status "zoom" 2
expect_before_status "gone.vkr" 2
expect_before_status "^VORKADEL [0-9]" 0
echo "PASS: vorkadel.com waits for the game, shows its messages before the prompt, takes its status"
