#!/usr/bin/env bash
# Compares what two builds paint: plays the golden replays (tests/replays/*.vrp) in the
# simulator of this working tree and of a git revision (default: main), digesting the window's
# pictures at every frame, and reports the first frame where they differ, if any.
# Usage: scripts/frame-digests.sh [REVISION]
# This tree is built with the release preset (or PRESET); the revision in its binary folder's
# ref/, configured as the release build is, with this tree's digest tool (cmake/frame-digests.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
rev="${1:-main}"
scripts/setup.sh --test
. scripts/preset.sh
use_preset "${PRESET:-release}" frame-digests gamedata >/dev/null
ref=$BUILD/ref
rm -rf "$ref/src-tree" && mkdir -p "$ref/src-tree"
git archive "$rev" | tar -x -C "$ref/src-tree"
cmake -S "$ref/src-tree" -B "$ref/build" -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/frame-digests.cmake" \
  -DVELKARON_FRAME_DIGESTS_SOURCE="$PWD/tests/replays/frame_digests.cpp" >/dev/null
CCACHE_BASEDIR="$ref/src-tree" nice cmake --build "$ref/build" -j"${JOBS:-$(nproc)}" --target frame-digests >/dev/null
replays=(tests/replays/*.vrp)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$BUILD/tests/frame-digests" "$BUILD/game" "${replays[@]}" > "$out/this"
"$ref/build/tests/frame-digests" "$BUILD/game" "${replays[@]}" > "$out/ref"
frames=$(grep -c '^[0-9]' "$out/this" || true)
if cmp -s "$out/this" "$out/ref"; then
  echo "same frames: $frames frame digests of ${#replays[@]} replays equal to $rev's"
else
  echo "frames differ from $rev's (first difference below):"
  diff "$out/ref" "$out/this" | head -n 6
  exit 1
fi
