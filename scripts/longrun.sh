#!/usr/bin/env bash
# The long run of the real window under Xvfb: MINUTES (default 30) of scripted play through
# every stage, continues and name entries at 50 frames a second, on a copy of the game folder.
# Prints resident memory, threads and open files every 500 frames and the figures at the end;
# fails if they grow once every picture has been loaded (after the first ending) or the table
# is not written at the close.
# Usage: scripts/longrun.sh [MINUTES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
build="${2:-build}"
cmake --build "$build" -j"$(nproc)" --target velkaron-longrun gamedata >/dev/null
dir=$(mktemp -d /tmp/velkaron-longrun.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp -r "$build/game/." "$dir/"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  "$build/tests/velkaron-longrun" "$dir" "$minutes"
