#!/usr/bin/env bash
# The manual page's options are the settings that `vorkadel --help` lists, each with the same
# values.
# Arguments: the generated manual page, the game program.
set -uo pipefail
page=$1 program=$2
help=$("$program" --help) || { echo "FAIL: $program --help failed"; exit 1; }
# "  --video cga|hercules   display adapter" -> "--video cga|hercules"
from_help=$(sed -n 's/^  \(--[^ ]*\( [^ ]\+\)\?\).*/\1/p' <<<"$help" | sort)
# .BR \-\-video " cga|hercules" -> --video cga|hercules: the words joined, blanks kept only
# within quotes.
from_page=$(awk '/^\.SH / { options = ($2 == "OPTIONS") } options && tag { print } { tag = /^\.TP/ }' \
  "$page" | sed 's/^\.B[RI]\? //; s/\\-/-/g' | awk '{
    out = ""; quoted = 0
    for (i = 1; i <= length($0); ++i) {
      c = substr($0, i, 1)
      if (c == "\"") quoted = !quoted
      else if (c != " " || quoted) out = out c
    }
    print out }' | sort)
[ -n "$from_help" ] || { echo "FAIL: no settings in the help"; exit 1; }
if [ "$from_help" != "$from_page" ]; then
  echo "FAIL: the help's settings (<) and the manual page's options (>) differ:"
  diff <(echo "$from_help") <(echo "$from_page")
  exit 1
fi
echo "PASS: the manual page has all" $(wc -l <<<"$from_help") "settings of the help"
