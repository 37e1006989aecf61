#!/usr/bin/env bash
# Compares what two builds paint: plays the golden replays (tests/replays/*.vrp) in the
# simulator of this working tree and of a git revision (default: main), digesting the window's
# pictures at every frame, and reports the first frame where they differ, if any.
# Usage: scripts/frame-digests.sh [REVISION]   (the revision is built in build-ref/, with ccache)
set -euo pipefail
cd "$(dirname "$0")/.."
rev="${1:-main}"
cmake --build build -j2 --target frame-digests gamedata >/dev/null
ref=build-ref
rm -rf "$ref/src-tree" && mkdir -p "$ref/src-tree"
git archive "$rev" | tar -x -C "$ref/src-tree"
# The revision may predate the digest tool: give it this tree's.
cp tests/replays/frame_digests.cpp "$ref/src-tree/tests/replays/"
grep -q frame-digests "$ref/src-tree/tests/CMakeLists.txt" || sed -n '/digests of every frame/,$p' tests/CMakeLists.txt >> "$ref/src-tree/tests/CMakeLists.txt"
cmake -S "$ref/src-tree" -B "$ref/build" -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$ref/build" -j2 --target frame-digests >/dev/null
replays=(tests/replays/*.vrp)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build/tests/frame-digests build/game "${replays[@]}" > "$out/this"
"$ref/build/tests/frame-digests" build/game "${replays[@]}" > "$out/ref"
frames=$(grep -c '^[0-9]' "$out/this" || true)
if cmp -s "$out/this" "$out/ref"; then
  echo "same frames: $frames frame digests of ${#replays[@]} replays equal to $rev's"
else
  echo "frames differ from $rev's (first difference below):"
  diff "$out/ref" "$out/this" | head -n 6
  exit 1
fi
