#!/usr/bin/env bash
# Installs what a fresh Debian 12 / Ubuntu machine lacks to build, run and test the game: every
# tool a script of scripts/ calls (build-windows.sh adds its own cross tools).
# Usage: scripts/setup.sh [--test]   (--test adds the test, fuzz, benchmark and measuring tools;
# the X core fonts let SDL show its own message box under Xvfb, so the tests also meet a real box)
set -euo pipefail

# The build: compilers, CMake (its presets), ccache (every preset compiles through it), Python
# (the record's name table is written at build time), the libraries, the font and the soundfont;
# FluidSynth and libvorbis render the music in the media generator.
packages=(build-essential cmake ccache python3 pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
          fonts-ipafont-gothic timgm6mb-soundfont libcairo2-dev libfluidsynth-dev libvorbis-dev xdg-utils)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
             xvfb xauth xfonts-base xdotool x11-utils imagemagick sox  # the window tests, with-x.sh
             bc git                                  # the measuring scripts, frame-digests.sh
             desktop-file-utils appstream man-db file lintian)  # the installation tests
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in *"install ok installed"*) ;; *) missing+=("$p") ;; esac
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt (an update, an unattended upgrade, a second build) may hold the lock: wait for it.
wait_lock=(-o DPkg::Lock::Timeout=900)
"${SUDO[@]}" apt-get update -qq "${wait_lock[@]}"
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${wait_lock[@]}" "${missing[@]}"
