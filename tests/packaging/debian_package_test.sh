#!/usr/bin/env bash
# The Debian package of a build: tools/package-deb names it last, packaging it again gives the
# same bytes, dpkg-deb lists exactly the expected files under /usr with the dependencies of the
# linked libraries, lintian reports no error, and the files run when unpacked with dpkg -x into
# a temporary root.
# Arguments: the source folder, the build folder, the project's version.
set -uo pipefail
source_dir=$(realpath "$1") build=$(realpath "$2") version=$3
here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"
source "$here/packaging_lib.sh"

"$source_dir/tools/package-deb" "$build" >"$work/package.out" 2>"$work/package.err" ||
  fail "package-deb: $(tail -5 "$work/package.err")"
deb=$(tail -1 "$work/package.out")
[ "$(basename "$deb")" = "vorkadel_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package named '$deb'"
[ -f "$deb" ] || fail "no package at $deb"
# Dated by the last commit, a second packaging of the build gives the same bytes.
first=$(sha256sum <"$deb")
"$source_dir/tools/package-deb" "$build" >/dev/null 2>"$work/package.err" ||
  fail "package-deb again: $(tail -5 "$work/package.err")"
[ "$(sha256sum <"$deb")" = "$first" ] || fail "a second packaging of the build differs"

dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./#/#' | sort >"$work/contents"
diff <(expected_files /usr games) "$work/contents" >"$work/files.diff" ||
  fail "package contents differ from the list (< missing, > not expected): $(cat "$work/files.diff")"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1
grep '^E:' "$work/lintian.log" && fail "lintian reports errors"

root=$work/root
dpkg -x "$deb" "$root"
check_versions "$root/usr/games" "$root/usr/libexec/vorkadel" "$version"
mkdir -p "$work/home" "$work/scripted"
: >"$work/scripted/VORKADEL.HS"
printf '0.5 9\n' >"$work/scripted/keys.txt"
(cd "$work/scripted" && ASAN_OPTIONS=detect_leaks=0 "$root/usr/games/vorkadel-script" \
  --keys keys.txt --until 5 >/dev/null 2>&1) || fail "the unpacked vorkadel-script did not end with 9"
# Without a display the game says so, but only after the launcher has laid out the folder.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" SDL_VIDEODRIVER=x11 \
  ASAN_OPTIONS=detect_leaks=0 "$root/usr/games/vorkadel" >/dev/null 2>"$work/launcher.err" ||
  status=$?
[ "$status" -eq 2 ] || fail "the unpacked launcher ended with $status: $(cat "$work/launcher.err")"
check_game_folder "$work/home/.local/share/vorkadel" "$(realpath "$root/usr/libexec/vorkadel")"
echo "PASS: $(basename "$deb"): contents, dependencies, lintian without errors, runs unpacked"
