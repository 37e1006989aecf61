#!/usr/bin/env bash
# Measures the browser build against the native one, in one run (scripts/build-web.sh first):
#   - CPU per frame: the whole-game replay played headless by velkaron-sim, natively and as
#     WebAssembly under node (user + system time of the process over the replay's frames),
#     five runs each, interleaved; the medians and their ratio;
#   - the download: every file of build-web/site/ as served plain and compressed (gzip -9 and,
#     where installed, brotli), in all;
#   - the page (when the Chromium check's figures are there, build-web/check/page.txt): the time
#     from the page's load to the title's first frame, and the frame periods.
# scripts/measure-web.sh page [SECONDS] measures the page's own frame instead, in one run
# (tests/web/page-frames.mjs in headless Chromium): on screens of the game's own size, 1000x800,
# full HD, 1440x900 at 2 device pixels a point and a phone of 844x390 at 3 in both orientations,
# play started and the fire held for SECONDS (10), the game's frame in the page (Emscripten's
# main-loop callback) and the page's main thread per frame, beside the native simulator's CPU
# per frame of the whole-game replay; and the goals: each screen's mean at most 1.3 times the
# own size's, the own size's at most 20 times the native CPU, 50 frames a second held.
# Usage: scripts/measure-web.sh [RUNS] | scripts/measure-web.sh page [SECONDS]
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WEB_OUT:-$ROOT/build-web}
DATA=$OUT/linux/game
mode=cpu
if [ "${1:-}" = page ]; then mode=page; shift; fi
RUNS=${1:-5}
[ "$mode" = cpu ] || RUNS=3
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

if [ "$mode" = page ]; then
  seconds=${1:-10}
  npmdir=$OUT/npm
  [ -d "$npmdir/node_modules/playwright-core" ] && [ -f "$OUT/site/index.html" ] ||
    { echo "measure-web: run scripts/build-web.sh first" >&2; exit 1; }
  native=()
  for ((k = 0; k < RUNS; k++)); do native+=("$(cpu "$OUT/linux/game/velkaron-sim")"); done
  n=$(printf '%s\n' "${native[@]}" | median)
  nativeUs=$(awk -v n="$n" -v f="$frames" 'BEGIN { printf "%.1f", 1e6 * n / f }')
  echo "native simulator: $nativeUs us of CPU a frame (the whole-game replay, $frames frames, median of $RUNS)"
  cp "$ROOT/tests/web/page-frames.mjs" "$ROOT/tests/web/screens.mjs" "$ROOT/tests/web/chromium.mjs" "$npmdir/"
  node "$npmdir/page-frames.mjs" "$OUT/site" "$OUT/check" "$seconds"
  # The goals, from the figures just measured.
  node -e '
    const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")), native = Number(process.argv[2]);
    const own = r.find((x) => /own size/.test(x.screen));
    if (!own) { console.log("goals: no figure at the own size"); process.exit(1); }
    let ok = true;
    console.log("| screen | field canvas | layer | mean | 95th percentile | main thread a frame | frames a second | mean / own size |");
    console.log("|---|---|---|---|---|---|---|---|");
    for (const x of r) {
      const ratio = x.meanUs / own.meanUs;
      console.log(`| ${x.screen} | ${x.canvas} | ${x.layer} | ${(x.meanUs / 1000).toFixed(2)} ms | ${(x.p95Us / 1000).toFixed(2)} ms | ${(x.mainThreadUs / 1000).toFixed(2)} ms | ${x.fps.toFixed(1)} | ${ratio.toFixed(2)} |`);
      if (ratio > 1.3) ok = false;
      if (x.fps < 49) ok = false;
    }
    const times = own.meanUs / native;
    console.log(`own size: ${times.toFixed(1)} times the native simulator (${native} us a frame)`);
    if (times > 20) ok = false;
    console.log(`goals (each screen at most 1.3 times the own size, the own size at most 20 times native, 49.0 frames a second or more): ${ok ? "held" : "NOT held"}`);
  ' "$OUT/check/frames.json" "$nativeUs"
  exit 0
fi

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
