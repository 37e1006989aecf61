#!/usr/bin/env bash
# The renderings against the live synthesiser: every track (or the ones named) is played through
# the game's music device on SDL's disk audio driver twice, from the game folder (its rendering)
# and from a folder holding only its MIDI file (the live synthesiser), and the two captures are
# compared: the loudness over time (level in windows of 50 ms) must correlate at least 0.95 and
# every octave band must agree within 1 dB. Optionally writes a spectrogram pair per track.
# Usage: scripts/compare-music.sh [BUILD_DIR] [SECONDS] [TRACK.mid ...]
#        SPECTROGRAMS=DIR scripts/compare-music.sh ...   (also DIR/TRACK-live.png, -rendered.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-60}"
shift $(( $# > 2 ? 2 : $# ))
check="$build/tools/musiccheck/velkaron-musiccheck"
[ -x "$check" ] || { echo "build the game first (cmake --build $build): $check is missing"; exit 1; }
midi="$build/game/midi"
tracks=("$@")
[ ${#tracks[@]} -gt 0 ] || { for f in "$midi"/*.mid; do tracks+=("$(basename "$f")"); done; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/live"
status=0
for t in "${tracks[@]}"; do
  name=${t%.mid}
  cp "$midi/$t" "$work/live/$t"  # no list of renderings beside it: the live synthesiser plays it
  "$check" capture "$midi/$t" "$seconds" "$work/$name-rendered.raw" 2>/dev/null
  "$check" capture "$work/live/$t" "$seconds" "$work/$name-live.raw" 2>/dev/null
  echo "== $t"
  "$check" compare "$work/$name-live.raw" "$work/$name-rendered.raw" "$seconds" 0.95 1.0 || status=1
  if [ -n "${SPECTROGRAMS:-}" ]; then
    mkdir -p "$SPECTROGRAMS"
    for way in live rendered; do
      # From the first sound on (the disk driver writes silence while the track loads).
      sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$name-$way.raw" -n silence 1 1 0.01% remix - \
        trim 0 30 spectrogram -x 1200 -y 513 -z 100 -t "$t, $way" -o "$SPECTROGRAMS/$name-$way.png"
    done
  fi
  rm -f "$work/$name-"*.raw
done
exit $status
