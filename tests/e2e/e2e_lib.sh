# Shared steps of the end-to-end tests and the desktop benchmarks: a private X server, a game
# folder, the real binary started in it with the trace and SDL's disk audio, keys by xdotool.
# Source it; the caller sets VORKADEL_BIN and KWTHERC_BIN.

work=$(mktemp -d "${TMPDIR:-/tmp}/vorkadel-e2e.XXXXXX")
xvfb_pid=""
game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "${KEEP_E2E:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/trace.jsonl" ] && tail -5 "$work/trace.jsonl" >&2
  [ -f "$work/game.err" ] && tail -5 "$work/game.err" >&2
  exit 1
}

# An X server on a display number it picks itself, so that parallel runs do not collide.
start_xvfb() {
  # Under wine the X server is the one wine's desktop was made on (tools/with-wine).
  [ -n "${VORKADEL_E2E_SHARED_DISPLAY:-}" ] && return 0
  Xvfb -displayfd 9 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
}

make_game_folder() {
  mkdir -p "$work/game"
  cp "$VORKADEL_BIN" "$work/game/VORKADEL.EXE"
  cp "$KWTHERC_BIN" "$work/game/KWTHERC.COM"
  # The Windows build's game loads SDL2.dll from its own folder.
  local library=$(dirname "$VORKADEL_BIN")/SDL2.dll
  [ -f "$library" ] && cp "$library" "$work/game/"
  : >"$work/game/VORKADEL.HS"
}

# A command in a folder, in the background, with the trace and SDL's disk audio. SDL's own
# libraries (D-Bus among them) keep memory to the end, which the leak checker of a sanitizer
# build would report; the game's own code is checked for leaks by the unit tests.
start_program() {
  local folder=$1
  shift
  (cd "$folder" && exec env SDL_VIDEODRIVER="${E2E_SDL_VIDEODRIVER:-x11}" SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/audio.raw" VORKADEL_TRACE="$work/trace.jsonl" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$@" >"$work/game.out" 2>"$work/game.err") &
  game_pid=$!
}

# The game in its folder; extra arguments go to the game.
# The Windows build's tests start it under wine (E2E_LAUNCHER).
start_game() { start_program "$work/game" ${E2E_LAUNCHER:-} ./VORKADEL.EXE "$@"; }

# The title screen's frame, its six texts drawn: the change count after the start-up's five
# changes (two clears, the mode switch, the dot's circle and fill), the title's clear, its two
# boxes and its six texts.
TITLE_COMPLETE_FB=14
wait_for_complete_title() { wait_for_frame_from "$TITLE_COMPLETE_FB" "$@"; }

# Waits until the window has shown a frame with at least so many changes of the video memory.
wait_for_frame_from() {
  local fb=$1 seconds=${2:-10}
  for _ in $(seq $((seconds * 50))); do
    [ -f "$work/trace.jsonl" ] && awk -F'"fb":' -v fb="$fb" '/"ev":"frame"/ && $2 + 0 >= fb {
      found = 1; exit } END { exit !found }' "$work/trace.jsonl" && return 0
    sleep 0.02
  done
  fail "no frame of $fb changes within ${seconds}s"
}

# The change count at the last trace line that matches the extended regular expression.
last_trace_fb() {
  grep -E "$1" "$work/trace.jsonl" | tail -1 | grep -Eo '"fb":[0-9]+' | cut -d: -f2
}

# 0 also while the game has not yet opened its trace.
trace_count() {
  [ -f "$work/trace.jsonl" ] || { echo 0; return; }
  grep -Ec "$1" "$work/trace.jsonl" || true
}

# Waits until (so many) trace lines match the extended regular expression.
wait_for_trace() {
  local pattern=$1 seconds=${2:-10} count=${3:-1}
  for _ in $(seq $((seconds * 50))); do
    [ "$(trace_count "$pattern")" -ge "$count" ] && return 0
    sleep 0.02
  done
  fail "no $count trace lines like $pattern within ${seconds}s"
}

# Keys to the game's window, by the X test extension, as a keyboard would type them.
send_keys() {
  local window
  window=$(xdotool search --sync --name '^VORKADEL$' | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --delay 30 "$@"
}

# Keys to the game's window if it is open, without waiting for it: for a game that may close
# its window at any moment (a wait for a window that has gone never ends).
send_keys_while_open() {
  local window
  window=$(xdotool search --name '^VORKADEL$' | head -1)
  [ -n "$window" ] || return 0
  xdotool windowfocus "$window" 2>/dev/null && xdotool key --delay 30 "$@"
}

# Waits for the game to end; its exit status lands in game_status.
game_status=""
# Closes the game's window and waits for the game to end. Wine does not make a window's close
# of a SIGTERM: there the window is closed as Windows' players close it.
close_game() {
  if [ -n "${E2E_LAUNCHER:-}" ]; then
    send_keys alt+F4
  else
    kill -TERM "$game_pid"
  fi
  wait_for_game
}

wait_for_game() {
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=""
}

# The size and a checksum of a PNG's grey values, the same whatever chunks the file carries.
png_pixels() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/grey_png.py" "$1"
}

# A whole game of 25 shots. A space typed while a shot is scored is thrown away by the next aim
# loop, so each space waits for the last shot's scoring, and one that fired nothing (its shot
# tone does not come) is typed again.
SHOT_TONE='"tone_on","hz":100,"periods":33'
# The points stay 0.7 s, counted on a clock of 1/18.2 s steps, from the shot tone on.
POINTS_SHOWN_US=760000

# The t_us of the last trace line that matches the extended regular expression.
last_trace_us() {
  grep -E "$1" "$work/trace.jsonl" | tail -1 | grep -Eo '"t_us":[0-9]+' | cut -d: -f2
}

# Waits until the window has shown a frame later than the moment (trace microseconds): the
# game has then run past every step before that moment.
wait_for_frame_after() {
  local after_us=$1 seconds=${2:-5}
  for _ in $(seq $((seconds * 50))); do
    awk -F'[:,]' -v after="$after_us" '/"ev":"frame"/ && $2 > after { found = 1; exit }
      END { exit !found }' "$work/trace.jsonl" && return 0
    sleep 0.02
  done
  fail "no frame after ${after_us} us within ${seconds}s"
}
# A fresh game folder and the game on a private X server, up to the moment the title screen
# starts taking keys; extra arguments go to the game. The title throws away keys typed before
# it is complete; its first star, the frame after, comes once it takes them.
start_game_on_title() {
  start_xvfb
  make_game_folder
  start_game "$@"
  wait_for_frame_from $((TITLE_COMPLETE_FB + 1)) 30
}

# Fails on a report of AddressSanitizer, UndefinedBehaviorSanitizer or ThreadSanitizer in the
# game's error output.
expect_no_sanitizer_report() {
  if grep -Eq 'ERROR: AddressSanitizer|runtime error:|WARNING: ThreadSanitizer' "$work/game.err"; then
    fail "a sanitizer report: $(grep -Em1 'ERROR: AddressSanitizer|runtime error:|WARNING: ThreadSanitizer' "$work/game.err")"
  fi
}

# The target screen ends with its starting tones of 750, 300 and 750 Hz: the aim loop begins
# when the last one is queued.
STARTING_TONE='"tone_on","hz":750,"periods":66'

play_whole_game() {
  send_keys 1
  wait_for_trace '"key_taken","key":"1"'
  wait_for_trace "$STARTING_TONE" 10 2
  wait_for_frame_after "$(last_trace_us "$STARTING_TONE")"
  local shots=0 tries=0 fired
  while [ "$shots" -lt 25 ] && [ "$tries" -lt 150 ]; do
    send_keys space
    tries=$((tries + 1))
    for _ in $(seq 75); do
      [ "$(trace_count "$SHOT_TONE")" -gt "$shots" ] && break
      sleep 0.02
    done
    fired=$(trace_count "$SHOT_TONE")
    if [ "$fired" -gt "$shots" ]; then
      shots=$fired
      wait_for_frame_after $(($(last_trace_us "$SHOT_TONE") + POINTS_SHOWN_US))
    fi
  done
  [ "$shots" -ge 25 ] || fail "only $shots shots fired with $tries spaces"
}
