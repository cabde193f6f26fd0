#!/usr/bin/env bash
# The version is written once, in project(): the changelog's newest entry must be of it and
# gives the release day that the AppStream data and the manual page show; a -DPROJECT_VERSION
# is refused, not silently overridden.
# Arguments: the source folder, the build folder, the project's version.
set -uo pipefail
source_dir=$(realpath "$1") build=$(realpath "$2") version=$3
source "$(dirname "$0")/../e2e/e2e_lib.sh"

# CMake's messages folded back into one line.
day_of() {
  cmake -DCHANGELOG="$1" -DVERSION="$2" -P "$source_dir/cmake/release_from_changelog.cmake" 2>&1 |
    tr -s ' \n' ' ' | sed 's/ $//'
  return "${PIPESTATUS[0]}"
}

changelog=$source_dir/tools/packaging/changelog
day=$(day_of "$changelog" "$version") || fail "the changelog does not fit version $version: $day"
grep -q "<release version=\"$version\" date=\"$day\"/>" "$build"/tools/packaging/*.metainfo.xml ||
  fail "the AppStream data lacks the release $version of $day"
head -1 "$build/tools/packaging/vorkadel.6" | grep -qF "\"$day\" \"VORKADEL $version\"" ||
  fail "the manual page is not of $version, $day: $(head -1 "$build/tools/packaging/vorkadel.6")"

# A new version in project() without its changelog entry stops the build.
{ echo "vorkadel (9.9.9) unstable; urgency=medium"; tail -n +2 "$changelog"; } >"$work/changelog"
message=$(day_of "$work/changelog" "$version") && fail "a changelog of 9.9.9 passed for $version"
[[ $message == *"newest entry is of version 9.9.9, project() says $version"* ]] ||
  fail "the changelog's mismatch is not named: $message"

message=$(cmake -S "$source_dir" -B "$work/build" -DVORKADEL_TESTS=OFF -DPROJECT_VERSION=9.9.9 2>&1 | tr -s ' \n' ' '; exit "${PIPESTATUS[0]}") &&
  fail "-DPROJECT_VERSION=9.9.9 was taken"
[[ $message == *"-DPROJECT_VERSION cannot change it"* ]] || fail "-DPROJECT_VERSION: $message"
echo "PASS: version $version of $day in the changelog, the AppStream data and the manual page; -DPROJECT_VERSION refused"
