#!/usr/bin/env bash
# Measures the real game at window scale 1 and then at scale 2 (a 1200 x 1020 client), in the
# same run on the same virtual display: the CPU share of one core, the peak resident memory and
# the median and maximum frame period (and every frame over 30 ms), then scale 2 beside scale 1.
# Usage: scripts/measure-scale.sh [SECONDS] [KEYS]   (KEYS=play starts a game and holds Space)
# Environment: PRESET, the build to measure (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
what="${2:-title}"
scripts/setup.sh --test
. scripts/preset.sh
use_preset "${PRESET:-release}" velkaron gamedata >/dev/null
game=$BUILD/game/velkaron
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/both" <<INNER
set -e
# A configuration folder of its own for each: the player's window settings stay out of it.
XDG_CONFIG_HOME="$work/scale1.config" bash scripts/measure-window.sh VELKARON "$what" "$seconds" "$work/scale1" \
  "$game" --scale 1 --windowed --sharp
XDG_CONFIG_HOME="$work/scale2.config" bash scripts/measure-window.sh VELKARON "$what" "$seconds" "$work/scale2" \
  "$game" --scale 2 --windowed --sharp
INNER
scripts/with-x.sh -s 1920x1200x24 bash "$work/both"

echo "== scale 1 ($what, $seconds s)"; cat "$work/scale1"
echo "== scale 2 ($what, $seconds s)"; cat "$work/scale2"
value() { awk -v k="$2" '$1 == k {print $2}' "$work/$1"; }
echo "== scale 2 beside scale 1 (same run, same display)"
for key in cpu_share_of_one_core peak_rss_kb median_period_ms max_period_ms; do
  a=$(value scale1 "$key"); b=$(value scale2 "$key")
  [ -n "$a" ] && [ -n "$b" ] && printf '%-24s scale1 %10s  scale2 %10s  ratio %6.2f\n' "$key" "$a" "$b" "$(echo "$b / $a" | bc -l)"
done
