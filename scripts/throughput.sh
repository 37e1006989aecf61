#!/usr/bin/env bash
# Headless throughput: velkaron-sim plays a long scripted game as fast as the CPU allows, every
# frame painted (frame skip 0), and the frames per second of the whole run are printed.
# Usage: scripts/throughput.sh [BLOCKS]   (one block is 1001 frames; default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
blocks="${1:-100}"
sim=build/game/velkaron-sim
[ -x "$sim" ] || { echo "build the game first (scripts/test.sh or cmake --build build)"; exit 1; }
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
  echo "seed 1"
  echo "frames 1"; echo "down space"; echo "frames 2"; echo "up space"   # start a game from the title
  echo "down space"                                   # and fire for the rest of it
  for ((b = 0; b < blocks; b++)); do
    # Keep the ship alive, bring the boss early, let the next hit beat a fighting boss, and
    # sweep the field from side to side while climbing and diving.
    echo "up space"; echo "frames 1"; echo "down space"  # at the title: the next game
    echo "set barrier 600"
    echo "set stagetime 4800"
    echo "set bosshp 1"
    echo "down left";  echo "down up";   echo "frames 250"; echo "up left";  echo "up up"
    echo "down right"; echo "down down"; echo "frames 500"; echo "up right"; echo "up down"
    echo "down left";  echo "down up";   echo "frames 250"; echo "up left";  echo "up up"
    echo "events" # the event log is printed and emptied
  done
  echo "print stage mode score"
} > "$script"
frames=$((blocks * 1001 + 3))
start=$(date +%s.%N)
"$sim" "$script" | grep -E '^(stage|mode|score)=' | tr '\n' ' '
end=$(date +%s.%N)
echo
echo "$frames frames in $(echo "$end - $start" | bc) s: $(echo "$frames / ($end - $start)" | bc) frames per second"
