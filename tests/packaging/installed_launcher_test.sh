#!/usr/bin/env bash
# An install into a DESTDIR, run from there: exactly the listed files, a valid desktop entry and
# AppStream data, every program's version. Then the installed launcher under a private X
# server with a fresh HOME: the game folder appears with its three files, the title screen
# shows, 9 ends with status 0; a second start, on the Hercules card, keeps a changed
# VORKADEL.HS and takes the settings file, naming its bad line on stderr once (not again after
# the fresh start); the window has its icon. Where no link can be made, copies.
# Arguments: the build folder, the project's version.
set -uo pipefail
build=$(realpath "$1") version=$2
here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"
source "$here/packaging_lib.sh"

install_build "$build" /opt/vorkadel
prefix=$(realpath "$root/opt/vorkadel")
programs=$prefix/libexec/vorkadel
check_file_list "$root" /opt/vorkadel
desktop-file-validate "$prefix/share/applications/nl.vorkadel.vorkadel.desktop" ||
  fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/nl.vorkadel.vorkadel.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || fail "AppStream data: $(cat "$work/appstream.log")"
check_versions "$prefix/bin" "$programs" "$version"

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
folder=$HOME/.local/share/vorkadel

# One start of the launcher up to the complete title screen; extra arguments go to the game.
start_launcher_on_title() {
  rm -f "$work/trace.jsonl"
  start_program "$work" "$prefix/bin/vorkadel" "$@"
  wait_for_complete_title
  # The title screen throws away keys typed before it is complete.
  sleep 1
}
end_with_nine() {
  send_keys 9
  wait_for_game
  [ "$game_status" -eq 0 ] || fail "exit status $game_status after menu choice 9"
}

# Where no link can be made the launcher copies the programs; the next start links them again.
# Without a display the game ends at once, after the launcher has laid out the folder.
mkdir -p "$work/no-links"
printf '#!/bin/sh\nexit 1\n' >"$work/no-links/ln" && chmod +x "$work/no-links/ln"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 PATH="$work/no-links:$PATH" \
  ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/vorkadel" \
  >/dev/null 2>&1
[ ! -L "$folder/VORKADEL.EXE" ] && cmp -s "$folder/VORKADEL.EXE" "$programs/vorkadel" &&
  [ -x "$folder/VORKADEL.EXE" ] || fail "no executable copy where links fail: $(ls -l "$folder")"
cmp -s "$folder/KWTHERC.COM" "$programs/kwtherc" || fail "no copy of the driver"

start_xvfb
start_launcher_on_title
check_game_folder "$folder" "$programs"
[ ! -s "$folder/VORKADEL.HS" ] || fail "the new high-score file is not empty"
end_with_nine

printf 'the table a player has' >"$folder/VORKADEL.HS"
mkdir -p "$HOME/.config/vorkadel"
printf '# the smallest window\nzoom = 1\nvolume = loud\nvideo = hercules\n' \
  >"$HOME/.config/vorkadel/vorkadel.conf"
start_launcher_on_title
window=$(xdotool search --sync --name '^VORKADEL$' | head -1)
geometry=$(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$')
[ "$geometry" = 720x540 ] || fail "window $geometry, the settings file asked for zoom 1, Hercules"
xprop -id "$window" _NET_WM_ICON >"$work/icon.txt"
grep -q 'Icon (48 x 48)' "$work/icon.txt" ||
  fail "the window has no icon of its own: $(head -1 "$work/icon.txt")"
[ "$(grep -c "vorkadel.conf:3: bad value 'loud' for 'volume'" "$work/game.err")" -eq 1 ] ||
  fail "not one warning for the bad line: $(cat "$work/game.err")"
end_with_nine
[ "$(cat "$folder/VORKADEL.HS")" = "the table a player has" ] ||
  fail "the second start changed VORKADEL.HS"
check_game_folder "$folder" "$programs"
echo "PASS: installed files, their checks and versions; the launcher's folder, title, status 0," \
  "kept scores, settings file once on the Hercules path, the window's icon"
