#!/usr/bin/env bash
# The long run of the real window under Xvfb: MINUTES (default 30) of scripted play through
# every stage, continues and name entries at 50 frames a second, on a copy of the game folder.
# Prints resident memory, threads and open files every 500 frames and the figures at the end;
# fails if they grow once every picture has been loaded (after the first ending) or the table
# is not written at the close.
# Usage: scripts/longrun.sh [MINUTES] [PRESET]   (default 30 minutes, the release preset)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
scripts/setup.sh --test
. scripts/preset.sh
use_preset "${2:-release}" velkaron-longrun gamedata >/dev/null
dir=$(mktemp -d /tmp/velkaron-longrun.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp -r "$BUILD/game/." "$dir/"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" scripts/with-x.sh "$BUILD/tests/velkaron-longrun" "$dir" "$minutes"
