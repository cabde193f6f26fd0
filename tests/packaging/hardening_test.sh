#!/usr/bin/env bash
# The release preset, which tools/package-deb builds, takes the distribution's hardening flags:
# every compile fortifies and protects the stack, and a program it links (the driver, the
# smallest) is position-independent with relro and bind-now and calls the stack protector.
# Arguments: the source folder.
set -uo pipefail
source_dir=$(realpath "$1")
source "$(dirname "$0")/../e2e/e2e_lib.sh"

release=$work/release
(cd "$source_dir" && cmake --preset release -B "$release" >"$work/configure.log" 2>&1) ||
  fail "release preset: $(tail -5 "$work/configure.log")"
cmake --build "$release" --target kwtherc -j 2 >"$work/build.log" 2>&1 ||
  fail "build: $(tail -5 "$work/build.log")"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security; do
  unflagged=$(grep '"command"' "$release/compile_commands.json" | grep -vc -- "$flag")
  [ "$unflagged" -eq 0 ] || fail "$unflagged compile commands without $flag"
done
driver=$release/tools/kwtherc
readelf -h "$driver" | grep 'Type: *DYN' >/dev/null ||
  fail "the driver is no position-independent executable"
readelf -l "$driver" | grep GNU_RELRO >/dev/null || fail "the driver has no relro segment"
readelf -d "$driver" | grep -E 'BIND_NOW|Flags: NOW' >/dev/null ||
  fail "the driver is not bound now"
nm -D "$driver" | grep __stack_chk_fail >/dev/null || fail "the driver calls no stack protector"
echo "PASS: the release preset compiles with the hardening flags and links PIE, relro, bind-now"
