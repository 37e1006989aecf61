# The steps a build of the game for another system shares (build-web.sh, build-windows.sh): the
# libraries from Debian's source packages (scripts/debian-source.sh), the data the Linux build
# writes, the game built with the other system's toolchain, and the licence of every part of
# what is handed out.
# The caller sets
#   ROOT       the checkout
#   OUT        the build's folder ($OUT/linux: the Linux build, $OUT/cache: the libraries)
#   NICE       the command prefix of heavy steps
#   TOOLCHAIN  the other system's CMake toolchain file
#   SYSTEM     the other system's name in messages (WebAssembly, Windows)
# before it sources this file, and defines recipe_sdl2 (SDL2 is built in each system's own way).
# This file sets say, die and what scripts/debian-source.sh asks for (CMAKE_LIB_ARGS: the
# toolchain; the caller may add to it).

start=$(date +%s)
CACHE=$OUT/cache
SRC=$CACHE/src
PREFIX=$CACHE/prefix
JOBS=${JOBS:-2}
CMAKE_LIB_ARGS=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN")
RECIPE_FILES=("$TOOLCHAIN")
say() { printf '%s: %s\n' "$(basename "$0" .sh)" "$*"; }
die() { printf '%s: %s\n' "$(basename "$0" .sh)" "$*" >&2; exit 1; }
# shellcheck source=debian-source.sh
. "$ROOT/scripts/debian-source.sh"

# --- The libraries ----------------------------------------------------------------------------
# Static where the system's build does not ask otherwise (CMAKE_LIB_ARGS, recipe_sdl2): FreeType
# and HarfBuzz are built static unless told otherwise.
recipe_freetype() {
  # Only TrueType and OpenType outlines are needed: no compressed fonts, no PNG glyphs.
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
recipe_harfbuzz() {
  # Shaping as Debian's SDL2_ttf does on Linux (kerning, marks), so the texts have the desktop
  # game's widths, through FreeType's faces, with HarfBuzz's own Unicode tables.
  cmake_lib harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF
}
recipe_sdl2_ttf() {
  cmake_lib sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}
recipe_sdl2_mixer() {
  # WAV effects; the tracks' renderings in Ogg Vorbis (the mixer's own decoder, stb_vorbis); a
  # MIDI track through the mixer's own synthesiser (a player's own track, where a patch set is
  # given); no other formats, no library loaded at run time.
  cmake_lib sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF \
    -DSDL2MIXER_MIDI_NATIVE=OFF -DSDL2MIXER_MIDI_TIMIDITY=ON -DSDL2MIXER_WAVE=ON
}

# The libraries, in the order they are built: source package, recipe.
LIBRARIES=(libsdl2 recipe_sdl2  freetype recipe_freetype  harfbuzz recipe_harfbuzz
           libsdl2-ttf recipe_sdl2_ttf  libsdl2-mixer recipe_sdl2_mixer)

build_libraries() {
  add_deb_src
  mkdir -p "$CACHE"
  local k
  for ((k = 0; k < ${#LIBRARIES[@]}; k += 2)); do library "${LIBRARIES[k]}" "${LIBRARIES[k + 1]}"; done
}

# --- The game ---------------------------------------------------------------------------------
# build_data TARGET...: the Linux build in $OUT/linux, with the targets the build and its checks
# need; its media generator writes the data (gamedata), byte for byte what the native game has.
build_data() {
  "${NICE[@]}" cmake -S "$ROOT" -B "$OUT/linux" -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > "$OUT/linux.log" 2>&1 ||
    { tail -n 30 "$OUT/linux.log" >&2; die "configuring the Linux build failed"; }
  "${NICE[@]}" cmake --build "$OUT/linux" -j "$JOBS" --target "$@" >> "$OUT/linux.log" 2>&1 ||
    { tail -n 30 "$OUT/linux.log" >&2; die "writing the game data failed"; }
}

# build_game DIR TARGET...: the game built for the other system in $OUT/DIR (log: $OUT/DIR.log),
# with the libraries of $PREFIX and the configure arguments GAME_CMAKE_ARGS.
build_game() {
  local dir=$1
  shift
  "${NICE[@]}" cmake -S "$ROOT" -B "$OUT/$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DVELKARON_TESTS=OFF -DCMAKE_PREFIX_PATH="$PREFIX" \
    "${GAME_CMAKE_ARGS[@]}" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > "$OUT/$dir.log" 2>&1 ||
    { tail -n 30 "$OUT/$dir.log" >&2; die "configuring the $SYSTEM build failed (log: $OUT/$dir.log)"; }
  "${NICE[@]}" cmake --build "$OUT/$dir" -j "$JOBS" --target "$@" >> "$OUT/$dir.log" 2>&1 ||
    { tail -n 30 "$OUT/$dir.log" >&2; die "building the game for $SYSTEM failed (log: $OUT/$dir.log)"; }
}
GAME_CMAKE_ARGS=()

# --- The licences -----------------------------------------------------------------------------
# The files copied into what is handed out from Debian packages of this machine, or linked into
# its programs from them (a runtime, the font): their packages' copyright files go with them.
SYSTEM_FILES=()

# licences DIR OURS BUILT_INTO TITLE SEPARATOR: the licence of every file of DIR, in DIR/licences/, derived
# from what was built and copied:
#   VELKARON.txt       the game's own (LICENSE): OURS (the programs, the page, the data)
#   SOURCE.txt         the Debian copyright file of each source package built (every part of
#                      it and its licence), for its files in DIR or, where none is, what it is
#                      built into (BUILT_INTO)
#   PACKAGE.txt        the copyright file of each Debian package a file of SYSTEM_FILES comes
#                      from (packages built from one source share theirs)
#   common/NAME.txt    every licence those files name by its place in /usr/share/common-licenses
# and README.txt, which says which file covers what; its first line is TITLE, and it names the
# folder common by the system's SEPARATOR of folders (/ or \).
licences() {
  local dir=$1 ours=$2 built_into=$3 title=$4 separator=$5 lic=$1/licences k pkg f doc name index=() refs files
  rm -rf "$lic"
  mkdir -p "$lic/common"
  cp "$ROOT/LICENSE" "$lic/VELKARON.txt"
  index+=("VELKARON.txt|$ours (MIT License)")
  for ((k = 0; k < ${#LIBRARIES[@]}; k += 2)); do
    pkg=${LIBRARIES[k]}
    cp "$(source_dir "$pkg")/debian/copyright" "$lic/$pkg.txt"
    files=""
    for f in $(sed -n 's|^bin/||p' "$PREFIX/.built/$pkg-"[0-9]*); do
      [ -f "$dir/$f" ] && files="$files, $f"
    done
    files=${files#, }
    index+=("$pkg.txt|${files:-$built_into} (Debian source package $pkg)")
  done
  local -A from=()
  for f in "${SYSTEM_FILES[@]}"; do
    pkg=$(dpkg -S "$(readlink -f "$f")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    [ -n "$pkg" ] || die "no Debian package owns $f: its licence is unknown"
    doc=$(readlink -f "/usr/share/doc/$pkg/copyright")
    [ -f "$doc" ] || die "the package $pkg has no copyright file"
    name=$(basename "$(dirname "$doc")")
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
  { echo "$title"
    echo
    { printf '%s\n' "${index[0]}"; printf '%s\n' "${index[@]:1}" | sort; } |
      awk -F'|' '{ printf "  %-28s %s\n", $1, $2 }'
    echo
    echo "Where a file names a licence by its place on a Debian system (a file NAME in the"
    echo "folder /usr/share/common-licenses), its full text is common${separator}NAME.txt here."
  } > "$lic/README.txt"
}
