#!/usr/bin/env bash
# Installs what is missing, builds everything in Release (the release preset, build/) and runs
# the whole test suite, the SDL tests on a virtual X display (scripts/with-x.sh).
# Usage: scripts/test.sh [ctest arguments], e.g. -R GoldenReplay
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
. scripts/preset.sh
use_preset release
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
scripts/with-x.sh ctest --preset release -j"$(nproc)" "$@"
