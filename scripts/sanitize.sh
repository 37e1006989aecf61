#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize preset) and runs
# the whole test suite in it, the soak of 200,000 frames through the whole game included
# (Soak.*); any sanitizer report fails the run.
# Usage: scripts/sanitize.sh [ctest arguments], e.g. -R Soak
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
. scripts/preset.sh
use_preset sanitize
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
# Mesa's software GL driver, which draws the window under Xvfb, is unloaded when SDL closes the
# display, before the leak check at the exit: what it keeps in its own globals for the life of the
# process (a block heap of two 56-byte blocks) would then look lost, from a module that can no
# longer be named. Loaded ahead of the program it stays until the end (ASan is then not first in
# the list of libraries, which it accepts when told).
preload=()
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
if [ -n "$driver" ]; then
  preload=(env "LD_PRELOAD=$driver${LD_PRELOAD:+:$LD_PRELOAD}")
  export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
scripts/with-x.sh "${preload[@]}" ctest --preset sanitize -j"$(nproc)" "$@"
