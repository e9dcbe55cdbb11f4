# Sourced by the end-to-end tests and the benchmarks: start_xvfb starts a private Xvfb at 96 dpi, sets
# xvfb_pid and exports DISPLAY (and a runtime folder for Qt) once the server takes connections. When the
# server does not come up, it says why, stops the server and returns 1, so that no caller is left
# waiting on a server that it does not know of.
#
# Xvfb picks a free display itself (-displayfd), so two servers never race for a number. -noreset keeps
# the server from resetting whenever its last client leaves: without it, a program that is still
# connecting while a short-lived client (xdotool, xdpyinfo, import) disconnects is dropped with the
# reset, and fails with "cannot open the display".
start_xvfb() {
  local fifo n status wait_seconds=10
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -dpi 96 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t "$wait_seconds" n <"$fifo"
  status=$?
  rm -f "$fifo"
  if [ "$status" != 0 ] || [ -z "$n" ]; then
    if [ "$status" -gt 128 ]; then
      echo "Xvfb reported no X display within $wait_seconds s" >&2
    else
      echo "Xvfb ended without an X display" >&2
    fi
    stop_xvfb
    return 1
  fi
  export DISPLAY=":$n"
  # Qt wants a private runtime folder, as a desktop session gives it; without one it warns at every start.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; fi
  xdpyinfo >/dev/null 2>&1 || { echo "the X display $DISPLAY does not answer" >&2; stop_xvfb; return 1; }
}

# Stops the server and waits for it to go: asked first, then killed if it has not gone within 2 s. Safe
# under `set -e`, as an exit trap.
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || return 0
  for _ in $(seq 20); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
