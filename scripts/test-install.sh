#!/usr/bin/env bash
# Installing the game as a player's machine would.
#
#   scripts/test-install.sh prefix  BUILD_DIR   cmake --install into a fresh folder: every file
#       in its place, the menu entry and the metadata validated, icons of their sizes, the manual
#       pages readable, and a program that finds no data names the places it tried.
#   scripts/test-install.sh package BUILD_DIR   cpack -G DEB, lintian finding no error and no
#       warning in it, the package installed with apt (as root; skipped otherwise or when a
#       velkaron package is installed already), its dependencies checked, /usr/games/velkaron
#       started on its own X server from another folder
#       with a fresh HOME and quit from the title menu, the player's table written and the
#       installed one untouched, then the package removed again. One such test runs at a time on
#       a machine; a velkaron package already there in any state is left alone (skipped).
#
# The test suite runs both with its build folder. Exit status 77 means skipped (the suite shows
# it as such).
set -euo pipefail

mode=${1:?usage: test-install.sh prefix|package [BUILD_DIR]}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:?usage: test-install.sh prefix|package BUILD_DIR}" && pwd)
id=com.example.kelpa.velkaron
work=$(mktemp -d /tmp/velkaron-install-XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
log() { echo "[$(date +%T)] $*"; }
fail() { log "FAILED: $*"; exit 1; }
say() { log "$*"; }
die() { fail "$*"; }
# shellcheck source=apt.sh
. "$here/scripts/apt.sh"
APT_LOCK_WAIT=600  # another apt's lock, at the most

# The installed tree under PREFIX: files, validation, icons, manual page.
check_tree() {
  local p=$1
  for f in games/velkaron games/velkaron-sim share/velkaron/score.txt share/velkaron/Readme.txt \
           share/velkaron/cara/jibun.bmp share/velkaron/title.bmp share/velkaron/midi \
           share/velkaron/stage6/stage.txt share/velkaron/boss share/velkaron/wave \
           share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
           share/man/man6/velkaron.6.gz share/man/man6/velkaron-sim.6.gz \
           share/doc/velkaron/copyright share/doc/velkaron/changelog.Debian.gz; do
    [ -e "$p/$f" ] || fail "$p/$f is not installed"
  done
  grep -q '^License: Expat$' "$p/share/doc/velkaron/copyright" && grep -qF 'Permission is hereby granted' "$p/share/doc/velkaron/copyright" ||
    fail "the copyright file does not carry the licence"
  local programs
  programs=$(find "$p/share/velkaron" -type f -perm /111)
  [ -z "$programs" ] || fail "programs do not belong to the data: $programs"
  [ ! -e "$p/share/velkaron/score.txt.tmp" ] || fail "a temporary table was installed"
  # The data is the game folder's, file for file (programs and the starting table aside).
  (cd "$build/game" && find . -type f ! -perm /111 ! -name score.txt ! -name '*.tmp' | sort) > "$work/built"
  (cd "$p/share/velkaron" && find . -type f ! -name score.txt | sort) > "$work/installed"
  diff -u "$work/built" "$work/installed" || fail "the installed data differs from the game folder's"
  for size in 48 64 128 256; do
    local icon=$p/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}px icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
  done
  desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net --pedantic "$p/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  grep -q "^Icon=$id\$" "$p/share/applications/$id.desktop" || fail "the menu entry names another icon"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$p/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata names another menu entry"
  local warnings page
  for page in "$p"/share/man/man6/velkaron.6.gz "$p"/share/man/man6/velkaron-sim.6.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "$(basename "$page") has warnings: $warnings"
  done
}

if [ "$mode" = prefix ]; then
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  check_tree "$prefix"
  # The starting table is the generator's, whatever was played in the build folder.
  cmp -s "$prefix/share/velkaron/score.txt" "$build/extras/score.txt" || fail "the installed table is not the starting one"
  # The installed simulator, from another folder with no options: it finds the data in share/,
  # makes the player's table from the installed one and writes it when its window is closed.
  mkdir -p "$work/elsewhere"
  before=$(sha256sum < "$prefix/share/velkaron/score.txt")
  events=$(cd "$work/elsewhere" && printf 'frames 5\nclose\nevents\n' |
           env -u HOME XDG_DATA_HOME="$work/xdg" "$prefix/games/velkaron-sim")
  grep -qx 'write score.txt' <<<"$events" || { echo "$events"; fail "the installed simulator did not write its table"; }
  cmp -s "$work/xdg/velkaron/score.txt" "$prefix/share/velkaron/score.txt" || fail "the player's table is not the installed one"
  [ "$(sha256sum < "$prefix/share/velkaron/score.txt")" = "$before" ] || fail "the installed table changed"
  # A program without its data (copied away from share/) names every place it tried, status 1.
  mkdir -p "$work/lone/games"
  cp "$prefix/games/velkaron" "$work/lone/games/"
  set +e
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$work/lone/games/velkaron" 2>"$work/lone.err")
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "a program without data ended with status $status, not 1"
  grep -qF "$work/lone/games" "$work/lone.err" && grep -qF "$work/lone/games/../share/velkaron" "$work/lone.err" ||
    { cat "$work/lone.err"; fail "the message does not name the places tried"; }
  log "PASSED: installed under $prefix"
  exit 0
fi

[ "$mode" = package ] || fail "unknown mode $mode"
if [ "$(id -u)" -ne 0 ]; then log "SKIPPED: installing a package needs root"; exit 77; fi
if [ -z "${VELKARON_OWN_DISPLAY:-}" ]; then
  # One package test at a time on a machine (test suites of several checkouts may run at once):
  # the lock is held by this process and, through the exec below, by the whole run.
  exec 9>/run/lock/velkaron-package-test.lock
  flock -w 600 9 || { log "SKIPPED: another package test held the machine for ten minutes"; exit 77; }
  status=$(dpkg-query -W -f='${Status}' velkaron 2>/dev/null || true)
  case "$status" in
    ""|*"not-installed"*|*"config-files"*) ;;
    *) log "SKIPPED: a velkaron package is on this machine already ($status); not touching it"; exit 77 ;;
  esac
  export VELKARON_OWN_DISPLAY=1  # a display of our own: no other window gets the keys
  exec "$here/scripts/with-x.sh" -s 800x600x24 "$0" "$@"
fi

(cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/velkaron_*.deb)
log "package $(basename "$deb"): $(du -k "$deb" | cut -f1) kB, installed size $(dpkg-deb -f "$deb" Installed-Size) kB"
depends=$(dpkg-deb -f "$deb" Depends)
log "depends: $depends"
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-ipafont-gothic; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d"
done
# The game's tracks play from their renderings: the soundfont is a recommendation only.
! grep -q soundfont <<<"$depends" || fail "the package depends on a soundfont"
grep -q timgm6mb-soundfont <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend timgm6mb-soundfont"
contents=$(dpkg-deb -c "$deb")
grep -q '\./usr/games/velkaron$' <<<"$contents" || fail "the package has no /usr/games/velkaron"
# The package's version is the one its history names last.
version=$(dpkg-deb -f "$deb" Version)
first=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velkaron/changelog.Debian.gz | gzip -dc | head -n 1)
case "$first" in "velkaron ($version) "*) ;; *) fail "the package is $version but its changelog begins: $first" ;; esac
# Debian's checker: no error and no warning (its notes are printed and allowed).
lintian --pedantic --info --allow-root "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
! grep -qE '^[EW]: ' "$work/lintian.log" || fail "lintian finds errors or warnings in the package"

installed=""
remove() { [ -n "$installed" ] && apt_get purge -y -qq velkaron >/dev/null && installed=""; }
trap 'remove || true; cleanup' EXIT
apt_get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "the package does not install"; }
installed=1
check_tree /usr
touch "$work/installed.mark"
default=/usr/share/velkaron/score.txt
before=$(stat -c '%i %s %Y %a %U' "$default")
sum=$(sha256sum < "$default")

# Starts the installed game from an empty folder with HOME=$1, quits it from the title menu.
play_and_quit() {
  local home=$1 wid=""
  mkdir -p "$work/elsewhere"
  cd "$work/elsewhere"
  # A player's bare environment; a sanitizer build (scripts/sanitize.sh) keeps its settings.
  local keep=() v
  for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS LD_PRELOAD; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
  env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" SDL_AUDIODRIVER=dummy \
    "${keep[@]}" setsid velkaron >"$work/game.log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name '^VELKARON$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended at start-up"; }
    sleep 0.1
  done
  [ -n "$wid" ] || fail "the game window did not appear"
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1
  xdotool keydown Up; sleep 0.12; xdotool keyup Up; sleep 0.12        # START -> EXIT
  xdotool keydown space; sleep 0.12; xdotool keyup space
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end after EXIT"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
  cd "$work"
}

# A player's first start: their table is made from the installed one and written at the end.
home=$work/home1
mkdir -p "$home"
play_and_quit "$home"
table=$home/.local/share/velkaron/score.txt
[ -f "$table" ] || fail "no table in the player's data folder"
cmp -s "$table" "$default" || fail "the player's first table is not the installed one"
# A later start reads the player's table and writes it back: a table with LF line ends comes
# back in the game's own CR LF form.
tr -d '\r' < "$default" > "$table"
play_and_quit "$home"
cmp -s "$table" "$default" || fail "the player's table was not written at the end"
[ "$(stat -c '%i %s %Y %a %U' "$default")" = "$before" ] && [ "$(sha256sum < "$default")" = "$sum" ] ||
  fail "the installed table changed"
[ -z "$(find /usr/share/velkaron -newer "$work/installed.mark" -print -quit)" ] || fail "a file changed under /usr/share/velkaron"
log "installed files: $(dpkg -L velkaron | wc -l) paths"

remove
[ ! -e /usr/games/velkaron ] && [ ! -e /usr/share/velkaron ] && [ ! -e "/usr/share/applications/$id.desktop" ] ||
  fail "files are left after removing the package"
log "PASSED: the package installs, plays from another folder and is removed"
