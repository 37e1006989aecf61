#!/usr/bin/env bash
# Runs COMMAND on a virtual X server of its own (Xvfb) that ends with it. Every script and test
# that needs a display goes through here, instead of xvfb-run or a server started by hand:
#   - the server takes the first free display number itself (Xvfb -displayfd), so that servers
#     started at the same moment by several tests or checkouts never race for one number;
#   - it starts with -noreset: a server resets when its last client leaves, and a client
#     connecting in that moment finds no display (measured: 6 in 150 connections while another
#     client came and went);
#   - it admits only holders of its cookie (MIT-MAGIC-COOKIE-1), written to $XAUTHORITY when the
#     caller has one (a test's own server is then known to every program the test starts) and
#     otherwise to a file of its own, exported to COMMAND;
#   - it is ended, and its cookie and files removed, when COMMAND ends or this script is ended
#     (SIGTERM, SIGINT, SIGHUP: COMMAND is ended first).
# Usage: scripts/with-x.sh [-s WIDTHxHEIGHTxDEPTH] [--] COMMAND [ARGS...]   (default 1024x768x24)
# The exit status is COMMAND's; 125 when the server does not start.
set -euo pipefail

screen=1024x768x24
while [ $# -gt 0 ]; do
  case "$1" in
    -s) screen=${2:?-s needs WIDTHxHEIGHTxDEPTH}; shift 2 ;;
    --) shift; break ;;
    -*) echo "with-x.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: with-x.sh [-s WIDTHxHEIGHTxDEPTH] [--] COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xauth >/dev/null ||
  { echo "with-x.sh: needs Xvfb and xauth (scripts/setup.sh --test installs them)" >&2; exit 125; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velkaron-x.XXXXXX")
server=""
child=""
display=""
client_auth=${XAUTHORITY:-}
[ -n "$client_auth" ] && [ -f "$client_auth" ] && [ -w "$client_auth" ] || client_auth=$work/client.auth
cleanup() {
  trap - EXIT INT TERM HUP
  if [ -n "$child" ] && kill -0 "$child" 2>/dev/null; then
    kill -TERM "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  if [ -n "$server" ]; then
    kill -TERM "$server" 2>/dev/null || true  # lets the server remove its lock file and socket
    wait "$server" 2>/dev/null || true
  fi
  [ -z "$display" ] || xauth -q -f "$client_auth" remove "$display" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 129' HUP

[ -f "$client_auth" ] || : > "$client_auth"
: > "$work/server.auth"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie of its file whatever display the entry names.
xauth -q -f "$work/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
exec 3>"$work/number"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$work/server.auth" \
  >"$work/server.log" 2>&1 3>&3 &
server=$!
exec 3>&-
for _ in $(seq 200); do
  if [ "$(wc -l < "$work/number")" -ge 1 ]; then  # the number and its newline
    display=:$(head -n 1 "$work/number")
    break
  fi
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "with-x.sh: Xvfb did not start:" >&2
  cat "$work/server.log" >&2
  exit 125
fi
xauth -q -f "$client_auth" add "$display" MIT-MAGIC-COOKIE-1 "$cookie"

export DISPLAY=$display XAUTHORITY=$client_auth
"$@" <&0 &  # (a command started with & reads nothing unless told to read our input)
child=$!
status=0
wait "$child" || status=$?
child=""
exit "$status"
