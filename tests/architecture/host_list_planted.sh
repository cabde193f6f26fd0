#!/usr/bin/env bash
# The host list's check on a small tree: it passes a list that names the host's files, and
# names a host file left out of the list and a listed file that is gone. Argument: the check.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{docs,app,tools,platform/files}
touch "$tree"/platform/files/{system_calls.h,system_calls_posix.cpp,system_calls_windows.cpp}
cat >"$tree/docs/ARCHITECTURE.md" <<'LIST'
## What a host provides

| `platform/files/system_calls.h` | `platform/files/system_calls_posix.cpp` | `platform/files/system_calls_windows.cpp` |

## Next
`platform/files/beyond_the_list.cpp`
LIST
bash "$check" "$tree" || { echo "a list that names every host file refused"; exit 1; }

touch "$tree/platform/files/sleep_windows.cpp"
rm "$tree/platform/files/system_calls_posix.cpp"
output=$(bash "$check" "$tree")
[ $? -eq 1 ] || { echo "planted faults passed: $output"; exit 1; }
for expected in "platform/files/sleep_windows.cpp: a host's file that the list" \
  "platform/files/system_calls_posix.cpp: named in the list"; do
  grep -qF "$expected" <<<"$output" || { echo "not named: $expected"; echo "$output"; exit 1; }
done
[ "$(grep -c . <<<"$output")" -eq 3 ] || { echo "more than the planted faults: $output"; exit 1; }
