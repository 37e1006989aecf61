#!/usr/bin/env bash
# Measures the real game at 50 frames per second under Xvfb: the median frame period, the CPU
# share of one core, the peak resident memory and the time from launch (the command starting
# the program) to the first frame shown, the title.
# Usage: scripts/measure-idle.sh [SECONDS] [KEYS]   (KEYS=play starts a game and holds Space)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
what="${2:-title}"
game=build/game/velkaron
[ -x "$game" ] || { echo "build the game first (scripts/play.sh or cmake --build build)"; exit 1; }
stats=$(mktemp)
inner=$(mktemp)
cat > "$inner" <<INNER
set -e
date +%s%N > $stats.launch
VELKARON_FRAMESTATS=$stats SDL_AUDIODRIVER=dummy $game &
pid=\$!
for i in \$(seq 1 100); do wid=\$(xdotool search --name VELKARON 2>/dev/null | head -n 1); [ -n "\$wid" ] && break; sleep 0.1; done
sleep 1
if [ "$what" = play ]; then
  xdotool key --window \$wid space; sleep 1; xdotool keydown --window \$wid space
fi
t0=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
sleep $seconds
t1=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
hz=\$(getconf CLK_TCK)
echo "cpu_share_of_one_core \$(echo "scale=4; (\$t1-\$t0)/\$hz/$seconds" | bc)"
echo "peak_rss_kb \$(grep VmHWM /proc/\$pid/status | awk '{print \$2}')"
kill -TERM \$pid; wait \$pid || true
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner"
cat "$stats"
launch=$(cat "$stats.launch")
first=$(awk '/^first_frame_unix_ms/ {print $2}' "$stats")
[ -n "$first" ] && echo "launch_to_first_frame_ms $(echo "$first - $launch / 1000000" | bc -l | xargs printf '%.1f')"
rm -f "$stats" "$stats.launch" "$inner"
