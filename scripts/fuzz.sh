#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 300) from its seed corpus.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   targets: values bmp score stage ending readme midi sim replay
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(values bmp score stage ending readme midi sim replay)
scripts/setup.sh --test
. scripts/preset.sh
use_preset fuzz $(printf 'fuzz_%s ' "${targets[@]}")
# The targets write each input as the file under test into a data folder made once per run: on a
# memory file system, where there is one, so that the disk is not written thousands of times a second.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for t in "${targets[@]}"; do
  corpus=$BUILD/corpus/$t
  mkdir -p "$corpus"
  cp -n fuzz/seeds/$t/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$t for ${seconds}s"
  # Inputs per second of wall-clock time (libFuzzer's figure) and per second of CPU time (the
  # target's own speed, whatever else the machine runs).
  log=$BUILD/fuzz_$t.log
  TIMEFORMAT="cpu_seconds %U %S"
  { time "$BUILD/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
      -artifact_prefix="$BUILD/" "$corpus" > "$log" 2>&1; } 2>> "$log" || true
  grep -E 'stat::number_of_executed_units|stat::peak_rss|ERROR|SUMMARY|Done' "$log" || true
  awk -v s="$seconds" '/number_of_executed_units/ {n = $2} /^cpu_seconds/ {c = $2 + $3}
    END { if (c > 0) printf "inputs per second: %.0f (wall), %.0f (CPU)\n", n / s, n / c }' "$log"
done
