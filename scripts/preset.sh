# shellcheck shell=bash
# The scripts' one way to build (sourced, not run): the CMake presets of CMakePresets.json, each
# with its own binary folder (release: build/, where players run build/game/velkaron; game: the
# same folder without the test and benchmark tools; debug, sanitize, bench, fuzz).
#
#   use_preset PRESET [TARGET...]   configures PRESET, builds TARGETs (everything when none) and
#                                   sets BUILD to the preset's binary folder
#
# Builds run under nice, with ccache (CMAKE_CXX_COMPILER_LAUNCHER in every preset), JOBS parallel
# jobs (default: the number of processors).

use_preset() {
  local preset=$1 log
  shift
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  log=$(cd "$root" && nice cmake --preset "$preset" 2>&1) || { printf '%s\n' "$log" >&2; return 1; }
  BUILD=$(sed -n 's/^-- Build files have been written to: //p' <<<"$log" | tail -n 1)
  [ -n "$BUILD" ] || { printf '%s\n' "$log" >&2; echo "no binary folder for preset $preset" >&2; return 1; }
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  (cd "$root" && nice cmake --build --preset "$preset" -j"${JOBS:-$(nproc)}" "${targets[@]}")
}
