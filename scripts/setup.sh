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

say() { printf 'setup: %s\n' "$*"; }
die() { printf 'setup: %s\n' "$*" >&2; exit 1; }
# shellcheck source=apt.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt.sh"
install_missing "${packages[@]}"
