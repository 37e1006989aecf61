#!/usr/bin/env bash
# The proof that the Windows package plays the same game: runs build-windows/velkaron-windows-x64.zip
# (made by scripts/build-windows.sh) under Wine in a virtual X display.
#   1. velkaron.exe --version and velkaron-sim.exe --help answer;
#   2. the same long scripted game in the Linux and the Windows simulator gives the same record
#      values and the same pictures, frame for frame at every check point;
#   3. every golden replay of the test data verifies in velkaron-sim.exe;
#   4. the real velkaron.exe plays a recorded replay to "replay verified", opens its window and
#      shows the title (screenshot build-windows/check/title.png) and, quit from the title menu,
#      writes the high-score table; F10 there (smooth scaling) is kept in
#      %APPDATA%\velkaron\settings.ini, and a second run's F10 replaces that file; the settings
#      screen, opened by Esc over the title at scale 1 and 3, lowers the music and makes X a key
#      of Fire, both kept in that file at once (screenshots build-windows/check/settings-*.png),
#      X then chooses EXIT as Space does, and the game's recording with the screen opened verifies;
#   5. names beyond ASCII: the package is unpacked into a folder named Velkarön (all the steps run
#      from there), the simulator runs a script, writes a picture and records and plays a replay
#      named by paths in a folder リプレイ, and APPDATA names the folder of a player "Jörg-Ω" (not even the ANSI
#      code page can spell it): the settings of step 4 are kept there, and the simulator in the
#      installed layout (bin\ and share\velkaron\) makes the player's table there;
#   6. the texts are shaped as on Linux: velkaron-stripshot draws the window with every text at
#      its longest, on Linux and on Windows (with the zip's DLLs and font), pixel for pixel the same;
#   7. every part of the zip has its licence: the game's own, the Debian copyright file of every
#      library built, the copyright of every Debian package a DLL or the runtime linked into the
#      programs comes from, and the full text of every licence those name;
#   8. the programs carry the generator's icon (16 to 256 pixels, the same pixels), the project's
#      version and a manifest of per-monitor DPI awareness, which Wine reads as it starts them
#      (its actctx trace); the read-me has Windows line ends;
#   9. the music sounds as on Linux: velkaron-musiccheck plays every track of the zip through the
#      game's music device on SDL's disk audio driver, on Linux and under Wine (the Windows tool
#      beside the zip's DLLs), from its rendering on both; the two captures' loudness over time
#      correlates at least 0.98 and every octave band agrees within 1 dB (the first 60 s).
# Usage: scripts/check-windows.sh   (without a display it runs itself on one of its own, scripts/with-x.sh)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${VELKARON_WINDOWS_OUT:-$ROOT/build-windows}
ZIP=$OUT/velkaron-windows-x64.zip
CHECK=$OUT/check
HERE=$CHECK/Velkarön  # a player's "C:\Spiele\Velkarön"
GAME=$HERE/velkaron
LINUX=$OUT/linux

if [ -z "${DISPLAY:-}" ]; then  # large enough for the window at three times its size
  exec "$ROOT/scripts/with-x.sh" -s 1920x1600x24 "$0" "$@"
fi

CHECK_NAME=check-windows
MUSICCHECK=$LINUX/tools/musiccheck/velkaron-musiccheck
# shellcheck source=cross-check.sh
. "$ROOT/scripts/cross-check.sh"
[ -f "$ZIP" ] || { echo "check-windows: no $ZIP: run scripts/build-windows.sh first" >&2; exit 1; }

export WINEPREFIX=$OUT/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export SDL_AUDIODRIVER=dummy  # no sound card here; the mixer and the synthesiser still run
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "making the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# One wineserver for the whole check. Debian's wrapper starts it with -p0, so it begins to shut
# down as soon as its last program ends, and here nearly every program, each winepath among them,
# starts just after another has ended: it then has to start a server of its own while the old one
# is still going away, and where that start fails Wine's client ends at once, with the failed
# server's exit status and without a word. winepath so answered nothing, with exit status 1 (once
# in some 1,300 calls while programs came and went on one prefix). Kept running (-p) from here to
# the end of the check, the server is never started again in between.
keep_server() { wineserver -k 2>/dev/null || true; wineserver -w; wineserver -p; }
keep_server
trap 'wineserver -k 2>/dev/null || true' EXIT
rm -rf "$CHECK"
mkdir -p "$HERE"
unzip -q "$ZIP" -d "$HERE"
# The Windows name of a file for a program's command line (winepath -w), checked by taking it
# back (winepath -u): winepath answers an empty line, with exit status 0, where Wine finds no
# Windows name, and a name cut short where it is longer than 259 characters. Where it gives no
# name of this file, this prints what winepath answered and fails.
windows_path() {
  local got back status=0
  got=$(winepath -w "$1" 2>&1) || status=$?
  back=$(winepath -u "$got" 2>/dev/null) || true
  if [[ $got == [A-Za-z]:\\* ]] && [ -n "$back" ] && [ "$(realpath -m "$back")" = "$(realpath -m "$1")" ]; then
    printf '%s\n' "$got"
  else
    printf 'winepath -w %s answered "%s" (exit status %s), which is no Windows name of it\n' "$1" "$got" "$status"
    return 1
  fi
}
# The player's folder. Wine sets APPDATA itself for a program started from Linux, so the programs
# that must see the player's are started by cmd, which sets it first.
appdata='C:\users\Jörg-Ω\AppData\Roaming'
users=$(winepath -u 'C:\users' 2>/dev/null) || true
[ -d "$users" ] || { echo "check-windows: winepath -u 'C:\users' answered '$users', no folder" >&2; exit 1; }
appdata_unix=$users/Jörg-Ω/AppData/Roaming
rm -rf "$users/Jörg-Ω"
as_player() {  # SECONDS PROGRAM [ARG]...: runs a Windows program with the player's APPDATA
  local program
  program=$(windows_path "$2") || { echo "$program" >&2; return 1; }
  exec timeout -k 5 "$1" wine cmd /c "set APPDATA=$appdata&& $program" "${@:3}"
}

# --- 1. the programs answer -----------------------------------------------------------------
out=$(timeout -k 5 60 wine "$GAME/velkaron.exe" --version 2>&1 | tr -d '\r') || true
case "$out" in VELKARON*) say "velkaron.exe --version: $out" ;; *) fail "velkaron.exe --version said: $out" ;; esac
out=$(timeout -k 5 60 wine "$GAME/velkaron-sim.exe" --help 2>&1 | tr -d '\r') || true
case "$out" in *usage*) say "velkaron-sim.exe --help answers" ;; *) fail "velkaron-sim.exe --help said: $out" ;; esac

# --- 2. the same game in both simulators ----------------------------------------------------
# A long game: the title, a start, then moves and volleys in a fixed pattern, a continue after
# every loss, with the record and the picture taken every 500 frames.
script=$CHECK/long.sim
{
  echo "seed 1"; echo "frames 10"
  echo "down space"; echo "frames 2"; echo "up space"
  for k in $(seq 1 40); do
    case $((k % 4)) in 0) key=left ;; 1) key=up ;; 2) key=right ;; 3) key=down ;; esac
    echo "down space"; echo "down $key"; echo "frames 120"; echo "up $key"
    echo "frames 130"; echo "up space"; echo "frames 2"; echo "down space"; echo "frames 3"
    echo "up space"; echo "frames 245"
    echo "print stage score jikix jikiy life mode caption Label1 Label2 Label3"; echo "events"
    echo "shot SHOT$k.bmp"
  done
  echo "events"
} > "$script"
if [ ! -x "$LINUX/game/velkaron-sim" ]; then
  nice -n 19 cmake --build "$LINUX" -j "${JOBS:-2}" --target velkaron-sim >/dev/null
fi
mkdir -p "$CHECK/sim-linux" "$CHECK/sim-windows"
sed "s|SHOT|$CHECK/sim-linux/shot|" "$script" > "$CHECK/linux.sim"
sed "s|SHOT|shot|" "$script" > "$CHECK/windows.sim"
"$LINUX/game/velkaron-sim" --data "$GAME" "$CHECK/linux.sim" > "$CHECK/sim-linux/out.txt" 2>&1 || true
(cd "$CHECK/sim-windows" && timeout -k 5 900 wine "$GAME/velkaron-sim.exe" "$CHECK/windows.sim" 2>&1 | tr -d '\r' > out.txt) || true
if grep -q -E 'unknown|refused|cannot' "$CHECK/sim-linux/out.txt"; then
  fail "the check script itself is wrong: $(grep -m1 -E 'unknown|refused|cannot' "$CHECK/sim-linux/out.txt")"
elif ! diff -q "$CHECK/sim-linux/out.txt" "$CHECK/sim-windows/out.txt" >/dev/null; then
  fail "the simulators print different things: diff $CHECK/sim-linux/out.txt $CHECK/sim-windows/out.txt"
else
  shots=0
  for f in "$CHECK"/sim-linux/shot*.bmp; do
    shots=$((shots + 1))
    cmp -s "$f" "$CHECK/sim-windows/$(basename "$f")" || fail "$(basename "$f") differs between Linux and Windows"
  done
  say "same game in both simulators: $(grep -c . "$CHECK/sim-linux/out.txt") lines of output, $shots pictures"
fi

# --- 3. golden replays ----------------------------------------------------------------------
verify_replays velkaron-sim.exe timeout -k 5 900 wine "$GAME/velkaron-sim.exe"

# --- 4. the real game -----------------------------------------------------------------------
# A recorded game played in the window at 50 frames a second.
window_replay=$ROOT/tests/replays/menus.vrp
if [ -f "$window_replay" ]; then
  out=$(cd "$CHECK" && timeout -k 5 600 wine "$GAME/velkaron.exe" --replay "$window_replay" < /dev/null 2>&1 | tr -d '\r') || true
  case "$out" in
    *"replay verified"*) say "velkaron.exe --replay $(basename "$window_replay"): $(echo "$out" | grep -m1 'replay verified')" ;;
    *) fail "velkaron.exe --replay $(basename "$window_replay") said: $out" ;;
  esac
fi
settings=$appdata_unix/velkaron/settings.ini
# start_game LOG [ARG]...: velkaron.exe started as the player from $CHECK, its window found and its
# title on the screen (the window no longer black; Wine maps it a moment before the game's first
# picture reaches it), and the keyboard given to it by a click on the picture (there is no window
# manager). Sets game_pid and game_wid; fails the step and returns 1 where it does not get so far.
start_game() {
  local log=$1 shown=""
  shift
  game_wid=""
  (cd "$CHECK" && as_player 600 "$GAME/velkaron.exe" "$@" > "$log" 2>&1) &
  game_pid=$!
  for _ in $(seq 1 120); do
    game_wid=$(xdotool search --onlyvisible --name 'VELKARON|STAGE' 2>/dev/null | head -n 1) || true
    [ -n "$game_wid" ] && break
    sleep 0.5
  done
  if [ -z "$game_wid" ]; then
    fail "velkaron.exe $* opened no window (log: $log)"
    kill "$game_pid" 2>/dev/null || true
    return 1
  fi
  for _ in $(seq 1 40); do
    import -window "$game_wid" "$CHECK/screen.png" 2>/dev/null || true
    shown=$(convert "$CHECK/screen.png" -format '%[fx:mean>0.05]' info: 2>/dev/null) || true
    [ "$shown" = 1 ] && break
    sleep 0.25
  done
  if [ "$shown" != 1 ]; then
    fail "velkaron.exe $* showed no title (screenshot: $CHECK/screen.png)"
    kill "$game_pid" 2>/dev/null || true
    return 1
  fi
  xdotool mousemove --window "$game_wid" 300 100 click 1
  sleep 0.5
}
# hold KEY: the game reads its keys once a frame, so a key for the game is held, and released,
# long enough for a frame held up by a busy machine (up to 0.4 s) to see both.
hold() { xdotool keydown "$1"; sleep 0.4; xdotool keyup "$1"; sleep 0.4; }
# The game ended after EXIT on the title menu (and wrote the high-score table), or the step fails.
game_ended() {
  for _ in $(seq 1 60); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$game_pid" 2>/dev/null; then
    fail "velkaron.exe did not end after EXIT on the title"
    kill "$game_pid" 2>/dev/null || true
    return 1
  fi
}
# The title, F10 (smooth scaling, a setting the game keeps), then EXIT from the title menu.
rm -f "$settings"
title_run() {  # the smooth= line the settings file must have after the run
  local want=$1
  cp "$GAME/score.txt" "$CHECK/score-before.txt"
  start_game "$CHECK/game.log" || return 0
  if [ "$want" = smooth=1 ]; then
    mv "$CHECK/screen.png" "$CHECK/title.png"
    say "title screenshot: $CHECK/title.png"
  fi
  # The menu page gives way to the ranking after 300 frames (6 s): the keys must all be in before
  # that. The title menu: START, OPTION, EXIT.
  for key in F10 Down Down space; do hold "$key"; done
  game_ended || return 0
  if [ "$GAME/score.txt" -nt "$CHECK/score-before.txt" ]; then
    say "quit from the title menu: score.txt written"
  else
    fail "quitting from the title did not write score.txt"
  fi
  if grep -qx "$want" <(tr -d '\r' 2>/dev/null < "$settings"); then
    say "F10 kept in %APPDATA%\\velkaron\\settings.ini of Jörg-Ω: $want"
  else
    fail "after F10 the settings file $settings does not say $want: $(cat "$settings" 2>&1)"
  fi
}
title_run smooth=1
title_run smooth=0
# The settings screen at a scale, over the title of a recorded game: Esc opens it (the game holds),
# Left lowers the music, Keys, Fire and Return wait for a key, and X becomes a key of Fire; Esc
# closes it. The settings file of Jörg-Ω holds both changes while the game still runs; X then
# chooses EXIT on the title as Space does; the recording holds the screen's pause and its end,
# X heard as Space after them, and verifies. Screenshots: the screen as it opened and with X bound.
settings_run() {
  local scale=$1 rec=settings-$1.vrp kept text held goes_on out size
  rm -f "$settings" "$CHECK/$rec"
  start_game "$CHECK/settings-$scale.log" --scale "$scale" --record "$rec" || return 0
  # The screen takes each key as it is pressed, not once a frame: a press and release are enough.
  xdotool key Escape
  sleep 1
  import -window "$game_wid" "$CHECK/settings-$scale.png"
  for key in Left Down Down Down Down Return Down Down Down Down Return x; do xdotool key "$key"; sleep 0.3; done
  sleep 1
  import -window "$game_wid" "$CHECK/settings-keys-$scale.png"
  size=$(identify -format '%wx%h' "$CHECK/settings-$scale.png" 2>&1) || true
  [ "$size" = "$((600 * scale))x$((510 * scale))" ] || fail "velkaron.exe --scale $scale: a window of $size"
  xdotool key Escape
  sleep 1
  kept=$(tr -d '\r' 2>&1 < "$settings") || true
  if grep -qx 'music_volume=90' <<<"$kept" && grep -qx 'fire = Space, Z, Return, Keypad Enter, X' <<<"$kept"; then
    say "settings screen at scale $scale: the music lowered and X made a key of Fire, kept at once in %APPDATA%\\velkaron\\settings.ini of Jörg-Ω (screenshots: $CHECK/settings-$scale.png, $CHECK/settings-keys-$scale.png)"
  else
    fail "settings screen at scale $scale: the settings file $settings does not hold music_volume=90 and X as a key of Fire: $kept"
  fi
  for key in Down Down x; do hold "$key"; done
  game_ended || return 0
  text=$(tr -d '\r' 2>/dev/null < "$CHECK/$rec") || true
  held=$(grep -n -m1 ' pause$' <<<"$text" | cut -d: -f1) || true
  goes_on=$(grep -n ' pause$' <<<"$text" | sed -n 2p | cut -d: -f1) || true
  if [ -z "$goes_on" ] || [ "$(grep -c ' pause$' <<<"$text")" != 2 ] ||
     ! tail -n +"$goes_on" <<<"$text" | grep -q ' down space$'; then
    fail "settings screen at scale $scale: the recording $CHECK/$rec lacks the screen's pause and its end ($held, $goes_on) or X as Space after them"
    return 0
  fi
  out=$(cd "$CHECK" && timeout -k 5 300 wine "$GAME/velkaron-sim.exe" --replay "$rec" < /dev/null 2>&1 | tr -d '\r') || true
  case "$out" in
    *"replay verified"*) say "settings screen at scale $scale: X chose EXIT as Space; the recording with the screen opened $(grep -m1 -o 'verified.*' <<<"$out")" ;;
    *) fail "settings screen at scale $scale: velkaron-sim.exe --replay $rec said: $out" ;;
  esac
}
settings_run 1
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
if [ "$screen_w" -ge 1800 ] && [ "$screen_h" -ge 1530 ]; then
  settings_run 3
else
  say "settings screen at scale 3: not checked, the display ($screen_w x $screen_h) is smaller than its window"
fi

# --- 5. names beyond ASCII -------------------------------------------------------------------
# (Steps 1 to 4 ran from the folder Velkarön and step 4 with the player Jörg-Ω's APPDATA.)
# A script and a recording named by paths beyond ASCII (the command line is read as UTF-16):
# the script's picture lands beside them, and the recording verifies when played.
odd="$HERE/リプレイ"
mkdir -p "$odd"
printf 'frames 20\nshot bild-ö.bmp\n' > "$odd/kurz-ö.sim"
out=$(cd "$odd" && timeout -k 5 300 wine "$GAME/velkaron-sim.exe" --record "$odd/aufnahme-ö.vrp" "$odd/kurz-ö.sim" < /dev/null 2>&1 | tr -d '\r') || true
if [ -s "$odd/bild-ö.bmp" ] && [ -s "$odd/aufnahme-ö.vrp" ]; then
  out=$(cd "$odd" && timeout -k 5 300 wine "$GAME/velkaron-sim.exe" --replay "$odd/aufnahme-ö.vrp" < /dev/null 2>&1 | tr -d '\r') || true
  case "$out" in
    *"replay verified"*) say "velkaron-sim.exe in Velkarön/リプレイ: kurz-ö.sim ran, bild-ö.bmp written, aufnahme-ö.vrp $(echo "$out" | grep -m1 -o 'verified.*')" ;;
    *) fail "velkaron-sim.exe --replay $odd/aufnahme-ö.vrp said: $out" ;;
  esac
else
  fail "velkaron-sim.exe --record $odd/aufnahme-ö.vrp $odd/kurz-ö.sim wrote no picture or recording: $out"
fi
# The installed layout (bin\velkaron-sim.exe, share\velkaron\ with the data): the player's table
# is made in %APPDATA%\velkaron from the installed one at the first start.
inst=$HERE/installed
mkdir -p "$inst/bin" "$inst/share"
cp -r "$GAME" "$inst/share/velkaron"
cp "$GAME"/*.exe "$GAME"/*.dll "$inst/bin/"
rm -f "$inst/share/velkaron/"*.exe
table=$appdata_unix/velkaron/score.txt
rm -f "$table"
printf 'frames 2\n' > "$inst/short.sim"
out=$(cd "$inst" && as_player 300 "$inst/bin/velkaron-sim.exe" short.sim < /dev/null 2>&1 | tr -d '\r') || true
if cmp -s "$table" "$inst/share/velkaron/score.txt"; then
  say "installed layout: the player's table made in %APPDATA%\\velkaron of Jörg-Ω"
else
  fail "installed layout: no player's table $table ($out)"
fi

# --- 6. the texts, shaped as on Linux ---------------------------------------------------------
# The Windows tool beside the zip's DLLs and font; the Linux one with the same font file.
if [ ! -x "$LINUX/tools/stripshot/velkaron-stripshot" ]; then
  nice -n 19 cmake --build "$LINUX" -j "${JOBS:-2}" --target velkaron-stripshot >/dev/null
fi
strip_win=$CHECK/stripshot-windows
mkdir -p "$strip_win/program" "$CHECK/stripshot-linux"
cp "$OUT/win/tools/stripshot/velkaron-stripshot.exe" "$GAME"/*.dll "$strip_win/program/"
cp -r "$GAME/fonts" "$strip_win/program/"
VELKARON_FONT=$GAME/fonts/ipagp.ttf "$LINUX/tools/stripshot/velkaron-stripshot" "$CHECK/stripshot-linux" > /dev/null ||
  fail "velkaron-stripshot on Linux failed"
# A display of its own, large enough for the window at twice its size.
wineserver -k 2>/dev/null || true; wineserver -w
(cd "$strip_win" && timeout -k 5 300 "$ROOT/scripts/with-x.sh" -s 1920x1200x24 wine program/velkaron-stripshot.exe . \
   > /dev/null 2>&1; wineserver -k 2>/dev/null; wineserver -w) || true
keep_server
[ -f "$strip_win/strip-1.bmp" ] || fail "velkaron-stripshot.exe wrote nothing"
strips=0
for f in "$CHECK"/stripshot-linux/strip-*.bmp; do
  [ -f "$f" ] || { fail "velkaron-stripshot wrote no picture on Linux"; break; }
  g=$strip_win/$(basename "$f")
  if [ ! -f "$g" ]; then
    fail "velkaron-stripshot.exe wrote no $(basename "$f")"
  elif cmp -s "$f" "$g"; then
    strips=$((strips + 1))
  else
    differ=$(compare -metric AE "$f" "$g" "$CHECK/$(basename "$f" .bmp)-difference.png" 2>&1 || true)
    fail "the window's texts differ between Linux and Windows in $(basename "$f"): $differ pixels (see $CHECK/$(basename "$f" .bmp)-difference.png)"
  fi
done
[ "$strips" -gt 0 ] && say "the window's texts at their longest, the same on Linux and Windows: $strips scales"

# --- 7. licences ------------------------------------------------------------------------------
lic=$GAME/licences
has_text() {  # FILE: a licence file of the zip holds the same text
  local f
  for f in "$lic"/*.txt; do cmp -s "$1" "$f" && return 0; done
  return 1
}
cmp -s "$ROOT/LICENSE" "$lic/VELKARON.txt" || fail "the zip lacks the game's own licence (licences/VELKARON.txt)"
libs=0
for stamp in "$OUT"/cache/prefix/.built/*; do
  pkg=$(sed -n 's/^package //p' "$stamp")
  src=$(ls -d "$OUT/cache/src/$pkg"-[0-9]*/ | head -n 1)
  if [ -n "$pkg" ] && cmp -s "$src/debian/copyright" "$lic/$pkg.txt"; then libs=$((libs + 1))
  else fail "the library built from $(basename "$stamp") has no licence in the zip"; fi
done
for dll in "$GAME"/*.dll; do
  name=$(basename "$dll")
  if grep -lqx "bin/$name" "$OUT"/cache/prefix/.built/* 2>/dev/null; then continue; fi  # built: above
  from=$(find "/usr/x86_64-w64-mingw32/lib" /usr/lib/gcc/x86_64-w64-mingw32 -name "$name" | head -n 1)
  pkg=$( [ -n "$from" ] && dpkg -S "$(readlink -f "$from")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
  if [ -z "$pkg" ]; then fail "$name was neither built nor comes from a Debian package: its licence is unknown"
  elif ! has_text "/usr/share/doc/$pkg/copyright"; then fail "$name (Debian package $pkg) has no licence in the zip"; fi
done
# The runtime the programs link in (-static) and the data copied from Debian packages.
for f in "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++.a)" \
         "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread.a)" \
         /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf; do
  pkg=$(dpkg -S "$(readlink -f "$f")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
  [ -n "$pkg" ] && has_text "/usr/share/doc/$pkg/copyright" || fail "$f (package ${pkg:-none}) has no licence in the zip"
done
named=0
for name in $(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+_-]*' "$lic"/*.txt | sed 's|.*/||; s|\.*$||' | sort -u); do
  named=$((named + 1))
  cmp -s "$(readlink -f "/usr/share/common-licenses/$name")" "$lic/common/$name.txt" ||
    fail "a licence names /usr/share/common-licenses/$name, whose text the zip lacks (licences/common/$name.txt)"
done
say "licences: the game's, $libs libraries built, the runtime and the font; $named texts named by their Debian place"

# --- 8. icon, version, manifest, read-me ------------------------------------------------------
version=$(sed -n 's/^project(velkaron VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
icons=$CHECK/icons
mkdir -p "$icons"
for exe in velkaron velkaron-sim; do
  rm -f "$icons"/*
  wrestool -x -t 14 -o "$icons/$exe.ico" "$GAME/$exe.exe" 2>/dev/null || true
  sizes=$(icotool -l "$icons/$exe.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
  if [ "$sizes" != "16 24 32 48 64 128 256 " ]; then
    fail "$exe.exe's icon has the sizes '$sizes', not 16 to 256"
  else
    icotool -x -o "$icons" "$icons/$exe.ico"
    same=0
    for png in "$icons"/*.png; do
      n=$(identify -format '%w' "$png")
      [ "$(compare -metric AE "$png" "$LINUX/extras/icon-$n.png" null: 2>&1)" = 0 ] && same=$((same + 1)) ||
        fail "$exe.exe's icon at $n pixels is not the generator's icon-$n.png"
    done
    say "$exe.exe: the generator's icon at $sizes($same sizes the same pixels)"
  fi
  got=$(wrestool -x --raw -t 16 "$GAME/$exe.exe" 2>/dev/null | strings -el | grep -A1 -x 'ProductVersion' | tail -n 1)
  [ "$got" = "$version" ] && say "$exe.exe: version $got" || fail "$exe.exe says version '$got', the project is $version"
  # Wine's own reading of the manifest as it starts the program.
  if WINEDEBUG=+actctx timeout -k 5 120 wine "$GAME/$exe.exe" --version < /dev/null 2>&1 |
       grep -a -q 'got L"dpiAwareness" L"PerMonitorV2, PerMonitor"'; then
    say "$exe.exe: Wine reads its manifest: per-monitor DPI aware"
  else
    fail "Wine reads no per-monitor DPI awareness from $exe.exe's manifest"
  fi
done
readme=$GAME/README-Windows.txt
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l < "$readme")" ] || fail "README-Windows.txt has lines without Windows line ends"

# --- 9. the music, as on Linux ----------------------------------------------------------------
if [ ! -x "$MUSICCHECK" ]; then
  nice -n 19 cmake --build "$LINUX" -j "${JOBS:-2}" --target velkaron-musiccheck >/dev/null
fi
music_win=$CHECK/musiccheck-windows
mkdir -p "$music_win"
cp "$OUT/win/tools/musiccheck/velkaron-musiccheck.exe" "$GAME"/*.dll "$music_win/"
# NAME MID RAW: the track played by the Windows tool beside the zip's DLLs, from its rendering as
# on Linux.
windows_capture() {
  local name=$1 mid raw
  mid=$(windows_path "$2") && raw=$(windows_path "$3") || { fail "music: $name.mid: $mid$raw"; return 1; }
  timeout -k 5 600 wine "$music_win/velkaron-musiccheck.exe" capture "$mid" 60 "$raw" < /dev/null 2>&1 |
    tr -d '\r' > "$CHECK/$name-windows.txt" || true
  if ! grep -q ': rendering$' "$CHECK/$name-linux.txt" || ! grep -q ': rendering$' "$CHECK/$name-windows.txt"; then
    fail "music: $name.mid did not play from its rendering on both systems: $(cat "$CHECK/$name-linux.txt" "$CHECK/$name-windows.txt")"
    return 1
  fi
}
music_alike "$CHECK" 60 "under Windows" windows_capture "$GAME"/midi/*.mid
wineserver -k 2>/dev/null || true

finish
