#!/usr/bin/env bash
# What the player hears, measured: the real game plays two recorded runs in its window on a
# virtual display (stage 1 with Space held for 25 s; the same run on through the first boss fight, 126 s),
# with SDL's disk driver writing the mixed sound to a file; prints the peak and RMS levels and
# how many samples sit at full scale (clipped), per run.
# Usage: scripts/measure-mix.sh [BUILD_DIR]
#   (default: the build of the release preset, or of PRESET, made or brought up to date here; a
#   BUILD_DIR given is measured as it is)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
if [ -n "${1:-}" ]; then
  build=$1
else
  . scripts/preset.sh
  use_preset "${PRESET:-release}" velkaron velkaron-sim gamedata >/dev/null
  build=$BUILD
fi
for p in "$build/game/velkaron" "$build/game/velkaron-sim"; do
  [ -x "$p" ] || { echo "$p is missing"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # name frames
  printf 'frames 1\ndown space\nframes %s\n' "$2" > "$work/$1.txt"
  "$build/game/velkaron-sim" --record "$work/$1.vrp" "$work/$1.txt"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" XDG_CONFIG_HOME="$work/config" \
    scripts/with-x.sh "$build/game/velkaron" --replay "$work/$1.vrp" >/dev/null 2>&1
  python3 - "$1" "$work/$1.raw" <<'PY'
import array, math, sys
a = array.array('h')
a.frombytes(open(sys.argv[2], 'rb').read())
seconds = len(a) / 2 / 44100
peak = max(max(a), -min(a))
rms = math.sqrt(sum(x * x for x in a) / len(a))
clipped = sum(1 for x in a if x in (32767, -32768))
db = lambda v: 20 * math.log10(max(v, 1) / 32768)
print(f"{sys.argv[1]:<24} {seconds:6.1f} s  peak {db(peak):6.2f} dBFS  RMS {db(rms):6.2f} dBFS  "
      f"clipped samples {clipped} ({clipped / seconds:.0f} per second)")
PY
}
measure "stage 1, Space held" 1250
measure "through the first boss" 6300
