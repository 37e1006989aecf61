# What the checks of a build for another system share (check-web.sh, check-windows.sh): their
# messages and count of failures, the golden replays, and the music against Linux's.
# The caller sets ROOT (the checkout), CHECK_NAME (its name in messages) and, for the music,
# MUSICCHECK (the Linux velkaron-musiccheck).

say() { printf '%s: %s\n' "$CHECK_NAME" "$*"; }
fail() { printf '%s: FAILED: %s\n' "$CHECK_NAME" "$*" >&2; failures=$((failures + 1)); }
failures=0

# The check's end: how many failed (exit status 1), or all passed.
finish() {
  if [ "$failures" -gt 0 ]; then
    printf '%s: %s check(s) failed\n' "$CHECK_NAME" "$failures" >&2
    exit 1
  fi
  say "all checks passed"
}

# verify_replays WHERE COMMAND...: every golden replay (tests/replays/*.vrp) played by
# COMMAND --replay FILE says "replay verified".
verify_replays() {
  local where=$1 r out n=0 verified=0
  shift
  for r in "$ROOT"/tests/replays/*.vrp; do
    n=$((n + 1))
    out=$("$@" --replay "$r" < /dev/null 2>&1 | tr -d '\r') || true
    if grep -q '^replay verified ' <<<"$out"; then
      verified=$((verified + 1))
    else
      fail "$where: $(basename "$r"): $out"
    fi
  done
  say "golden replays verified in $where: $verified of $n"
}

# music_alike DIR SECONDS WHERE CAPTURE MID...: every track (its MIDI file) played through the
# game's music device for SECONDS on Linux, on SDL's disk audio driver (velkaron-musiccheck
# capture, DIR/NAME-linux.txt), and WHERE by CAPTURE NAME MID RAW (which writes RAW, 16-bit
# stereo at 44100 Hz, or fails the track itself and returns 1); the two captures must be alike:
# loudness over time correlating at least 0.98 and every octave band within 1 dB
# (DIR/NAME-music.txt).
music_alike() {
  local dir=$1 seconds=$2 where=$3 capture=$4 mid name linux other alike=0
  shift 4
  for mid; do
    name=$(basename "$mid" .mid)
    linux=$dir/$name-linux.raw other=$dir/$name-other.raw
    if ! "$MUSICCHECK" capture "$mid" "$seconds" "$linux" > "$dir/$name-linux.txt" 2>&1; then
      fail "music: $name.mid does not play on Linux: $(cat "$dir/$name-linux.txt")"
    elif "$capture" "$name" "$mid" "$other"; then
      if "$MUSICCHECK" compare "$linux" "$other" "$seconds" 0.98 1.0 > "$dir/$name-music.txt" 2>&1; then
        alike=$((alike + 1))
      else
        fail "music: $name.mid sounds different $where: $(cat "$dir/$name-music.txt")"
      fi
    fi
    rm -f "$linux" "$other"
  done
  say "music: $alike of $# tracks $where as on Linux (loudness correlation at least 0.98, octave bands within 1 dB; $dir/*-music.txt)"
}
