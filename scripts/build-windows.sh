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
CACHE=$OUT/cache
SRC=$CACHE/src
PREFIX=$CACHE/prefix
JOBS=${JOBS:-2}
NICE=(nice -n 19)
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
MINGW=x86_64-w64-mingw32
export VELKARON_WINDOWS_PREFIX=$PREFIX
start=$(date +%s)

say() { printf 'build-windows: %s\n' "$*"; }
die() { printf 'build-windows: %s\n' "$*" >&2; exit 1; }

# Packages, deb-src entries, unpacked sources and cached library builds, as the web build has them.
CMAKE_LIB_ARGS=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN")
RECIPE_FILES=("$TOOLCHAIN")
# shellcheck source=debian-source.sh
. "$ROOT/scripts/debian-source.sh"

# --- 1. Packages ----------------------------------------------------------------------------
install_packages() {
  "$ROOT/scripts/setup.sh"  # the Linux build: the media generator writes the data
  local packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  mingw-w64-x86-64-dev mingw-w64-tools dpkg-dev ccache ninja-build zip unzip
                  wine wine64 fonts-ipafont-gothic xvfb xauth xdotool imagemagick x11-utils
                  icoutils)
  install_missing "${packages[@]}"
}

# --- 2. Windows libraries from Debian's sources ---------------------------------------------
recipe_sdl2() {
  cmake_lib sdl2 "$1" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
}
recipe_freetype() {
  # Only TrueType and OpenType outlines are needed: no compressed fonts, no PNG glyphs.
  cmake_lib freetype "$1" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
recipe_harfbuzz() {
  # Shaping as Debian's SDL2_ttf does on Linux (kerning, marks), through FreeType's faces, with
  # HarfBuzz's own Unicode tables; a static library built into SDL2_ttf.dll.
  cmake_lib harfbuzz "$1" -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF
}
recipe_sdl2_ttf() {
  cmake_lib sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}
recipe_sdl2_mixer() {
  # WAV effects; the tracks' renderings in Ogg Vorbis (the mixer's own decoder, stb_vorbis); a
  # player's own MIDI track through the mixer's own synthesiser when a patch set is put beside
  # the game; no other formats.
  cmake_lib sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF \
    -DSDL2MIXER_MIDI_NATIVE=OFF -DSDL2MIXER_MIDI_TIMIDITY=ON -DSDL2MIXER_WAVE=ON
}

# The libraries of the zip, in the order they are built: source package, recipe.
LIBRARIES=(libsdl2 recipe_sdl2  freetype recipe_freetype  harfbuzz recipe_harfbuzz
           libsdl2-ttf recipe_sdl2_ttf  libsdl2-mixer recipe_sdl2_mixer)

# --- 3. The game ----------------------------------------------------------------------------
build_data() {
  # The data is what the Linux build's media generator writes, byte for byte.
  "${NICE[@]}" cmake -S "$ROOT" -B "$OUT/linux" -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > "$OUT/linux.log" 2>&1 ||
    { tail -n 30 "$OUT/linux.log" >&2; die "configuring the Linux build failed"; }
  "${NICE[@]}" cmake --build "$OUT/linux" -j "$JOBS" --target gamedata >> "$OUT/linux.log" 2>&1 ||
    { tail -n 30 "$OUT/linux.log" >&2; die "writing the game data failed"; }
  # The programs' icon: the generator's drawings of the ship, 16 to 256 pixels (the largest
  # kept as PNG inside the icon, as Windows expects).
  local icons=() s
  for s in 16 24 32 48 64 128; do icons+=("$OUT/linux/extras/icon-$s.png"); done
  icotool -c -o "$OUT/velkaron.ico" "${icons[@]}" --raw="$OUT/linux/extras/icon-256.png" ||
    die "making the icon from $OUT/linux/extras/icon-*.png failed"
}

build_game() {
  "${NICE[@]}" cmake -S "$ROOT" -B "$OUT/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=OFF -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DVELKARON_WINDOWS_ICON="$OUT/velkaron.ico" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > "$OUT/win.log" 2>&1 ||
    { tail -n 30 "$OUT/win.log" >&2; die "configuring the Windows build failed (log: $OUT/win.log)"; }
  # velkaron-stripshot.exe and velkaron-musiccheck.exe stay out of the zip: scripts/check-windows.sh
  # compares their texts and music with Linux's.
  "${NICE[@]}" cmake --build "$OUT/win" -j "$JOBS" --target velkaron velkaron-sim velkaron-stripshot \
    velkaron-musiccheck \
    >> "$OUT/win.log" 2>&1 ||
    { tail -n 30 "$OUT/win.log" >&2; die "cross-compiling the game failed (log: $OUT/win.log)"; }
}

# --- 4. The package -------------------------------------------------------------------------
# The files of the zip copied from Debian packages of this machine (a DLL of the MinGW runtime,
# the font): their packages' copyright files go into the zip.
SYSTEM_FILES=()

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
  licences "$pkg"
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

# The licence of every file of the zip, in licences\, derived from what was built and copied:
#   VELKARON.txt       the game's own (LICENSE): the programs and the data
#   SOURCE.txt         the Debian copyright file of each source package built (every part of
#                      it and its licence), for the DLLs and what is built into them
#   PACKAGE.txt        the copyright file of each Debian package a file of the zip comes from:
#                      the MinGW runtime linked into the programs and the DLLs, the font
#                      (and any DLL of the runtime beside the programs)
#   common\NAME.txt    every licence those files name by its place in /usr/share/common-licenses
# and README.txt, which says which file covers what.
licences() {
  local dir=$1 lic=$1/licences k pkg f a doc name index=() refs dlls
  rm -rf "$lic"
  mkdir -p "$lic/common"
  cp "$ROOT/LICENSE" "$lic/VELKARON.txt"
  index+=("VELKARON.txt|velkaron.exe, velkaron-sim.exe and the game's data (MIT License)")
  for ((k = 0; k < ${#LIBRARIES[@]}; k += 2)); do
    pkg=${LIBRARIES[k]}
    cp "$(source_dir "$pkg")/debian/copyright" "$lic/$pkg.txt"
    dlls=""
    for f in $(sed -n 's|^bin/\(.*\.dll\)$|\1|p' "$PREFIX/.built/$pkg-"[0-9]*); do
      [ -f "$dir/$f" ] && dlls="$dlls, $f"
    done
    dlls=${dlls#, }
    index+=("$pkg.txt|${dlls:-built into the DLLs} (Debian source package $pkg)")
  done
  # What the compilers link into every program and DLL: the MinGW-w64 runtime and GCC's.
  for a in libgcc.a libgcc_eh.a libstdc++.a libwinpthread.a libmingw32.a libmingwex.a libmsvcrt.a; do
    f=$("$MINGW-g++-posix" -print-file-name="$a")
    [ -f "$f" ] || die "the runtime library $a is not where the compiler says ($f)"
    SYSTEM_FILES+=("$f")
  done
  local -A from=()
  for f in "${SYSTEM_FILES[@]}"; do
    pkg=$(dpkg -S "$(readlink -f "$f")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    [ -n "$pkg" ] || die "no Debian package owns $f: its licence is unknown"
    doc=$(readlink -f "/usr/share/doc/$pkg/copyright")
    [ -f "$doc" ] || die "the package $pkg has no copyright file"
    name=$(basename "$(dirname "$doc")")  # packages built from one source share theirs
    cp "$doc" "$lic/$name.txt"
    case " ${from[$name]:-} " in *" $pkg "*) ;; *) from[$name]="${from[$name]:-} $pkg" ;; esac
  done
  for name in "${!from[@]}"; do index+=("$name.txt|Debian packages:${from[$name]}"); done
  # The texts named by their place on a Debian system.
  refs=$(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+_-]*' "$lic"/*.txt | sed 's|.*/||; s|\.*$||' | sort -u)
  for name in $refs; do
    f=$(readlink -f "/usr/share/common-licenses/$name")
    [ -f "$f" ] || die "a licence names /usr/share/common-licenses/$name, which this machine lacks"
    cp "$f" "$lic/common/$name.txt"
  done
  { echo "The licences of VELKARON for Windows and of every part of its folder."
    echo
    { printf '%s\n' "${index[0]}"; printf '%s\n' "${index[@]:1}" | sort; } |
      awk -F'|' '{ printf "  %-28s %s\n", $1, $2 }'
    echo
    echo "Where a file names a licence by its place on a Debian system (a file NAME in the"
    echo "folder /usr/share/common-licenses), its full text is common\\NAME.txt here."
  } | sed 's/$/\r/' > "$lic/README.txt"
}

main() {
  install_packages
  add_deb_src
  mkdir -p "$CACHE"
  local k
  for ((k = 0; k < ${#LIBRARIES[@]}; k += 2)); do library "${LIBRARIES[k]}" "${LIBRARIES[k + 1]}"; done
  say "writing the game data (Linux build)"
  build_data
  say "cross-compiling velkaron.exe and velkaron-sim.exe"
  build_game
  package
  say "wrote $OUT/velkaron-windows-x64.zip ($(du -h "$OUT/velkaron-windows-x64.zip" | cut -f1)) in $(( $(date +%s) - start )) s"
}

main "$@"
