#!/usr/bin/env bash
# Builds the game for the browser on a Debian machine:
#   build-web/site/       the page: index.html, its scripts (velkaron-site.js, velkaron-load.js,
#                         velkaron-page.js), the program (velkaron.js.gz, velkaron.wasm.gz), the
#                         data in packs (data/*.pack.gz), the service worker (sw.js), the web app
#                         manifest and its icons, and the licences, ready for any static web host
#                         that compresses nothing (scripts/serve-web.sh serves it here)
#   build-web/wasm/game/velkaron-sim.js (+ .wasm), build-web/wasm/tests/frame-digests.js
#                         the simulator and the frame digests for node, for the checks;
#   build-web/wasm/tools/musiccheck/velkaron-musiccheck.js (+ .wasm)
#                         the music check's player for a page (scripts/check-web.sh music)
# It installs what it needs (Debian's emscripten, chromium and node, the build tools; node
# packages of the checks through npm), builds SDL2, FreeType, HarfBuzz, SDL2_ttf and SDL2_mixer
# for WebAssembly from Debian's own source packages (apt-get source; deb-src entries are derived
# from this machine's apt sources when it has none) with cmake/emscripten.cmake, lets the Linux
# build's media generator write the data, and builds the game with Emscripten.
#
# Nothing is downloaded but Debian's packages and the npm packages of tests/web/package-lock.json:
# Emscripten's own ports (which download) are never used, and its system libraries come
# prebuilt with Debian's package.
#
# The built libraries are kept in build-web/cache/ (keyed by the source package's version and
# the recipe that built it), so a second run only rebuilds the game. SDL2's configure runs
# about 250 compiler checks, each paying emcc's start-up; their answers for this compiler are
# kept in cmake/emscripten-sdl2-checks.cmake and given to it first (VELKARON_WEB_SEED=0 runs
# every check anew and prints the answers).
#
# Usage: scripts/build-web.sh
# Environment: JOBS (parallel jobs, default 2); VELKARON_WEB_OUT (output folder).
# The proofs: scripts/check-web.sh (node and headless Chromium).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WEB_OUT:-$ROOT/build-web}
NICE=(nice -n 10)
TOOLCHAIN=$ROOT/cmake/emscripten.cmake
SYSTEM=WebAssembly
# shellcheck source=cross-build.sh
. "$ROOT/scripts/cross-build.sh"
CMAKE_LIB_ARGS+=(-DBUILD_SHARED_LIBS=OFF)  # static libraries, linked into the program
# SDL2's configure answers for this compiler: they only save time, so they are no part of its recipe.
SEED=$ROOT/cmake/emscripten-sdl2-checks.cmake
export VELKARON_WEB_PREFIX=$PREFIX
# Debian puts node's modules (acorn, used by emcc at -O2) where this node does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcc is a Python program: Debian's own Python starts it at once (a version manager's shim in
# PATH costs each of the thousands of calls a second or more).
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3
# emcc's system libraries are the prebuilt ones in Debian's frozen cache: no cache of our own.
unset EM_CACHE

# --- 1. Packages ----------------------------------------------------------------------------
install_packages() {
  "$ROOT/scripts/setup.sh"  # the Linux build: the media generator writes the data
  # (sox: check-web.sh's music check brings a page's capture to 44100 Hz where it differs)
  install_missing emscripten nodejs node-acorn chromium dpkg-dev ccache ninja-build python3 sox \
    fonts-ipafont-gothic python3-fonttools
  # Debian's nodejs comes without npm; another node package may bring its own.
  command -v npm >/dev/null || install_missing npm
  # The checks' node packages (playwright-core drives Debian's chromium: it downloads no browser).
  local npmdir=$OUT/npm
  mkdir -p "$npmdir"
  if ! cmp -s "$ROOT/tests/web/package-lock.json" "$npmdir/package-lock.json" || [ ! -d "$npmdir/node_modules" ]; then
    cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$npmdir/"
    say "installing the checks' node packages (npm ci)"
    (cd "$npmdir" && npm ci --no-audit --no-fund --ignore-scripts -q) ||
      die "npm ci failed in $npmdir"
  fi
}

# --- 2. WebAssembly libraries from Debian's sources (scripts/cross-build.sh) ---------------
# SDL2 static, its configure's answers for this compiler given first.
recipe_sdl2() {
  local seed=()
  [ "${VELKARON_WEB_SEED:-1}" = 0 ] || seed=(-C "$SEED")
  cmake_lib sdl2 "$1" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  if [ "${VELKARON_WEB_SEED:-1}" = 0 ]; then
    say "SDL2's configure answers (for $SEED):"
    grep -E '^(HAVE_|HAS_|COMPILER_SUPPORTS_|LIBC_|SDL_[A-Z0-9_]*_(FOUND|SUPPORTED))[A-Za-z0-9_]*:INTERNAL=' \
      "$CACHE/build/sdl2/CMakeCache.txt" |
      sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  fi
}
# --- 3. The site ---------------------------------------------------------------------------
# The page, the program and its data in packs (scripts/pack-web.py): the data as the game's
# installed layout has it (/share/velkaron beside the program's /, so the player's table and
# settings go under $HOME, which the page keeps in the browser's storage). Everything but the page
# itself is compressed with gzip, which the page decodes: a plain static server sends it small.
# The font is cut down to the characters of the game's texts (VELKARON_WEB_WHOLE_FONT=1 packs
# IPA's whole font instead). The music check's page takes the whole data as one package of
# Emscripten's own, beside the site (build-web/musicdata/).
build_site() {
  local site=$OUT/site stage=$OUT/stage data lic font version files
  rm -rf "$site" "$stage" "$OUT/musicdata"
  mkdir -p "$site" "$stage/share/velkaron" "$OUT/musicdata"
  data=$stage/share/velkaron
  (cd "$OUT/linux/game" && find . -type f ! -name 'velkaron*' ! -name score.txt ! -name '*.tmp' -print0 |
     xargs -0 cp --parents -t "$data")
  cp "$OUT/linux/extras/score.txt" "$data/"  # the starting table, as installed
  "${NICE[@]}" python3 /usr/share/emscripten/tools/file_packager.py "$OUT/musicdata/velkaron.data" \
    --preload "$data@/share/velkaron" \
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf@/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf" \
    --js-output="$OUT/musicdata/velkaron-data.js" > "$OUT/site.log" 2>&1 ||
    { tail -n 20 "$OUT/site.log" >&2; die "packing the music check's data failed (log: $OUT/site.log)"; }
  if [ "${VELKARON_WEB_WHOLE_FONT:-0}" = 1 ]; then
    font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
  else
    font=$OUT/velkaron-text.ttf
    /usr/bin/python3 "$ROOT/scripts/pack-web.py" font "$data" /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
      "$font" "$ROOT/src" >> "$OUT/site.log" 2>&1 ||
      { tail -n 20 "$OUT/site.log" >&2; die "cutting the font down failed (log: $OUT/site.log)"; }
  fi
  cp "$OUT/wasm/game/velkaron.js" "$OUT/wasm/game/velkaron.wasm" "$site/"
  cp "$ROOT"/dist/web/{index.html,velkaron-controls.js,velkaron-page.js,velkaron-load.js,sw.js,manifest.webmanifest} "$site/"
  cp "$OUT/linux/extras/icon-192.png" "$OUT/linux/extras/icon-512.png" "$site/"
  /usr/bin/python3 "$ROOT/scripts/pack-web.py" pack "$data" "$font" "$site" >> "$OUT/site.log" 2>&1 ||
    { tail -n 20 "$OUT/site.log" >&2; die "packing the site failed (log: $OUT/site.log)"; }
  # Copied from Debian packages: the font (cut down from it); built into the game: Emscripten's
  # runtime (its JavaScript) and system libraries.
  SYSTEM_FILES+=(/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf /usr/share/emscripten/src/preamble.js
                 /usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten/libc.a)
  licences "$site" "index.html, the page's scripts, sw.js, the manifest and its icons, velkaron.js.gz, velkaron.wasm.gz and the game's data" \
    "built into velkaron.wasm.gz" "The licences of VELKARON in a web page and of every part of its site." /
  cp "$ROOT/dist/web/font-source.txt" "$site/licences/font-source.txt"
  # This build's version in the page's addresses and in the service worker, with the files it keeps.
  version=$(sed -n 's/^ *"version": "\([0-9a-f]*\)",$/\1/p' "$site/velkaron-site.js")
  [ -n "$version" ] || die "no version in $site/velkaron-site.js"
  files=$(cd "$site" && find . -type f ! -name index.html ! -name sw.js | sed 's|^\./||' | sort |
    awk -v q='"' 'BEGIN { printf "[" } {
      v = ($0 ~ /^(licences\/|icon-|manifest)/) ? "false" : "true"
      printf "%s{ \"name\": %s%s%s, \"versioned\": %s }", (NR > 1 ? ", " : ""), q, $0, q, v } END { printf "]" }')
  sed -i "s/@VERSION@/$version/g" "$site/index.html"
  sed -i -e "s/@VERSION@/$version/" -e "s|@FILES@|$files|" "$site/sw.js"
}

main() {
  install_packages
  build_libraries
  say "writing the game data (Linux build)"
  build_data gamedata velkaron-sim velkaron-musiccheck frame-digests
  say "building the game for WebAssembly"
  build_game wasm velkaron velkaron-sim velkaron-musiccheck frame-digests
  say "writing the site"
  build_site
  say "wrote $OUT/site/ ($(du -sh "$OUT/site" | cut -f1)) in $(( $(date +%s) - start )) s"
}

main "$@"
