# For a script that builds the game's libraries from Debian's source packages for another
# system (scripts/cross-build.sh): packages, deb-src entries, unpacked sources and
# cached library builds.
# The caller defines say and die, and sets:
#   SRC     where source packages are unpacked
#   PREFIX  where the libraries are installed
#   CACHE   where each library's build folder and log go
#   NICE    the command prefix of heavy steps (nice -n 19)
#   JOBS    parallel jobs
#   CMAKE_LIB_ARGS  the cross compiler's arguments to every library's CMake configure
#   RECIPE_FILES    files whose text is part of every library's recipe (the toolchain file)

# shellcheck source=apt.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt.sh"

# apt-get source needs deb-src entries. When the machine has none, every deb entry of this
# release's suites (bookworm, bookworm-updates, bookworm-security, ...) is repeated as deb-src,
# with the machine's own archive addresses and keys: nothing of the host is written here.
add_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/velkaron-deb-src.sources codename tmp f
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || die "no release code name in /etc/os-release"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v cn="$codename" '$1 == "deb" {
        i = 2
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        uri = $i; suite = $(i + 1)
        if (suite != cn && index(suite, cn "-") != 1) next
        comps = ""; for (k = i + 2; k <= NF; k++) comps = comps " " $k
        print "Types: deb-src\nURIs: " uri "\nSuites: " suite "\nComponents:" comps "\n" }' "$f" >> "$tmp"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    awk -v cn="$codename" 'BEGIN { RS = ""; FS = "\n" }
      { types = ""; keep = 0; out = ""
        for (k = 1; k <= NF; k++) {
          line = $k
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { types = line; continue }
          if (line ~ /^Suites:/) {
            n = split(substr(line, 8), s, " ")
            for (j = 1; j <= n; j++) if (s[j] == cn || index(s[j], cn "-") == 1) keep = 1
          }
          out = out line "\n"
        }
        if (types ~ /[ \t]deb([ \t]|$)/ && keep) print "Types: deb-src\n" out }' "$f" >> "$tmp"
  done
  grep -q '^Types: deb-src' "$tmp" || { rm -f "$tmp"; die "no apt source of release $codename to derive deb-src entries from"; }
  say "adding deb-src entries ($list)"
  as_root install -m 644 "$tmp" "$list"
  rm -f "$tmp"
  apt_get update -qq
}

# Unpacks a source package once into $SRC and prints its folder (dpkg-source names it
# SOURCE-UPSTREAMVERSION).
source_dir() {
  local pkg=$1 version=${2:-} d
  for d in "$SRC/$pkg"-[0-9]*/; do
    [ -f "$d/debian/changelog" ] && { echo "${d%/}"; return 0; }
  done
  mkdir -p "$SRC"
  (cd "$SRC" && "${NICE[@]}" apt-get source -qq "$pkg${version:+=$version}" >&2) ||
    die "apt-get source $pkg failed"
  for d in "$SRC/$pkg"-[0-9]*/; do
    [ -f "$d/debian/changelog" ] && { echo "${d%/}"; return 0; }
  done
  die "no unpacked source of $pkg in $SRC"
}

cmake_lib() {
  local name=$1 src=$2; shift 2
  local bld=$CACHE/build/$name
  rm -rf "$bld"; mkdir -p "$bld"
  "${NICE[@]}" cmake -S "$src" -B "$bld" -G Ninja -Wno-dev \
    "${CMAKE_LIB_ARGS[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" > "$bld.log" 2>&1 ||
    { tail -n 30 "$bld.log" >&2; die "configuring $name failed (log: $bld.log)"; }
  "${NICE[@]}" cmake --build "$bld" -j "$JOBS" >> "$bld.log" 2>&1 ||
    { tail -n 30 "$bld.log" >&2; die "building $name failed (log: $bld.log)"; }
  cmake --install "$bld" >> "$bld.log" 2>&1 || die "installing $name failed (log: $bld.log)"
}

# Builds one library unless the cache already holds it from the same source and recipe. Its
# stamp names the source package and lists the files it installed (the Windows zip takes its
# DLLs and licences from that list).
library() {
  local pkg=$1 recipe=$2 version=${3:-} dir key stamp t0 manifests
  dir=$(source_dir "$pkg" "$version")
  key=$(dpkg-parsechangelog -l "$dir/debian/changelog" -S Version)-$( {
    declare -f "$recipe" cmake_lib; printf '%s\n' "${CMAKE_LIB_ARGS[@]}"; cat "${RECIPE_FILES[@]}"; } |
    sha1sum | cut -c1-10)
  stamp=$PREFIX/.built/$pkg-$key
  if [ -f "$stamp" ]; then say "$pkg: cached ($key)"; return 0; fi
  say "$pkg: building from $(basename "$dir")"
  t0=$(date +%s)
  # The install manifests left are those of the recipe's own builds (cmake_lib).
  rm -f "$CACHE"/build/*/install_manifest.txt
  "$recipe" "$dir"
  manifests=("$CACHE"/build/*/install_manifest.txt)
  [ -f "${manifests[0]}" ] || die "$pkg: its recipe $recipe installed nothing"
  mkdir -p "$PREFIX/.built"
  rm -f "$PREFIX/.built/$pkg-"*
  { echo "package $pkg"
    sed "s|^$PREFIX/||" "${manifests[@]}"
  } > "$stamp"
  say "$pkg: built in $(( $(date +%s) - t0 )) s"
}

