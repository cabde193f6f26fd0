#!/usr/bin/env bash
# The arrows check on a small tree with faults planted in it: it passes the allowed includes
# and names each planted one. Argument: the check script.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{app/desktop,game,platform/core,platform/sdl,platform/attic,scores,screens,shooting,tools}

printf '#include "platform/core/a.h"\n#include <vector>\n' > "$tree/platform/core/b.h"
printf '#include "platform/pc.h"\n#include "platform/core/a.h"\n' > "$tree/game/g.h"
printf '#include "app/main_loop.h"\n#include "platform/sdl/real_pc.h"\n' > "$tree/app/desktop/main.cpp"
printf '#include <SDL.h>\n#include "platform/core/a.h"\n' > "$tree/platform/sdl/s.cpp"
bash "$check" "$tree" || { echo "allowed includes refused"; exit 1; }

printf '#include "platform/sdl/real_pc.h"\n' > "$tree/game/backend.h"
printf '#include "platform/video/screen.h"\n' > "$tree/platform/core/up.h"
printf '#  include  <SDL_audio.h>\n' > "$tree/platform/core/sound.h"
printf '#include "screens/title_menu.h"\n' > "$tree/scores/sideways.cpp"
printf '#include "game/g.h"\n' > "$tree/platform/attic/x.cpp"
output=$(bash "$check" "$tree")
[ $? -eq 1 ] || { echo "planted faults passed: $output"; exit 1; }
for expected in "game/backend.h includes platform/sdl/real_pc.h" \
  "platform/core/up.h includes platform/video/screen.h" \
  "platform/core/sound.h includes <SDL_audio.h>" \
  "scores/sideways.cpp includes screens/title_menu.h" \
  "platform/attic/x.cpp: no include rule"; do
  grep -qF "$expected" <<<"$output" || { echo "not named: $expected"; echo "$output"; exit 1; }
done
[ "$(grep -c . <<<"$output")" -eq 6 ] || { echo "more than the planted faults: $output"; exit 1; }
