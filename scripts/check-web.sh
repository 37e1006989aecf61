#!/usr/bin/env bash
# The proof that the browser build plays the same game (run scripts/build-web.sh first):
#   1. node: every golden replay (tests/replays/*.vrp) verifies in the WebAssembly simulator, and
#      the pictures of every frame have the same digests as in the native build (frame-digests
#      of both builds, line for line);
#   2. headless Chromium (tests/web/page-check.mjs, Debian's chromium driven by playwright-core):
#      the page shows the title, plays the menus replay to "replay verified", keeps the table
#      written by a name entry over a reload, holds its frame period at 20 ms, enters and leaves
#      fullscreen by F11 and by its button, hears a pad, and on screens of device pixel ratios 1,
#      1.25, 2 and 3 (desktop and touch, both orientations) shows the picture centred, filling
#      the page's limiting side, its strip drawn in the screen's own pixels; on a phone (touch,
#      ratio 3, both orientations) plays a run by its touch controls alone, two fingers at once,
#      saves its replay from the pause, and the native simulator verifies that file;
#   3. two pages in one browser (tests/web/store-check.mjs) share the player's files: each
#      enters a name in a game of its own, and after a reload both find both entries; a page
#      shown again has the table as the store holds it;
#   4. the music (tests/web/music-check.mjs): every track played in a page of its own in headless
#      Chromium, what SDL hands the browser recorded for 60 s (MUSIC_SECONDS), sounds as the Linux
#      game's music device plays it on SDL's disk audio driver: loudness over time correlates at
#      least 0.98 and every octave band agrees within 1 dB (velkaron-musiccheck compare, after sox
#      brings the page's rate to the Linux 44100 Hz);
#   5. the load (tests/web/load-check.mjs): from a plain server that compresses nothing, on a line
#      of 20 Mbit/s and 40 ms each way, the bytes before the title (at most 4 MB), the time to it
#      (at most 3 s) and the bytes in all (at most 12 MB); START pressed the moment the title shows;
#      the menus replay verified from a first visit on that line; a reload without the network
#      (the service worker's files); installability; a browser that refuses storage.
# And on its own, a long run: soak (tests/web/soak.mjs) plays the page round after round for
# SOAK_MINUTES (30) and writes its memory and frame period after every round to check/soak.txt.
# Usage: scripts/check-web.sh [node|page|store|music|load|soak]   (default: all but soak)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WEB_OUT:-$ROOT/build-web}
DATA=$OUT/linux/game
WASM=$OUT/wasm
what=${1:-all}
CHECK_NAME=check-web
MUSICCHECK=$OUT/linux/tools/musiccheck/velkaron-musiccheck
# shellcheck source=cross-check.sh
. "$ROOT/scripts/cross-check.sh"
[ -f "$WASM/game/velkaron-sim.js" ] || { echo "check-web: no $WASM/game/velkaron-sim.js: run scripts/build-web.sh first" >&2; exit 1; }

check_node() {
  verify_replays "the simulator under node" node "$WASM/game/velkaron-sim.js" --data "$DATA"
  local tmp
  tmp=$(mktemp -d)
  "$OUT/linux/tests/frame-digests" "$DATA" "$ROOT"/tests/replays/*.vrp > "$tmp/native" || fail "the native frame-digests failed"
  node "$WASM/tests/frame-digests.js" "$DATA" "$ROOT"/tests/replays/*.vrp > "$tmp/wasm" || fail "frame-digests under node failed"
  if cmp -s "$tmp/native" "$tmp/wasm"; then
    say "node: the same frames as natively: $(grep -c '^[0-9]' "$tmp/wasm") frame digests"
  else
    fail "node: frames differ from the native build's (first difference below)"
    diff "$tmp/native" "$tmp/wasm" | head -n 6 >&2
  fi
  rm -rf "$tmp"
}

check_page() {
  local npmdir=$OUT/npm
  [ -d "$npmdir/node_modules/playwright-core" ] || { fail "no playwright-core in $npmdir: run scripts/build-web.sh"; return; }
  [ -f "$OUT/site/index.html" ] || { fail "no $OUT/site/index.html: run scripts/build-web.sh"; return; }
  # Beside its node packages, where node's module lookup finds them.
  cp "$ROOT/tests/web/page-check.mjs" "$ROOT/tests/web/chromium.mjs" "$ROOT/tests/web/screens.mjs" "$npmdir/"
  local run=$OUT/check/touch-run.vrp out
  rm -f "$run"
  if node "$npmdir/page-check.mjs" "$OUT/site" "$ROOT/tests/replays" "$OUT/check"; then
    say "page: all passed (screenshots and figures in $OUT/check/)"
  else
    fail "page: see above"
  fi
  # The run played by touch in the page, saved from it: the same game in the native simulator.
  if [ -f "$run" ]; then
    out=$("$DATA/velkaron-sim" --data "$DATA" --replay "$run" </dev/null 2>&1) || true
    case "$out" in
      "replay verified "*) say "page: the run played by touch, saved from the page, in the native simulator: $out" ;;
      *) fail "page: the run played by touch, saved from the page ($run), in the native simulator: $out" ;;
    esac
  else
    fail "page: no replay saved from the page ($run)"
  fi
}

# A check in headless Chromium that plays whole games: NAME.mjs beside its node packages.
check_player() {
  local name=$1 npmdir=$OUT/npm
  shift
  [ -d "$npmdir/node_modules/playwright-core" ] || { fail "no playwright-core in $npmdir: run scripts/build-web.sh"; return 1; }
  cp "$ROOT/tests/web/$name.mjs" "$ROOT/tests/web/player.mjs" "$ROOT/tests/web/chromium.mjs" "$npmdir/"
  node "$npmdir/$name.mjs" "$OUT/site" "$OUT/check" "$@"
}

check_store() {
  if check_player store-check; then say "store: all passed"; else fail "store: see above"; fi
}

check_soak() {
  if check_player soak "${SOAK_MINUTES:-30}"; then say "soak: passed ($OUT/check/soak.txt)"; else fail "soak: see above"; fi
}

check_music() {
  local npmdir=$OUT/npm seconds=${MUSIC_SECONDS:-60} dir=$OUT/check/music tracks=() t
  [ -x "$MUSICCHECK" ] || { fail "no $MUSICCHECK: run scripts/build-web.sh"; return; }
  [ -f "$WASM/tools/musiccheck/velkaron-musiccheck.js" ] || { fail "no WebAssembly music check: run scripts/build-web.sh"; return; }
  rm -rf "$dir" && mkdir -p "$dir"
  for t in "$DATA"/midi/*.mid; do tracks+=("$(basename "$t")"); done
  cp "$ROOT/tests/web/music-check.mjs" "$ROOT/tests/web/music-page.html" "$ROOT/tests/web/chromium.mjs" "$npmdir/"
  node "$npmdir/music-check.mjs" "$OUT/musicdata" "$WASM/tools/musiccheck" "$dir" "$seconds" "${tracks[@]}" ||
    fail "music: a track did not play in the page (above)"
  music_alike "$dir" "$seconds" "in the page" page_capture "$DATA"/midi/*.mid
}

# NAME MID RAW: the page's recording of the track (music-check.mjs), at the Linux 44100 Hz.
page_capture() {
  local dir=$OUT/check/music name=$1 raw=$3 rate
  [ -f "$dir/$name-page.raw" ] || return 1  # the page check said why, above
  rate=$(cat "$dir/$name-page.rate")
  if [ "$rate" = 44100 ]; then
    mv "$dir/$name-page.raw" "$raw"
  else
    sox -t raw -r "$rate" -e signed -b 16 -c 2 "$dir/$name-page.raw" -t raw -r 44100 "$raw"
    rm -f "$dir/$name-page.raw"
  fi
}

check_load() {
  local npmdir=$OUT/npm
  [ -d "$npmdir/node_modules/playwright-core" ] || { fail "no playwright-core in $npmdir: run scripts/build-web.sh"; return; }
  [ -f "$OUT/site/index.html" ] || { fail "no $OUT/site/index.html: run scripts/build-web.sh"; return; }
  cp "$ROOT/tests/web/load-check.mjs" "$ROOT/tests/web/chromium.mjs" "$npmdir/"
  if node "$npmdir/load-check.mjs" "$OUT/site" "$ROOT/tests/replays" "$OUT/check/load"; then
    say "load: all passed (figures in $OUT/check/load/load.txt, screenshots beside them)"
  else
    fail "load: see above"
  fi
}

case "$what" in
  node) check_node ;;
  page) check_page ;;
  store) check_store ;;
  music) check_music ;;
  load) check_load ;;
  soak) check_soak ;;
  all) check_node; check_page; check_store; check_music; check_load ;;
  *) echo "usage: scripts/check-web.sh [node|page|store|music|load|soak]" >&2; exit 2 ;;
esac
finish
