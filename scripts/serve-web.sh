#!/usr/bin/env bash
# Serves the page (build-web/site/, written by scripts/build-web.sh) on this machine only, for a
# local try: http://127.0.0.1:PORT/
# The page keeps its high-score table and settings in the browser's storage of its address, the
# port included: serve it at the same port each time to find them again.
# Usage: scripts/serve-web.sh [PORT]   (default 8642; VELKARON_WEB_OUT names another output folder)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SITE=${VELKARON_WEB_OUT:-$ROOT/build-web}/site
PORT=${1:-8642}
case "$PORT" in *[!0-9]* | "") echo "serve-web: the port is a number, not '$PORT'" >&2; exit 2 ;; esac
[ -f "$SITE/index.html" ] || { echo "serve-web: no $SITE/index.html: run scripts/build-web.sh first" >&2; exit 1; }
echo "serve-web: http://127.0.0.1:$PORT/ (Ctrl+C ends)"
# Python's own server, bound to the loopback address only; the page's files as they are.
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
