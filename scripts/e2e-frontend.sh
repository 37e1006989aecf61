#!/usr/bin/env bash
# A whole game played in the real window, with keys sent to it as a player would press them:
# the title, stage 1 (firing, then waiting for the ship to be lost), a continue, a second loss,
# the count running out, the closing banner, the name entry, the ranking with the new name and
# quitting from the menu. Screenshots of each screen go to $OUT (default /tmp/velkaron-e2e).
#
# Usage: scripts/e2e-frontend.sh BUILD_DIR      (needs Xvfb, xdotool, ImageMagick). Without a
#        display it runs itself on one of its own (scripts/with-x.sh). The test suite runs it.
# It plays a copy of the game folder whose score table is lowered (tenth entry 1), so that any
# score enters the table; the game itself is unchanged.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/scripts/with-x.sh" -s 800x600x24 "$0" "$@"
fi

build=$(cd "${1:?usage: e2e-frontend.sh BUILD_DIR}" && pwd)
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
  wid=$(xdotool search --onlyvisible --name '^VELKARON$' 2>/dev/null | head -n 1 || true)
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

# The first frame is shown when the status strip's grey (colour 7) is under the score's label.
first_frame() {
  local end=$(( $(date +%s) + 20 ))
  until [ "$(import -window "$wid" -crop 1x1+430+505 +repage -depth 8 rgb:- 2>/dev/null | od -An -tx1 | tr -d ' \n')" = c0c0c0 ]; do
    [ "$(date +%s)" -lt "$end" ] || fail "no frame was shown"
    sleep 0.1
  done
}

# --- the title: options and back -------------------------------------------------------------
first_frame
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

# The box of Label5 ("HI-SCORE", then "YOUR SCORE" from the first loss of the ship).
label5() { import -window "$wid" -crop 150x30+200+450 +repage rgb:- 2>/dev/null | md5sum; }
# The lower part of the play field: it moves in every play frame (the ground stripes, the shake)
# and stands still on the continue screen, which repaints the frozen scene.
lower() { import -window "$wid" -crop 600x150+0+300 +repage rgb:- 2>/dev/null | md5sum; }
frozen() { local a; a=$(lower); sleep 0.3; [ "$a" = "$(lower)" ]; }
# Flies the ship left and right for about a second (into whatever comes).
fly() {
  xdotool keydown "$1"; sleep 0.5; xdotool keyup "$1"
  xdotool keydown "$2"; sleep 0.5; xdotool keyup "$2"
}

# --- stage 1: fire for a while, then fly about until the ship is lost ----------------------
press space  # START
wait_caption STAGE1 3
sleep 0.6
shot 03-stage1-banner
hiscore=$(label5)
xdotool keydown space
sleep 6
shot 04-stage1-firing
sleep 6
xdotool keyup space
end=$(( $(date +%s) + 240 ))
while [ "$(label5)" = "$hiscore" ]; do
  [ "$(date +%s)" -lt "$end" ] || fail "the ship was not lost within four minutes"
  fly Left Right
  fly Up Down
done
log "the ship is lost (YOUR SCORE shown)"
shot 05-ship-lost
until frozen; do sleep 0.1; done  # the continue count has begun
sleep 1.5
shot 06-continue-count
press space  # continue
end=$(( $(date +%s) + 10 ))
while frozen; do
  [ "$(date +%s)" -lt "$end" ] || fail "play did not resume after Space on the continue screen"
done
shot 07-continued
end=$(( $(date +%s) + 240 ))
until frozen; do
  [ "$(date +%s)" -lt "$end" ] || fail "the ship was not lost again within four minutes"
  fly Right Left
  fly Down Up
done
log "the ship is lost again: the count runs out"
sleep 4
shot 08-count-running
sleep 7.5  # ten seconds in all, then the closing banner
shot 09-closing-banner
wait_caption RANKING 10
sleep 0.5
shot 10-name-entry

# --- the name entry: C, A, B and the end command --------------------------------------------
press Right; press Right; press space  # C
press Left; press Left; press space    # A
press Right; press space               # B
press Left; press Left                 # from B back over A to the end command
shot 11-name-typed
press space
wait_caption VELKARON 3
sleep 0.5
shot 12-title-again
wait_caption RANKING 8  # the menu page gives way to the ranking after six seconds
sleep 0.5
shot 13-ranking-with-new-name
press space  # back to the menu
wait_caption VELKARON 3

# --- quit from the menu ---------------------------------------------------------------------
press Up
press space
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after EXIT"
wait "$pid" || fail "the game ended with status $?"
pid=""
log "score.txt:"; cat "$game/score.txt"
grep -q ',2,0,1,27,27,27,27,27,27,27' "$game/score.txt" || fail "the name CAB is not in score.txt"
log "PASSED: screenshots in $out"
