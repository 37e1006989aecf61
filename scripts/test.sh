#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs the whole test suite
# (the SDL tests in a virtual X display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# -noreset: an X server resets when its last client leaves, and a test connecting in that
# moment finds no display (measured: 6 in 150 connections while another client came and went).
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"$(nproc)"
