#!/usr/bin/env bash
# Builds the benchmarks in Release (the release preset: build/, with the game's data, as the game
# and the tests) and runs them: one play frame's update (main without its paint), one paint of a
# busy scene of every stage and one whole headless frame (both), beside one plain copy of a
# 600 x 450 frame, then prints the ratios of their CPU times (targets: update <= 0.1,
# paint <= 2.0, frame <= 2.5).
# Usage: scripts/bench.sh [google benchmark flags], e.g. --benchmark_filter=Paint
#        scripts/bench.sh window [flags]: one frame shown in the real window (on a virtual
#        display), as a ratio to the floor's (a bare window presenting one streaming texture);
#        CPU time of the whole process, the software GL driver's threads included.
# Environment: PRESET (default release; bench builds the game and the benchmarks alone in a
# folder of their own).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
. scripts/preset.sh
if [ "${1:-}" = window ]; then
  shift
  use_preset "${PRESET:-release}" velkaron_window_bench >/dev/null
  exec scripts/with-x.sh "$BUILD/bench/velkaron_window_bench" --benchmark_repetitions=6 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
fi
use_preset "${PRESET:-release}" velkaron_bench gamedata >/dev/null
exec "$BUILD/bench/velkaron_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
