#!/usr/bin/env bash
# The Windows packages as a player gets them: a zip without VORKADEL.HS (unpacked over an old
# folder it must not empty the player's table), a README for Windows (CRLF, no Linux commands),
# a stripped SDL2.dll, the programs' and the setup's resources; and the same bytes again when
# packaged from the same build at another moment, with other file times, umask and time zone.
# Arguments: the Windows build, the project's version.
set -uo pipefail
windows_build=$(realpath "$1") version=$2
here=$(dirname "$0")
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

package() { "$root/tools/package-windows" "$windows_build" 2>"$work/package.err" | tail -2; }
mapfile -t first < <(package)
[ -f "${first[0]}" ] && [ -f "${first[1]}" ] || fail "no packages: $(tail -3 "$work/package.err")"
mkdir "$work/first"
cp "${first[@]}" "$work/first/"

# Unpacked as Explorer would, then checked.
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "${first[0]}") || fail "the zip does not unpack"
game=$work/unpacked/VORKADEL
[ -f "$game/VORKADEL.EXE" ] && [ -f "$game/KWTHERC.COM" ] || fail "no game folder in the zip"
[ -e "$game/VORKADEL.HS" ] && fail "the zip holds a VORKADEL.HS, which would replace the player's"
python3 - "${first[0]}" <<'PYTHON' || fail "the zip's entries are not in order"
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
sys.exit(names != sorted(names))
PYTHON
for text in "$game/README.txt" "$game"/licences/*.txt; do
  grep -qv $'\r$' "$text" && fail "$(basename "$text") has a line without CRLF"
done
grep -nE 'apt(-get)? |sudo|\./|~/|\$ |xvfb|/usr/' "$game/README.txt" &&
  fail "the README shows Linux commands"
grep -q 'VORKADEL.EXE' "$game/README.txt" || fail "the README does not name VORKADEL.EXE"

python3 - "$game/SDL2.dll" "$windows_build/bin/SDL2.dll" <<'PYTHON' || exit 1
import struct, sys
data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections, _, symbols, symbol_count = struct.unpack_from("<HIII", data, pe + 6)
optional_size = struct.unpack_from("<H", data, pe + 20)[0]
names = [data[pe + 24 + optional_size + 40 * i:][:8].rstrip(b"\0") for i in range(sections)]
debug = [name.decode() for name in names if name.startswith(b".debug") or name.startswith(b"/")]
if symbols or symbol_count or debug:
    sys.exit(f"FAIL: SDL2.dll keeps its symbols ({symbol_count}, sections {debug})")
PYTHON

commit_time=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
python3 "$here/program_resources_test.py" "$version" "$commit_time" \
  "$game/VORKADEL.EXE=VORKADEL.EXE" \
  "$game/KWTHERC.COM=KWTHERC.COM" "$game/vorkadel-script.exe=vorkadel-script.exe" \
  "$game/VORKADEL.COM=VORKADEL.COM" \
  "${first[1]}=$(basename "${first[1]}")" || exit 1

# Again, later, from files of other times, with another umask, in another time zone.
sleep 1
touch "$windows_build"/bin/*.exe "$windows_build/bin/SDL2.dll" "$windows_build/generated/vorkadel.ico"
mapfile -t second < <(umask 077 && TZ=Pacific/Kiritimati package)
for index in 0 1; do
  cmp -s "$work/first/$(basename "${first[$index]}")" "${second[$index]}" ||
    fail "$(basename "${second[$index]}") differs when packaged again"
done
echo "PASS: the zip and the setup as a player gets them, the same bytes when packaged again"
