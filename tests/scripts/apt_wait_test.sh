#!/usr/bin/env bash
# The project's apt calls (scripts/apt.sh) against a stand-in apt-get that locks as apt does:
# two scripts installing at once both finish, one after the other; a lock another apt holds is
# waited for, up to APT_LOCK_WAIT seconds; any other failure is answered at once.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/velkaron-apt-XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$here/tests/scripts/fake-apt-get" "$work/bin/apt-get"
export PATH=$work/bin:$PATH FAKE_APT=$work FAKE_APT_HOLD=1
say() { printf 'say: %s\n' "$*"; }
die() { printf 'die: %s\n' "$*" >&2; exit 1; }
. "$here/scripts/apt.sh"
as_root() { "$@"; }  # the stand-in needs no root
failures=0
check() {  # WHAT CONDITION...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}
# True when no two calls of COMMAND in the log held their lock at the same time.
one_at_a_time() {
  sort -k2 -n "$work/calls" | awk -v c="$1" '$1 == c { if (n++ && $2 < end) bad = 1; end = $3 } END { exit bad }'
}
# Another apt (the stand-in itself) holding COMMAND's lock for SECONDS (or until a call found it
# held: "refused"), from the moment this returns.
other_apt() {
  rm -f "$work/held" "$work/refused"
  FAKE_APT_HOLD=$2 FAKE_APT_SIGNAL=$work/held apt-get "$1" 2>/dev/null &
  while [ ! -e "$work/held" ]; do sleep 0.1; done
}

# Two scripts started together, each installing a missing package (and stopping at a failure,
# as the project's scripts do).
: > "$work/calls"
for s in a b; do
  { (set -e; install_missing "velkaron-test-absent-$s") > "$work/$s.out" 2>&1; echo $? > "$work/$s.rc"; } &
done
wait
check "two installs at once both finish" test "$(cat "$work/a.rc" "$work/b.rc")" = "0
0"
check "both updated and installed" test "$(cut -d' ' -f1 "$work/calls" | sort | uniq -c | tr -s ' ')" = " 2 install
 2 update"
check "one update at a time" one_at_a_time update
check "one install at a time" one_at_a_time install
check "dpkg's lock waited for by apt itself" awk '$1 == "install" && ($4 < 1 || $4 > 900) { exit 1 }' "$work/calls"

# Cases: the lock another apt holds (COMMAND:SECONDS or COMMAND:refused, or none), the wait allowed, the call, its
# exit status, what its output must say, and how many times it may try at the most. A call that
# ends well while another apt held its lock has waited for it; one that ends with the lock's
# failure has given up while the other still held it.
while IFS='|' read -r other wait call rc says tries; do
  : > "$work/tries"
  holder=""
  if [ "$other" != none ]; then other_apt "${other%:*}" "${other#*:}"; holder=$!; fi
  # shellcheck disable=SC2086
  out=$(APT_LOCK_WAIT=$wait apt_get $call 2>&1); got=$?
  out=${out//$'\n'/ / }
  [ -z "$holder" ] || kill "$holder" 2>/dev/null
  wait
  n=$(wc -l < "$work/tries")
  [ -z "$holder" ] || n=$((n - 1))
  check "$call, other apt $other, wait $wait: exit status $rc (got $got: $out)" test "$got" = "$rc"
  check "$call, other apt $other, wait $wait: says '$says' ($out)" grep -q "$says" <<<"$out"
  check "$call, other apt $other, wait $wait: tried $n times, at the most $tries" test "$n" -le "$tries"
done <<'CASES'
update:refused|60|update -qq|0|waiting for another apt: Could not get lock .*lists-lock|30
install:refused|60|install -y pkg|0|^$|1
update:60|1|update -qq|100|E: Could not get lock .*lists-lock|2
none|60|install -y nosuch|100|E: Unable to locate package nosuch|1
CASES

[ "$failures" -eq 0 ] && echo "all passed" || { echo "$failures failed" >&2; exit 1; }
