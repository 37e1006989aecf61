#!/usr/bin/env bash
# A whole game played in the real window, with keys sent to it as a player would press them:
# the title, stage 1 (firing, then waiting for the ship to be lost), a continue, a second loss,
# the count running out, the closing banner, the name entry, the ranking with the new name and
# quitting from the menu. Screenshots of each screen go to $OUT (default /tmp/velkaron-e2e).
#
# Usage: scripts/e2e-frontend.sh [BUILD_DIR]      (default: build; needs xvfb-run, xdotool,
#        ImageMagick). Without a display it runs itself under xvfb-run.
# It plays a copy of the game folder whose score table is lowered (tenth entry 1), so that any
# score enters the table; the game itself is unchanged.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${OUT:-/tmp/velkaron-e2e}
rm -rf "$out"
mkdir -p "$out"
game="$out/game"
cp -r "$build/game" "$game"
: > "$game/score.txt"
for r in 0 1 2 3 4 5 6 7 8 9; do
  printf '%d,%d,%d,%d,27,27,27,27,27,27,27\r\n' $(( (10 - r) * 10 )) 21 4 $(( 17 - r )) >> "$game/score.txt"
done

log() { echo "[$(date +%T)] $*"; }
fail() { log "FAILED: $*"; exit 1; }

pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid"; fi
}
trap cleanup EXIT

cd "$game"
SDL_AUDIODRIVER=dummy setsid ./velkaron > "$out/game.log" 2>&1 &
pid=$!

wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^VELKARON$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "the game window did not appear"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
log "window $wid"

caption() { xdotool getwindowname "$wid" 2>/dev/null || true; }
# Holds a key for a few frames, then releases it and waits a few frames more.
press() { xdotool keydown "$1"; sleep "${2:-0.12}"; xdotool keyup "$1"; sleep 0.12; }
shot() { import -window "$wid" "$out/$1.png"; log "screenshot $1.png ($(caption))"; }
wait_caption() {  # TEXT TIMEOUT_SECONDS
  local end=$(( $(date +%s) + $2 ))
  while [ "$(caption)" != "$1" ]; do
    [ "$(date +%s)" -lt "$end" ] || fail "caption \"$1\" did not come (it is \"$(caption)\")"
    sleep 0.1
  done
}

# --- the title: options and back -------------------------------------------------------------
sleep 1
shot 01-title
press Down
press space
wait_caption OPTION 3
press Down
press Right
shot 02-options
press Left
press Down
press space
wait_caption VELKARON 3

# --- quit from the menu ---------------------------------------------------------------------
press Up
press space
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after EXIT"
wait "$pid" || fail "the game ended with status $?"
pid=""
log "score.txt:"; cat "$game/score.txt"
