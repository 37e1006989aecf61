#!/usr/bin/env bash
# The frame periods of real play in the window on a virtual display: plays the golden replay of a whole
# game (tests/replays/whole-game.vrp: the title, the options, stage 1 with its track, stage 2
# after about 128 s) for SECONDS, then prints the median and the maximum frame period and every
# frame longer than 30 ms with what happened in it (the wait for its tick, the game's step, the
# window's showing, and the game's log lines of that frame: caption, music, sounds).
# Usage: scripts/measure-stalls.sh [SECONDS] [REPLAY] [BUILD_DIR]
#   (default 60 s; the build of the release preset, or of PRESET, made or brought up to date here;
#   a BUILD_DIR given is measured as it is)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
replay="${2:-tests/replays/whole-game.vrp}"
scripts/setup.sh --test
if [ -n "${3:-}" ]; then
  BUILD=$3
else
  . scripts/preset.sh
  use_preset "${PRESET:-release}" velkaron gamedata >/dev/null
fi
game=$BUILD/game/velkaron
[ -x "$game" ] || { echo "$game is missing"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run" <<INNER
VELKARON_FRAMESTATS="$work/frames" SDL_AUDIODRIVER="\${SDL_AUDIODRIVER:-dummy}" "$game" --replay "$replay" >/dev/null 2>&1 &
pid=\$!
sleep "$seconds"
kill -TERM \$pid 2>/dev/null || true
wait \$pid || true
INNER
scripts/with-x.sh bash "$work/run"
[ -s "$work/frames" ] || { echo "no frame figures were written"; exit 1; }
echo "== $replay in the window, $seconds s"
grep -E '^(frames|median_period_ms|max_period_ms) ' "$work/frames"
echo "frames longer than 30 ms: $(grep -c '^long_frame ' "$work/frames" || true)"
grep '^long_frame ' "$work/frames" || true
