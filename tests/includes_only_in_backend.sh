#!/usr/bin/env bash
# Only one machine may include its platform's headers: everything above it runs on any machine.
# Arguments: the source tree, the header's prefix (SDL, emscripten/), the machine's folder.
cd "$1" || exit 1
prefix=$2 machine=$3
found=$(grep -rlE "^ *# *include *[<\"]$prefix" --include='*.h' --include='*.cpp' \
  app game shooting screens scores tools platform 2>/dev/null | grep -v "^$machine/")
[ -z "$found" ] || { echo "$prefix included outside $machine: $found"; exit 1; }
