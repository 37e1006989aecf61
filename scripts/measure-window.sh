#!/usr/bin/env bash
# One program measured in its window on the current X display: started, given its keys,
# measured for SECONDS and closed. Writes its figures to OUT, one "key value" per line: the
# client's size, the CPU share of one core, the peak resident memory, the frame figures the
# program writes itself (VELKARON_FRAMESTATS: median and maximum frame period, every frame
# longer than 30 ms) and the time from launch (this command starting it) to its first frame.
# The caller's environment is the program's (XDG_CONFIG_HOME, SDL_AUDIODRIVER: dummy unless set).
# Usage: scripts/measure-window.sh WINDOW KEYS SECONDS OUT PROGRAM [ARGS...]
#   WINDOW: the window's name as xdotool searches it; KEYS=play starts a game and holds Space.
set -euo pipefail
window=$1 keys=$2 seconds=$3 out=$4
shift 4
date +%s%N > "$out.launch"
VELKARON_FRAMESTATS="$out.frames" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@" &
pid=$!
wid=
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name "$window" 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window named $window appeared" >&2; kill -TERM $pid; exit 1; }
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
# Space is let go: a key left down on the display would be down for the next program too.
[ "$keys" != play ] || xdotool keyup --window "$wid" space
kill -TERM $pid; wait $pid || true
cat "$out.frames" >> "$out"
first=$(awk '/^first_frame_unix_ms/ {print $2}' "$out.frames")
[ -n "$first" ] && echo "launch_to_first_frame_ms $(echo "$first - $(cat "$out.launch") / 1000000" | bc -l | xargs printf '%.1f')" >> "$out"
true
