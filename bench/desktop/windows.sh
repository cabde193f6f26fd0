#!/usr/bin/env bash
# The Windows build under wine beside the Linux build, on this machine in one run, quiet: the
# aim dot's pace and the game's processor time while aiming (aim_pace.sh in CGA), and launch to
# the complete title (startup.sh), each from the same scripts. Needs the bench and the windows
# presets built; the wine starts include wine's own start of a process.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
windows=$repo/build/windows/bin
export RUNS=${RUNS:-5}
[ -x "$windows/vorkadel.exe" ] || { echo "build the windows preset first" >&2; exit 1; }

echo "machine load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== Linux (bench preset)"
bash "$here/aim_pace.sh" one cga
bash "$here/startup.sh"
echo "== Windows under wine (windows preset)"
# tools/with-wine's own X server, where wine's desktop is made.
env -u DISPLAY VORKADEL_BIN="$windows/vorkadel.exe" KWTHERC_BIN="$windows/kwtherc.exe" \
  E2E_LAUNCHER=/usr/lib/wine/wine64 E2E_SDL_VIDEODRIVER=windows \
  "$repo/tools/with-wine" bash -c 'bash "$1/aim_pace.sh" one cga; bash "$1/startup.sh"' _ "$here"
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
