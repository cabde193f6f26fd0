#!/usr/bin/env bash
# The installer as a player uses it, under wine: a silent install, the Start-menu shortcuts and
# their targets, the Apps entry's values and the replays' association; the game started from
# the shortcut's target (title, a game begun, a shot), and while it runs an uninstall and an
# upgrade that fail with a status and change nothing; its game folder laid out in
# %LOCALAPPDATA%\vorkadel, the Hercules fresh start there; an upgrade; an install for the
# player alone refused while the one for all users is there; the Apps entry's quiet uninstall,
# which removes the programs, the shortcuts and the entries and keeps VORKADEL.HS; then the
# same for the player alone.
# Arguments: the Windows build, the wine loader.
set -uo pipefail
windows_build=$(realpath "$1") wine=$2
here=$(dirname "$0")
root=$(cd "$here/../.." && pwd)
source "$root/tests/e2e/e2e_lib.sh"

unix_path() { "$wine" winepath.exe -u "$1" 2>/dev/null; }
# A value of a registry key, as reg.exe prints it ("NAME  REG_SZ  VALUE").
registry_value() {
  "$wine" reg.exe query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
default_value() {
  "$wine" reg.exe query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *([^)]*) *REG_[A-Z_]* *//p'
}
machine_entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vorkadel'
player_entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vorkadel'
# What an install folder holds, with each file's bytes, to tell a change.
folder_state() { (cd "$1" 2>/dev/null && find . -type f -exec md5sum {} + | sort) }
# A step that must fail with a status and leave the install folder as it was.
expect_refused() {
  local what=$1
  shift
  "$@" && fail "$what ended with status 0"
  [ "$(folder_state "$install_folder")" = "$installed_state" ] || fail "$what changed the install folder"
}
# The Apps entry's quiet uninstall, as winget or a script runs it: in place, so that it waits.
quiet_uninstall() {
  local command
  command=$(registry_value "$1" QuietUninstallString)
  [[ $command == *'_?='* ]] || fail "the quiet uninstall does not wait: $command"
  local program=${command#\"}
  program=${program%%\"*}
  local arguments=${command#\"$program\" }
  # shellcheck disable=SC2086
  "$wine" "$program" $arguments
}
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
# A fresh player: no install, game folder or shortcut of an earlier run.
for entry in "$machine_entry" "$player_entry"; do
  [ -n "$(registry_value "$entry" QuietUninstallString)" ] && quiet_uninstall "$entry"
  "$wine" reg.exe delete "$entry" /f >/dev/null 2>&1
done
rm -rf "$game_folder"
for menu in "${start_menus[@]}"; do rm -f "$menu/VORKADEL.lnk" "$menu/VORKADEL game folder.lnk"; done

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

# The game folder's shortcut names each player's own folder.
folder_link=$(dirname "$shortcut")/"VORKADEL game folder.lnk"
[ -f "$folder_link" ] || fail "no shortcut to the game folder"
python3 "$here/shortcut_fields.py" "$folder_link" >"$work/folder_link.txt"
grep -qi 'vorkadel$' "$work/folder_link.txt" || fail "the game folder's shortcut: $(cat "$work/folder_link.txt")"
[ -d "$game_folder" ] || fail "the installer made no game folder for the player"

# The Apps entry, complete, and the replays' association.
for name in DisplayName DisplayVersion Publisher URLInfoAbout HelpLink InstallLocation; do
  [ -n "$(registry_value "$machine_entry" "$name")" ] || fail "no $name in the Apps entry"
done
[ "$(registry_value "$machine_entry" Publisher)" = "The VORKADEL developers" ] ||
  fail "the Apps entry's publisher is $(registry_value "$machine_entry" Publisher)"
size=$(registry_value "$machine_entry" EstimatedSize)
installed_kb=$(du -sk "$install_folder" | cut -f1)
(( size > 0 && size * 10 > installed_kb * 8 && size * 10 < installed_kb * 12 )) ||
  fail "the Apps entry's EstimatedSize is $size KB for $installed_kb KB installed"
[[ $(registry_value "$machine_entry" DisplayIcon) == *'\vorkadel.exe,0' ]] ||
  fail "the Apps entry's icon is $(registry_value "$machine_entry" DisplayIcon)"
[ "$(default_value 'HKLM\Software\Classes\.vkr')" = vorkadel.replay ] ||
  fail "no .vkr association"
open_command=$(default_value 'HKLM\Software\Classes\vorkadel.replay\shell\open\command')
[[ $open_command == *'\vorkadel.exe" --replay "%1"' ]] || fail "a replay opens with $open_command"
installed_state=$(folder_state "$install_folder")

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

# While the game runs, neither an uninstall nor an upgrade changes anything, and both say so.
expect_refused "the uninstall while the game runs" quiet_uninstall "$machine_entry"
[ -f "$shortcut" ] && [ -n "$(registry_value "$machine_entry" DisplayName)" ] ||
  fail "the uninstall while the game runs removed the shortcut or the Apps entry"
expect_refused "the upgrade while the game runs" "$wine" "$setup" /S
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

# The game started from its game folder's copy holds no installed file, only its mutex, which
# the upgrade finds: it changes nothing.
rm -f "$work/trace.jsonl"
start_program "$work" env VORKADEL_TRACE="$(windows_path "$work/trace.jsonl")" \
  SDL_VIDEODRIVER=windows "$wine" "$game_folder/VORKADEL.EXE"
wait_for_complete_title 30
expect_refused "the upgrade while the game folder's copy runs" "$wine" "$setup" /S
send_keys alt+F4
wait_for_game

# Another program holding an installed file (cmd reading README.txt until it is told to let it
# go): the upgrade changes nothing either.
printf '%s\r\n' '@echo off' "call :hold < \"$(windows_path "$install_folder/README.txt")\"" \
  'exit /b' ':hold' 'echo held>"%~dp0held.txt"' ':wait' \
  'if exist "%~dp0release.txt" exit /b' 'ping -n 2 127.0.0.1 >nul' 'goto wait' >"$work/hold.bat"
"$wine" cmd.exe /c "$(windows_path "$work/hold.bat")" &
holder=$!
for _ in $(seq 600); do
  [ -f "$work/held.txt" ] && break
  sleep 0.05
done
[ -f "$work/held.txt" ] || fail "cmd did not hold README.txt"
(expect_refused "the upgrade while README.txt is held open" "$wine" "$setup" /S)
refused=$?
: >"$work/release.txt"
wait "$holder"
[ "$refused" -eq 0 ] || exit 1

# An upgrade with the game closed: every file in place, nothing of the swap left.
touch -d '2000-01-01' "$install_folder/SDL2.dll"
"$wine" "$setup" /S || fail "the upgrade ended with status $?"
[ "$(folder_state "$install_folder")" = "$installed_state" ] ||
  fail "the upgrade left another install folder: $(ls -a "$install_folder")"
[ "$(stat -c %Y "$install_folder/SDL2.dll")" != "$(date -d 2000-01-01 +%s)" ] ||
  fail "the upgrade did not replace SDL2.dll"

# One install mode at a time: for the player alone beside the one for all users, nothing.
"$wine" "$setup" /S /CurrentUser
status=$?
[ "$status" -ne 0 ] || fail "an install for the player beside the one for all users: status 0"
[ -z "$(registry_value "$player_entry" DisplayName)" ] ||
  fail "an Apps entry for the player beside the one for all users"

game_programs="VORKADEL.EXE KWTHERC.COM SDL2.dll"
# The quiet uninstall of the Apps entry ends when it has removed everything.
check_uninstalled() {
  local entry=$1 menu=$2 classes=$3
  # The uninstaller itself and its folder go once it has ended.
  for _ in $(seq 200); do
    [ -d "$install_folder" ] || break
    sleep 0.05
  done
  [ -d "$install_folder" ] && fail "the install folder is still there: $(ls -a "$install_folder")"
  [ -f "$menu/VORKADEL.lnk" ] && fail "the shortcut is still there"
  [ -f "$menu/VORKADEL game folder.lnk" ] && fail "the game folder's shortcut is still there"
  [ -n "$(registry_value "$entry" DisplayName)" ] && fail "the Apps entry is still there"
  [ -n "$(default_value "$classes\.vkr")" ] && fail "the .vkr association is still there"
  [ "$(cat "$game_folder/VORKADEL.HS" 2>/dev/null)" = "the high scores" ] ||
    fail "VORKADEL.HS was not kept"
  for program in $game_programs; do
    [ -f "$game_folder/$program" ] && fail "the uninstall left $program in the game folder"
  done
}
quiet_uninstall "$machine_entry" || fail "the quiet uninstall ended with status $?"
check_uninstalled "$machine_entry" "$(dirname "$shortcut")" 'HKLM\Software\Classes'

# For the player alone: the Apps entry and the association are the player's own.
"$wine" "$setup" /S /CurrentUser || fail "the install for the player alone ended with status $?"
install_folder=$(unix_path "$(registry_value "$player_entry" InstallLocation)")
[ -f "$install_folder/vorkadel.exe" ] || fail "nothing installed for the player alone"
[ -n "$(registry_value "$machine_entry" DisplayName)" ] && fail "an Apps entry for all users"
[ "$(default_value 'HKCU\Software\Classes\.vkr')" = vorkadel.replay ] ||
  fail "no .vkr association for the player"
player_menu=${start_menus[1]}
[ -f "$player_menu/VORKADEL.lnk" ] || fail "no shortcut in the player's Start menu"
quiet_uninstall "$player_entry" || fail "the player's quiet uninstall ended with status $?"
check_uninstalled "$player_entry" "$player_menu" 'HKCU\Software\Classes'
echo "PASS: installed for all users and for the player, Apps entries, refused while the game ran," \
  "upgraded, uninstalled, VORKADEL.HS kept"
