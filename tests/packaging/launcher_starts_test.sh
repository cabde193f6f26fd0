#!/usr/bin/env bash
# The installed launcher's ways into the game folder: many first starts at once, and as many
# after an upgrade, all lay out the folder and reach the game; an unwritable place gives one
# line naming the game folder and the reason; without HOME the password database names the
# home; the help names the command the player typed. No display: the game ends at once.
# Arguments: the build folder.
set -uo pipefail
build=$(realpath "$1")
here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"
source "$here/packaging_lib.sh"

install_build "$build" /opt/vorkadel
launcher=$root/opt/vorkadel/bin/vorkadel
programs=$(realpath "$root/opt/vorkadel/libexec/vorkadel")
mkdir -m 700 "$work/runtime"
PARALLEL_STARTS=${PARALLEL_STARTS:-60}

# The launcher as from a console login: no display, the game's one line and status 2.
export XDG_RUNTIME_DIR=$work/runtime ASAN_OPTIONS=detect_leaks=0
launch() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME "$@"
}

# So many starts at once; each that does not end with the game's no-display line is counted.
parallel_starts() {
  local home=$1 start
  rm -rf "$work/starts" && mkdir "$work/starts"
  for start in $(seq "$PARALLEL_STARTS"); do
    (launch HOME="$home" "$launcher" >/dev/null 2>"$work/starts/$start.err"
      echo $? >"$work/starts/$start.status") &
  done
  wait
  failed=0
  for start in $(seq "$PARALLEL_STARTS"); do
    if [ "$(cat "$work/starts/$start.status")" != 2 ] ||
      [ "$(wc -l <"$work/starts/$start.err")" != 1 ] ||
      ! grep -q '^VORKADEL: no display' "$work/starts/$start.err"; then
      failed=$((failed + 1))
      example=$(cat "$work/starts/$start.err")
    fi
  done
  [ "$failed" -eq 0 ] ||
    fail "$failed of $PARALLEL_STARTS parallel starts failed, one said: $example"
  local folder=$home/.local/share/vorkadel
  check_game_folder "$folder" "$programs"
  [ -z "$(find "$folder" -name '.new.*')" ] || fail "temporary entries left: $(ls -A "$folder")"
}

mkdir -p "$work/home"
parallel_starts "$work/home"
# An upgrade moved the programs: every start relinks at the same moment.
folder=$work/home/.local/share/vorkadel
ln -sfn /old/place/vorkadel "$folder/VORKADEL.EXE"
ln -sfn /old/place/kwtherc "$folder/KWTHERC.COM"
parallel_starts "$work/home"

# No place for the game folder: one line with the folder and the reason, status 1.
: >"$work/a-file"
refused_with() {
  local home=$1 reason=$2 status=0
  launch HOME="$home" "$launcher" >/dev/null 2>"$work/unwritable.err" || status=$?
  [ "$status" -eq 1 ] && [ "$(cat "$work/unwritable.err")" = \
    "vorkadel: cannot lay out the game folder $home/.local/share/vorkadel: $reason" ] ||
    fail "status $status for $home: $(cat "$work/unwritable.err")"
}
refused_with "$work/a-file" "Not a directory"
mkdir -p "$work/full/.local/share/vorkadel"
ln -s /old/place/vorkadel "$work/full/.local/share/vorkadel/VORKADEL.EXE"
chmod 555 "$work/full/.local/share/vorkadel"
if [ "$(id -u)" -ne 0 ]; then
  refused_with "$work/full" "Permission denied"
fi

# Without HOME: the password database's home (a stand-in getent names one here).
mkdir -p "$work/passwd-home" "$work/bin"
printf '#!/bin/sh\necho "player:x:%s:%s::%s:/bin/sh"\n' "$(id -u)" "$(id -g)" "$work/passwd-home" \
  >"$work/bin/getent"
chmod +x "$work/bin/getent"
status=0
launch -u HOME PATH="$work/bin:$PATH" "$launcher" >/dev/null 2>"$work/nohome.err" || status=$?
[ "$status" -eq 2 ] || fail "status $status without HOME: $(cat "$work/nohome.err")"
check_game_folder "$work/passwd-home/.local/share/vorkadel" "$programs"

# The help names the player's command, also when the game in the folder prints it.
for words in "--help" "--zoom 2 --help"; do
  # shellcheck disable=SC2086
  usage=$(launch HOME="$work/home" "$launcher" $words | head -1)
  [ "$usage" = "Usage: vorkadel [setting...]" ] || fail "vorkadel $words: $usage"
done
echo "PASS: $PARALLEL_STARTS parallel first starts and as many after an upgrade," \
  "unwritable places, no HOME, the help's name"
