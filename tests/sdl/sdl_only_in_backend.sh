#!/usr/bin/env bash
# Only the real machine may include SDL: everything above it runs on either machine.
# Argument: the source tree.
cd "$1" || exit 1
found=$(grep -rlE '^ *# *include *.SDL' --include='*.h' --include='*.cpp' \
  app game shooting screens scores tools platform/core platform/video platform/files \
  platform/font platform/headless 2>/dev/null)
[ -z "$found" ] || { echo "SDL included outside platform/sdl: $found"; exit 1; }
