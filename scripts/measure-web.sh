#!/usr/bin/env bash
# Measures the WebAssembly build against the native one, in one run (scripts/build-web.sh first):
#   - CPU per frame: the whole-game replay played headless by velkaron-sim, natively and as
#     WebAssembly under node (user + system time of the process over the replay's frames),
#     five runs each, interleaved; the medians and their ratio;
# Usage: scripts/measure-web.sh [RUNS]
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WEB_OUT:-$ROOT/build-web}
DATA=$OUT/linux/game
RUNS=${1:-5}
REPLAY=$ROOT/tests/replays/whole-game.vrp
[ -f "$OUT/wasm/game/velkaron-sim.js" ] || { echo "measure-web: run scripts/build-web.sh first" >&2; exit 1; }

frames=$(awk '$1 == "end" { print $2 }' "$REPLAY")

# CPU seconds (user + system) of one command playing the replay, its output checked.
cpu() {
  local t out
  t=$(mktemp)
  out=$( { TIMEFORMAT='%U %S'; time "$@" --data "$DATA" --replay "$REPLAY" </dev/null 2>&1; } 2> "$t") || true
  case "$out" in "replay verified "*) ;; *) echo "measure-web: $*: $out" >&2; rm -f "$t"; exit 1 ;; esac
  awk '{ printf "%.3f\n", $1 + $2 }' "$t"
  rm -f "$t"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

native=() wasm=()
for ((k = 0; k < RUNS; k++)); do
  native+=("$(cpu "$OUT/linux/game/velkaron-sim")")
  wasm+=("$(cpu node "$OUT/wasm/game/velkaron-sim.js")")
done
n=$(printf '%s\n' "${native[@]}" | median)
w=$(printf '%s\n' "${wasm[@]}" | median)
echo "replay: $(basename "$REPLAY"), $frames frames, $RUNS runs each"
awk -v n="$n" -v w="$w" -v f="$frames" 'BEGIN {
  printf "cpu per frame native: %.1f us (median %.2f s)\n", 1e6 * n / f, n
  printf "cpu per frame node:   %.1f us (median %.2f s)\n", 1e6 * w / f, w
  printf "node / native: %.2f\n", w / n }'

