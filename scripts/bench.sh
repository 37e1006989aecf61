#!/usr/bin/env bash
# Builds the benchmarks in Release (build/, with the game's data) and runs them: one play
# frame's update (main without its paint), one paint of a busy scene of every stage and one whole
# headless frame (both), beside one plain copy of a 600 x 450 frame, then prints the ratios of
# their CPU times (targets: update <= 0.1, paint <= 2.5, frame <= 3).
# Usage: scripts/bench.sh [google benchmark flags], e.g. --benchmark_filter=Paint
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELKARON_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
exec build/bench/velkaron_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
