#!/usr/bin/env bash
# The Windows build under wine beside the Linux build, on this machine in one run, quiet: the
# aim dot's pace and the game's processor time while aiming (aim_pace.sh in CGA), and launch to
# the complete title (startup.sh), each from the same scripts. Needs the bench and the windows
# presets built; the wine starts include wine's own start of a process. Under wine, SDL's
# default renderer draws through wine's Direct3D on OpenGL, on Xvfb in software: the last run
# takes SDL's software renderer, which tells that cost apart from the game's.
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
  E2E_LAUNCHER="$repo/tools/wine-start" E2E_SDL_VIDEODRIVER=windows \
  "$repo/tools/with-wine" bash -c 'bash "$1/aim_pace.sh" one cga; bash "$1/startup.sh"' _ "$here"
echo "== Windows under wine, SDL's software renderer (aim loop only)"
env -u DISPLAY SDL_RENDER_DRIVER=software VORKADEL_BIN="$windows/vorkadel.exe" \
  KWTHERC_BIN="$windows/kwtherc.exe" E2E_LAUNCHER="$repo/tools/wine-start" \
  E2E_SDL_VIDEODRIVER=windows \
  "$repo/tools/with-wine" bash "$here/aim_pace.sh" one cga
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
