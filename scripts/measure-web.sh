#!/usr/bin/env bash
# Measures the browser build against the native one, in one run (scripts/build-web.sh first):
#   - CPU per frame: the whole-game replay played headless by velkaron-sim, natively and as
#     WebAssembly under node (user + system time of the process over the replay's frames),
#     five runs each, interleaved; the medians and their ratio;
#   - the download: every file of build-web/site/ as served plain and compressed (gzip -9 and,
#     where installed, brotli), in all;
#   - the page (when the Chromium check's figures are there, build-web/check/page.txt): the time
#     from the page's load to the title's first frame, and the frame periods.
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

if [ -d "$OUT/site" ]; then
  plain=0 gz=0 br=0
  for f in "$OUT"/site/*; do
    [ -f "$f" ] || continue
    p=$(stat -c %s "$f"); g=$(gzip -9c "$f" | wc -c)
    b=-; command -v brotli >/dev/null && b=$(brotli -c "$f" | wc -c)
    printf 'site %-20s %10d plain %10d gzip %10s brotli\n' "$(basename "$f")" "$p" "$g" "$b"
    plain=$((plain + p)); gz=$((gz + g)); [ "$b" = - ] || br=$((br + b))
  done
  printf 'site in all %10.1f MB plain %6.1f MB gzip' "$(echo "$plain / 1048576" | bc -l)" "$(echo "$gz / 1048576" | bc -l)"
  if [ "$br" -gt 0 ]; then printf ' %6.1f MB brotli' "$(echo "$br / 1048576" | bc -l)"; fi
  echo
fi
if [ -f "$OUT/check/page.txt" ]; then
  echo "the page (scripts/check-web.sh page):"
  sed 's/^/  /' "$OUT/check/page.txt"
fi
