# Sourced by the end-to-end tests and the benchmarks: start_xvfb starts a private Xvfb at 96 dpi, sets
# xvfb_pid and exports DISPLAY (and a runtime folder for Qt) once the server takes connections.
#
# Xvfb picks a free display itself (-displayfd), so two servers never race for a number. -noreset keeps
# the server from resetting whenever its last client leaves: without it, a program that is still
# connecting while a short-lived client (xdotool, xdpyinfo, import) disconnects is dropped with the
# reset, and fails with "cannot open the display".
start_xvfb() {
  local fifo n
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -dpi 96 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 10 n <"$fifo" || { rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$n"
  # Qt wants a private runtime folder, as a desktop session gives it; without one it warns at every start.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR; fi
  xdpyinfo >/dev/null 2>&1
}
