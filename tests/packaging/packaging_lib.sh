# Shared checks of an installed tree and of the Debian package. Source it after e2e_lib.sh.

# The build installed under a prefix into $work/root, as into a DESTDIR.
install_build() {
  local build=$1 prefix=$2
  root=$work/root
  DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "install: $(tail -3 "$work/install.log")"
}

# The expected files under a prefix, sorted; "games" puts the commands where Debian keeps them.
expected_files() {
  local prefix=$1 bin=${2:-bin}
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/installed_files.txt" |
    sed -e "s#^bin/#$bin/#" -e "s#^#$prefix/#" | sort
}

# The tree under a root holds exactly the expected files (symbolic links counted as files).
check_file_list() {
  local root=$1 prefix=$2 bin=${3:-bin}
  diff <(expected_files "$prefix" "$bin") <(cd "$root" && find . \( -type f -o -type l \) |
    sed 's#^\./#/#' | sort) >"$work/files.diff" ||
    fail "installed files differ from the list (< missing, > not expected): $(cat "$work/files.diff")"
}

# Each program prints the project's version.
check_versions() {
  local bin=$1 programs=$2 version=$3
  [ "$("$bin/vorkadel" --version)" = "vorkadel $version" ] || fail "launcher --version"
  [ "$("$bin/vorkadel-script" --version)" = "vorkadel-script $version" ] ||
    fail "vorkadel-script --version"
  [ "$(ASAN_OPTIONS=detect_leaks=0 "$programs/vorkadel" --version)" = "VORKADEL $version" ] ||
    fail "game --version"
}

# The game folder holds links to the installed programs and a high-score file.
check_game_folder() {
  local folder=$1 programs=$2
  [ "$(readlink "$folder/VORKADEL.EXE")" = "$programs/vorkadel" ] ||
    fail "VORKADEL.EXE is not a link to the installed game: $(ls -l "$folder")"
  [ "$(readlink "$folder/KWTHERC.COM")" = "$programs/kwtherc" ] ||
    fail "KWTHERC.COM is not a link to the installed driver: $(ls -l "$folder")"
  [ -f "$folder/VORKADEL.HS" ] || fail "no VORKADEL.HS in the game folder"
}
