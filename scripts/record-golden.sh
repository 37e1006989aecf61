#!/usr/bin/env bash
# Records the golden replays of the test suite anew (tests/replays/*.vrp), on a copy of the
# built game folder so that the games' name entries and exits leave build/game/score.txt alone.
# Run it only after a change that alters play on purpose; then look at what changed.
# Usage: scripts/record-golden.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target record-golden gamedata
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cp -r "$build/game/." "$data/"
"$build/tests/record-golden" tests/replays "$data"
