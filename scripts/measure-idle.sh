#!/usr/bin/env bash
# Measures the real game at 50 frames per second on a virtual display, and then, in the same run
# and on the same display, the floor of the platform stack (velkaron-floor: a bare SDL program
# that opens the same window and sound device and presents a 600 x 450 streaming texture 50
# times a second). For each: the CPU share of one core, the peak resident memory, the time from
# launch (the command starting the program) to the first frame shown, and the median and the
# maximum frame period (every frame longer than 30 ms is listed with what happened in it); then
# the game beside the floor, as ratios and differences.
# Usage: scripts/measure-idle.sh [SECONDS] [KEYS]   (KEYS=play starts a game and holds Space)
# Environment: PRESET, the build to measure (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
what="${2:-title}"
scripts/setup.sh --test
. scripts/preset.sh
use_preset "${PRESET:-release}" velkaron velkaron-floor gamedata >/dev/null
game=$BUILD/game/velkaron
floor=$BUILD/game/velkaron-floor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/both" <<INNER
set -e
bash scripts/measure-window.sh VELKARON "$what" "$seconds" "$work/game" "$game"
bash scripts/measure-window.sh "VELKARON floor" none "$seconds" "$work/floor" "$floor"
INNER
scripts/with-x.sh bash "$work/both"

echo "== game ($what, $seconds s)"; cat "$work/game"
echo "== floor ($seconds s)"; cat "$work/floor"
value() { awk -v k="$2" '$1 == k {print $2}' "$work/$1"; }
echo "== game beside the floor (same run, same display)"
ratio() {  # name key target-text
  local g f; g=$(value game "$2"); f=$(value floor "$2")
  [ -n "$g" ] && [ -n "$f" ] && printf '%-28s game %10s  floor %10s  ratio %6.2f  difference %11.3f  %s\n' \
    "$1" "$g" "$f" "$(echo "$g / $f" | bc -l)" "$(echo "$g - $f" | bc -l)" "$3"
}
ratio "CPU share of one core" cpu_share_of_one_core "(target in play: ratio <= 1.3)"
ratio "peak resident memory (kB)" peak_rss_kb "(target: difference <= 40960 kB)"
ratio "launch to first frame (ms)" launch_to_first_frame_ms "(target: difference <= 60 ms)"
ratio "median frame period (ms)" median_period_ms ""
ratio "maximum frame period (ms)" max_period_ms "(target: game <= 30 ms)"
