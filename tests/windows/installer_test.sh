#!/usr/bin/env bash
# The installer as a player uses it, under wine: a silent install, the Start-menu shortcut and
# its target, the game started from that target (title, a game begun, a shot), its game folder
# laid out in %LOCALAPPDATA%\vorkadel, the Hercules fresh start there, and a silent uninstall
# that removes the programs and the shortcut and keeps VORKADEL.HS.
# Arguments: the Windows build, the wine loader.
set -uo pipefail
windows_build=$(realpath "$1") wine=$2
here=$(dirname "$0")
root=$(cd "$here/../.." && pwd)
source "$root/tests/e2e/e2e_lib.sh"

unix_path() { "$wine" winepath.exe -u "$1" 2>/dev/null; }
windows_path() { "$wine" winepath.exe -w "$1" 2>/dev/null; }

setup=$("$root/tools/package-windows" "$windows_build" 2>"$work/package.err" |
  tail -1)
[ -f "$setup" ] || fail "no installer: $(tail -3 "$work/package.err")"

drive_c=$(unix_path 'C:\')
local_data=$(unix_path "$("$wine" cmd.exe /c echo %LOCALAPPDATA% | tr -d '\r')")
[ -d "$drive_c" ] && [ -n "$local_data" ] || fail "no wine prefix to install in"
game_folder=$local_data/vorkadel
start_menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
  "$(unix_path "$("$wine" cmd.exe /c echo %APPDATA% | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs")
# A fresh player: no game folder, no shortcut of an earlier run.
rm -rf "$game_folder"
for menu in "${start_menus[@]}"; do rm -f "$menu/VORKADEL.lnk"; done

"$wine" "$setup" /S || fail "the silent install ended with status $?"
shortcut=""
for menu in "${start_menus[@]}"; do [ -f "$menu/VORKADEL.lnk" ] && shortcut=$menu/VORKADEL.lnk; done
[ -n "$shortcut" ] || fail "no VORKADEL.lnk in the Start menu"
python3 "$here/shortcut_fields.py" "$shortcut" >"$work/shortcut.txt"
target=$(sed -n 's/^target: //p' "$work/shortcut.txt")
icon=$(sed -n 's/^icon: //p' "$work/shortcut.txt")
[[ $target == *'\vorkadel.exe' ]] || fail "the shortcut starts $target"
[ -f "$(unix_path "$target")" ] || fail "the shortcut's target $target is not installed"
[ -f "$(unix_path "$icon")" ] || fail "the shortcut's icon $icon is not installed"
install_folder=$(dirname "$(unix_path "$target")")

# The trace and the sound file named as Windows paths: the game works in its own folder.
start_program "$work" env VORKADEL_TRACE="$(windows_path "$work/trace.jsonl")" \
  SDL_DISKAUDIOFILE="$(windows_path "$work/audio.raw")" SDL_VIDEODRIVER=windows "$wine" "$target"
wait_for_complete_title 30
send_keys 1
wait_for_trace '"key_taken","key":"1"'
wait_for_trace "$STARTING_TONE" 10 2
wait_for_frame_after "$(last_trace_us "$STARTING_TONE")"
send_keys space
wait_for_trace "$SHOT_TONE"
send_keys alt+F4
wait_for_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status after closing the window"
for entry in VORKADEL.EXE KWTHERC.COM SDL2.dll; do
  [ -f "$game_folder/$entry" ] || fail "no $entry in the game folder $game_folder"
done
[ -f "$game_folder/VORKADEL.HS" ] && [ ! -s "$game_folder/VORKADEL.HS" ] ||
  fail "no empty VORKADEL.HS in the game folder"

# Stand-in high scores, which a later start and the uninstaller must leave as they are.
printf 'the high scores\n' >"$game_folder/VORKADEL.HS"

# The Hercules fresh start in this layout: the installed program runs the game folder's
# KWTHERC.COM, and the game folder's copy of VORKADEL.EXE (with its SDL2.dll) starts afresh and
# passes on its status. The driver's marker goes to a folder of the test's own.
mkdir "$work/driver"
rm -f "$work/trace.jsonl"
start_program "$work" env VORKADEL_TRACE="$(windows_path "$work/trace.jsonl")" \
  VORKADEL_DRIVER_FOLDER="$(windows_path "$work/driver")" SDL_VIDEODRIVER=windows \
  "$wine" "$target" --video hercules
for _ in $(seq 1500); do
  grep -q "Hercules" "$work/game.out" && break
  sleep 0.02
done
grep -q "Hercules" "$work/game.out" || fail "the driver did not run: $(cat "$work/game.out")"
wait_for_complete_title 30
send_keys alt+F4
wait_for_game
[ "$game_status" -eq 0 ] || fail "exit status $game_status of the fresh start after closing it"
[ -f "$work/driver/hercules-driver" ] || fail "no driver's marker"
"$wine" "$install_folder/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
# The uninstaller runs on from a copy of itself, which removes the install folder and then the
# game folder's programs: its end is the removal of them all.
game_programs="VORKADEL.EXE KWTHERC.COM SDL2.dll"
uninstalled() {
  [ -d "$install_folder" ] && return 1
  for entry in $game_programs; do
    [ -f "$game_folder/$entry" ] && return 1
  done
  return 0
}
for _ in $(seq 500); do
  uninstalled && break
  sleep 0.05
done
[ -d "$install_folder" ] && fail "the install folder is still there: $(ls "$install_folder")"
[ -f "$shortcut" ] && fail "the shortcut is still there"
[ "$(cat "$game_folder/VORKADEL.HS" 2>/dev/null)" = "the high scores" ] ||
  fail "VORKADEL.HS was not kept"
for entry in $game_programs; do
  [ -f "$game_folder/$entry" ] && fail "the uninstall left $entry in the game folder"
done
echo "PASS: installed, started from the Start menu's target, played, uninstalled, VORKADEL.HS kept"
