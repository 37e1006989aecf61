#!/usr/bin/env bash
# Builds the Windows x64 package of the game on a Debian machine:
#   build-windows/velkaron-windows-x64.zip
# It installs what it needs (MinGW-w64, Wine, build tools), builds the Windows libraries from
# Debian's own source packages (apt-get source; deb-src entries are derived from this machine's
# apt sources when it has none), cross-compiles velkaron.exe and velkaron-sim.exe with
# cmake/mingw-w64-x86_64.cmake, and packs the programs, their DLLs, the data written by the Linux
# build's media generator (the tracks with their renderings), the font, the licence of every
# part and a read-me.
#
# The built libraries are kept in build-windows/cache/ (keyed by the source package's version
# and the recipe that built it), so a second run only rebuilds the game.
#
# Usage: scripts/build-windows.sh
# Environment: JOBS (parallel jobs, default 2); VELKARON_WINDOWS_OUT (output folder).
# The proof under Wine is scripts/check-windows.sh.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WINDOWS_OUT:-$ROOT/build-windows}
NICE=(nice -n 19)
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
SYSTEM=Windows
# shellcheck source=cross-build.sh
. "$ROOT/scripts/cross-build.sh"
MINGW=x86_64-w64-mingw32
export VELKARON_WINDOWS_PREFIX=$PREFIX

# --- 1. Packages ----------------------------------------------------------------------------
install_packages() {
  "$ROOT/scripts/setup.sh"  # the Linux build: the media generator writes the data
  local packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  mingw-w64-x86-64-dev mingw-w64-tools dpkg-dev ccache ninja-build zip unzip
                  wine wine64 fonts-ipafont-gothic xvfb xauth xdotool imagemagick x11-utils
                  icoutils)
  install_missing "${packages[@]}"
}

# --- 2. Windows libraries from Debian's sources (scripts/cross-build.sh) -------------------
# SDL2 as a DLL, which SDL2_ttf.dll and SDL2_mixer.dll share with the programs.
recipe_sdl2() {
  cmake_lib sdl2 "$1" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

# --- 3. The game ----------------------------------------------------------------------------
# The programs' icon: the generator's drawings of the ship, 16 to 256 pixels (the largest kept as
# PNG inside the icon, as Windows expects).
make_icon() {
  local icons=() s
  for s in 16 24 32 48 64 128; do icons+=("$OUT/linux/extras/icon-$s.png"); done
  icotool -c -o "$OUT/velkaron.ico" "${icons[@]}" --raw="$OUT/linux/extras/icon-256.png" ||
    die "making the icon from $OUT/linux/extras/icon-*.png failed"
}
GAME_CMAKE_ARGS=(-DVELKARON_WINDOWS_ICON="$OUT/velkaron.ico")

# --- 4. The package -------------------------------------------------------------------------
# The DLLs a program imports, found in our prefix or the MinGW runtime, followed recursively.
copy_dlls() {
  local dest=$1 todo=("${@:2}") seen=" " f dll path
  while [ ${#todo[@]} -gt 0 ]; do
    f=${todo[0]}; todo=("${todo[@]:1}")
    for dll in $("$MINGW-objdump" -p "$f" | awk '/DLL Name:/ { print $3 }'); do
      case "$seen" in *" $dll "*) continue ;; esac
      seen="$seen$dll "
      path=""
      for d in "$PREFIX/bin" "/usr/$MINGW/lib" /usr/lib/gcc/$MINGW/*-posix; do
        [ -f "$d/$dll" ] && { path=$d/$dll; break; }
      done
      [ -n "$path" ] || continue  # a DLL of Windows itself
      cp "$path" "$dest/"
      case "$path" in "$PREFIX"/*) ;; *) SYSTEM_FILES+=("$path") ;; esac
      todo+=("$path")
    done
  done
}

package() {
  local stage=$OUT/stage pkg=$OUT/stage/velkaron lic
  rm -rf "$stage"
  mkdir -p "$pkg"
  cp "$OUT/win/game/velkaron.exe" "$OUT/win/game/velkaron-sim.exe" "$pkg/"
  "$MINGW-strip" "$pkg/velkaron.exe" "$pkg/velkaron-sim.exe"
  copy_dlls "$pkg" "$pkg/velkaron.exe" "$pkg/velkaron-sim.exe"
  # The data: everything the media generator wrote into the Linux game folder.
  (cd "$OUT/linux/game" && find . -type f ! -name velkaron ! -name velkaron-sim -print0 |
     xargs -0 cp --parents -t "$pkg")
  # The font of the status strip and the info window.
  mkdir -p "$pkg/fonts"
  cp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$pkg/fonts/"
  # No MIDI patch set: every track of the game plays from its rendering (midi\NAME.ogg, listed in
  # midi\renderings.txt). A player's own MIDI file plays when a Timidity patch set is put in
  # timidity\ beside the program (timidity\timidity.cfg), and is silent otherwise.
  SYSTEM_FILES+=(/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
  # The DLLs keep their exports and lose their debug sections and every other symbol, of no use
  # to a player (the programs are stripped whole).
  local dll
  for dll in "$pkg"/*.dll; do "$MINGW-strip" --strip-unneeded "$dll"; done
  # What the compilers link into every program and DLL: the MinGW-w64 runtime and GCC's.
  local a f
  for a in libgcc.a libgcc_eh.a libstdc++.a libwinpthread.a libmingw32.a libmingwex.a libmsvcrt.a; do
    f=$("$MINGW-g++-posix" -print-file-name="$a")
    [ -f "$f" ] || die "the runtime library $a is not where the compiler says ($f)"
    SYSTEM_FILES+=("$f")
  done
  licences "$pkg" "velkaron.exe, velkaron-sim.exe and the game's data" "built into the DLLs" \
    "The licences of VELKARON for Windows and of every part of its folder." '\'
  sed -i 's/$/\r/' "$pkg/licences/README.txt"
  # Not README.txt: Windows would take it for the game's own Readme.txt (the info window's read-me).
  # Line ends of Windows, for every editor there.
  sed 's/\r$//; s/$/\r/' "$ROOT/dist/windows/README.txt" > "$pkg/README-Windows.txt"
  # Windows does not tell upper from lower case: no two names of the folder may differ only so.
  local clash
  clash=$(cd "$stage" && find velkaron | tr '[:upper:]' '[:lower:]' | sort | uniq -d)
  [ -z "$clash" ] || die "names that Windows would take for one: $clash"
  rm -f "$OUT/velkaron-windows-x64.zip"
  (cd "$stage" && zip -qr -9 "$OUT/velkaron-windows-x64.zip" velkaron)
}

main() {
  install_packages
  build_libraries
  say "writing the game data (Linux build)"
  build_data gamedata
  make_icon
  say "cross-compiling velkaron.exe and velkaron-sim.exe"
  # velkaron-stripshot.exe and velkaron-musiccheck.exe stay out of the zip: scripts/check-windows.sh
  # compares their texts and music with Linux's.
  build_game win velkaron velkaron-sim velkaron-stripshot velkaron-musiccheck
  package
  say "wrote $OUT/velkaron-windows-x64.zip ($(du -h "$OUT/velkaron-windows-x64.zip" | cut -f1)) in $(( $(date +%s) - start )) s"
}

main "$@"
