#!/usr/bin/env bash
# Installs what is missing, builds the game in Release with its data and starts it. The game
# preset builds in build/, configured as the release preset of the tests and benchmarks but
# without them (no test tools needed): one folder, each object built once for all three.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/preset.sh
use_preset game velkaron velkaron-sim gamedata
exec "$BUILD/game/velkaron" "$@"
