#!/usr/bin/env bash
# The arrows check on a small tree with faults planted in it: it passes the allowed includes
# and names each planted one. Argument: the check script.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{app/desktop,game,platform/core,platform/desktop,platform/files,platform/sdl,platform/windows,platform/attic,scores,screens,shooting,tools}

printf '#include "platform/core/a.h"\n#include <vector>\n' > "$tree/platform/core/b.h"
printf '#include "platform/pc.h"\n#include "platform/core/a.h"\n' > "$tree/game/g.h"
printf '#include "app/main_loop.h"\n#include "platform/desktop/desktop_pc.h"\n' > "$tree/app/desktop/main_posix.cpp"
printf '#include <SDL.h>\n#include "platform/core/a.h"\n' > "$tree/platform/sdl/s.cpp"
printf '#include "platform/sdl/real_run.h"\n#include "platform/replay/replay_source.h"\n' \
  > "$tree/platform/desktop/d.cpp"
# A host's variant uses its host's helpers and headers, whatever its room.
printf '#include <windows.h>\n#include "platform/windows/utf16.h"\n' > "$tree/platform/files/f_windows.cpp"
bash "$check" "$tree" || { echo "allowed includes refused"; exit 1; }

printf '#include "platform/sdl/real_pc.h"\n' > "$tree/game/backend.h"
printf '#include "platform/video/screen.h"\n' > "$tree/platform/core/up.h"
printf '#  include  <SDL_audio.h>\n' > "$tree/platform/core/sound.h"
printf '#include "screens/title_menu.h"\n' > "$tree/scores/sideways.cpp"
printf '#include "game/g.h"\n' > "$tree/platform/attic/x.cpp"
printf '#include "platform/desktop/desktop_pc.h"\n' > "$tree/platform/sdl/shell.cpp"
printf '#include "platform/sdl/real_run.h"\n' > "$tree/platform/windows/w.cpp"
printf '#include <SDL.h>\n' > "$tree/platform/files/g_windows.cpp"
printf '#include <windows.h>\n#include "platform/windows/utf16.h"\n' > "$tree/platform/files/f_posix.cpp"
output=$(bash "$check" "$tree")
[ $? -eq 1 ] || { echo "planted faults passed: $output"; exit 1; }
for expected in "game/backend.h includes platform/sdl/real_pc.h" \
  "platform/core/up.h includes platform/video/screen.h" \
  "platform/core/sound.h includes <SDL_audio.h>" \
  "scores/sideways.cpp includes screens/title_menu.h" \
  "platform/attic/x.cpp: no include rule" \
  "platform/sdl/shell.cpp includes platform/desktop/desktop_pc.h" \
  "platform/windows/w.cpp includes platform/sdl/real_run.h" \
  "platform/files/g_windows.cpp includes <SDL.h>" \
  "platform/files/f_posix.cpp includes <windows.h>" \
  "platform/files/f_posix.cpp includes platform/windows/utf16.h"; do
  grep -qF "$expected" <<<"$output" || { echo "not named: $expected"; echo "$output"; exit 1; }
done
[ "$(grep -c . <<<"$output")" -eq 11 ] || { echo "more than the planted faults: $output"; exit 1; }
