#!/usr/bin/env bash
# Started where no display can be opened, the program says which one in one plain line and exits
# with status 1, rather than aborting.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

n=990
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

check() {  # expected line, then the environment to run in
  local expected=$1 err status
  shift
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" "$program" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 1 ] || fail "exit status $status with $*"
  [ "$err" = "$expected" ] || fail "with $*, said: $err"
}
check "coinline: cannot open the display \":$n\"." DISPLAY=":$n"
check "coinline: cannot open a display: DISPLAY is not set." -u DISPLAY
echo "no display: ok"
