#!/usr/bin/env bash
# Lighthouse's audit of the page (scripts/build-web.sh first), as a phone sees it (Lighthouse's
# mobile preset: a slow 4G line and a slowed processor, simulated), from the plain server of
# scripts/serve-web.sh that compresses nothing: prints the four scores (performance,
# accessibility, best practices, SEO) and writes the whole report to build-web/check/lighthouse/.
# Lighthouse 12.2.3 comes from the npm registry once into build-web/lighthouse (13 wants node 22);
# it drives Debian's chromium.
# Usage: scripts/lighthouse-web.sh [PORT]   (default 8643)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WEB_OUT:-$ROOT/build-web}
PORT=${1:-8643}
DIR=$OUT/check/lighthouse
LH=$OUT/lighthouse
[ -f "$OUT/site/index.html" ] || { echo "lighthouse-web: no $OUT/site/index.html: run scripts/build-web.sh first" >&2; exit 1; }
if [ ! -x "$LH/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$LH"
  (cd "$LH" && npm i -E lighthouse@12.2.3 --no-audit --no-fund -q) >&2 || { echo "lighthouse-web: npm i lighthouse failed" >&2; exit 1; }
fi
mkdir -p "$DIR"
VELKARON_WEB_OUT=$OUT "$ROOT/scripts/serve-web.sh" "$PORT" > "$DIR/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do curl -sf -o /dev/null "http://127.0.0.1:$PORT/" && break; sleep 0.1; done
CHROME_PATH=/usr/bin/chromium "$LH/node_modules/.bin/lighthouse" "http://127.0.0.1:$PORT/" --quiet \
  --chrome-flags="--headless=new --no-sandbox" --output=json --output=html --output-path="$DIR/report" >&2 ||
  { echo "lighthouse-web: lighthouse failed" >&2; exit 1; }
node -e '
  const r = require(process.argv[1]);
  const c = r.categories;
  for (const k of ["performance", "accessibility", "best-practices", "seo"])
    console.log(`${c[k].title}: ${Math.round(c[k].score * 100)}`);
  for (const k of ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time", "cumulative-layout-shift"])
    console.log(`  ${r.audits[k].title}: ${r.audits[k].displayValue}`);
  const failed = Object.values(r.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary");
  for (const a of failed) console.log(`  not passed: ${a.title}`);
' "$DIR/report.report.json"
