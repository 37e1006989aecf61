#!/usr/bin/env bash
# Measures the real game at window scale 1 and then at scale 2 (a 1200 x 1020 client), in the
# same run on the same virtual display: the CPU share of one core, the peak resident memory and
# the median and maximum frame period, then scale 2 beside scale 1.
# Usage: scripts/measure-scale.sh [SECONDS] [KEYS]   (KEYS=play starts a game and holds Space)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
what="${2:-title}"
game=build/game/velkaron
[ -x "$game" ] || { echo "build the game first (scripts/play.sh or cmake --build build)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/measure" <<'INNER'
set -e
scale=$1 keys=$2 seconds=$3 out=$4 game=$5
# A configuration folder of its own: the player's window settings stay out of it.
XDG_CONFIG_HOME="$out.config" VELKARON_FRAMESTATS="$out.frames" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$game" --scale "$scale" --windowed --sharp &
pid=$!
for i in $(seq 1 100); do wid=$(xdotool search --name VELKARON 2>/dev/null | head -n 1); [ -n "$wid" ] && break; sleep 0.1; done
sleep 1
echo "client $(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" > "$out"
if [ "$keys" = play ]; then
  xdotool key --window "$wid" space; sleep 1; xdotool keydown --window "$wid" space
fi
t0=$(awk '{print $14+$15}' /proc/$pid/stat)
sleep "$seconds"
t1=$(awk '{print $14+$15}' /proc/$pid/stat)
hz=$(getconf CLK_TCK)
echo "cpu_share_of_one_core $(echo "scale=4; ($t1-$t0)/$hz/$seconds" | bc)" >> "$out"
echo "peak_rss_kb $(grep VmHWM /proc/$pid/status | awk '{print $2}')" >> "$out"
kill -TERM $pid; wait $pid || true
grep -E '^(median|max)_period_ms' "$out.frames" >> "$out" || true
INNER
cat > "$work/both" <<INNER
set -e
bash "$work/measure" 1 "$what" "$seconds" "$work/scale1" "$game"
bash "$work/measure" 2 "$what" "$seconds" "$work/scale2" "$game"
INNER
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" bash "$work/both"

echo "== scale 1 ($what, $seconds s)"; cat "$work/scale1"
echo "== scale 2 ($what, $seconds s)"; cat "$work/scale2"
value() { awk -v k="$2" '$1 == k {print $2}' "$work/$1"; }
echo "== scale 2 beside scale 1 (same run, same display)"
for key in cpu_share_of_one_core peak_rss_kb median_period_ms max_period_ms; do
  a=$(value scale1 "$key"); b=$(value scale2 "$key")
  [ -n "$a" ] && [ -n "$b" ] && printf '%-24s scale1 %10s  scale2 %10s  ratio %6.2f\n' "$key" "$a" "$b" "$(echo "$b / $a" | bc -l)"
done
