# For a script that installs Debian packages (setup.sh, debian-source.sh, test-install.sh): root,
# apt calls that wait for another apt, and the packages a machine lacks.
# The caller defines say and die.

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else die "needs root (or sudo) for: $*"; fi
}

# apt-get as root, waiting up to APT_LOCK_WAIT seconds (15 minutes) for another apt (an update,
# an unattended upgrade, a second build started beside this one) to let go of its locks. Told
# so, apt waits for dpkg's lock itself; the package lists' lock (apt-get update) and the
# downloaded packages' lock it tries once, so a call that found one of those held is made again
# every two seconds until the time is up. Any other failure is the call's answer at once.
apt_get() {
  local deadline=$((SECONDS + ${APT_LOCK_WAIT:-900})) log rc held said=""
  log=$(mktemp)
  while :; do
    rc=0
    as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 apt-get \
      -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" 2> "$log" || rc=$?
    held=$(grep -m 1 '^E: Could not get lock' "$log" || true)
    if [ "$rc" -ne 0 ] && [ -n "$held" ] && [ "$SECONDS" -lt "$deadline" ]; then
      [ -n "$said" ] || say "waiting for another apt: ${held#E: }"
      said=1
      sleep 2
      continue
    fi
    cat "$log" >&2
    rm -f "$log"
    return "$rc"
  done
}

# Installs those of the named Debian packages that are missing.
install_missing() {
  local missing=() p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in *"install ok installed"*) ;; *) missing+=("$p") ;; esac
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  say "installing ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1 ||
    die "neither root nor sudo is here to install them: apt-get install ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}
