#!/usr/bin/env bash
# Installs what is missing, builds the game in Release with its data, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/game/velkaron "$@"
