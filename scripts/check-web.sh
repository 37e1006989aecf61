#!/usr/bin/env bash
# The proof that the browser build plays the same game (run scripts/build-web.sh first):
#   1. node: every golden replay (tests/replays/*.vrp) verifies in the WebAssembly simulator, and
#      the pictures of every frame have the same digests as in the native build (frame-digests
#      of both builds, line for line);
#   2. headless Chromium (tests/web/page-check.mjs, Debian's chromium driven by playwright-core):
#      the page shows the title, plays the menus replay to "replay verified", keeps the table
#      written by a name entry over a reload, and holds its frame period at 20 ms.
# Usage: scripts/check-web.sh [node|page]   (default: both)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WEB_OUT:-$ROOT/build-web}
DATA=$OUT/linux/game
WASM=$OUT/wasm
what=${1:-all}

say() { printf 'check-web: %s\n' "$*"; }
fail() { printf 'check-web: FAILED: %s\n' "$*" >&2; failures=$((failures + 1)); }
failures=0
[ -f "$WASM/game/velkaron-sim.js" ] || { echo "check-web: no $WASM/game/velkaron-sim.js: run scripts/build-web.sh first" >&2; exit 1; }

check_node() {
  local r out
  for r in "$ROOT"/tests/replays/*.vrp; do
    out=$(node "$WASM/game/velkaron-sim.js" --data "$DATA" --replay "$r" </dev/null 2>&1) || true
    case "$out" in
      "replay verified "*) say "node: $(basename "$r"): $out" ;;
      *) fail "node: $(basename "$r"): $out" ;;
    esac
  done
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
  cp "$ROOT/tests/web/page-check.mjs" "$npmdir/"
  if node "$npmdir/page-check.mjs" "$OUT/site" "$ROOT/tests/replays" "$OUT/check"; then
    say "page: all passed (screenshots and figures in $OUT/check/)"
  else
    fail "page: see above"
  fi
}

case "$what" in
  node) check_node ;;
  page) check_page ;;
  all) check_node; check_page ;;
  *) echo "usage: scripts/check-web.sh [node|page]" >&2; exit 2 ;;
esac
if [ "$failures" -gt 0 ]; then say "$failures check(s) failed"; exit 1; fi
say "all checks passed"
