#!/usr/bin/env bash
# Builds the benchmarks in Release (build/, with the game's data) and runs them: one play
# frame's update (main without its paint), one paint of a busy scene of every stage and one whole
# headless frame (both), beside one plain copy of a 600 x 450 frame, then prints the ratios of
# their CPU times (targets: update <= 0.1, paint <= 2.5, frame <= 3).
# Usage: scripts/bench.sh [google benchmark flags], e.g. --benchmark_filter=Paint
#        scripts/bench.sh window [flags]: one frame shown in the real window (under Xvfb), as a
#        ratio to the floor's (a bare window presenting one streaming texture); CPU time of the
#        whole process, the software GL driver's threads included.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELKARON_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
if [ "${1:-}" = window ]; then
  shift
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" build/bench/velkaron_window_bench --benchmark_repetitions=6 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
fi
exec build/bench/velkaron_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
