# Shared by the end-to-end tests: a private X display (Xvfb at 96 dpi, optionally a window manager),
# the real program on it, xdotool for the user's hands and screenshots for the user's eyes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

program=$1
shots=${E2E_SHOTS:-$(mktemp -d)}
pids=()

cleanup() {
  # Children first: a program started through make is make's child.
  for pid in "${pids[@]}"; do pkill -P "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_display() {  # [with_wm]
  start_xvfb || fail "no X display"
  pids+=("$xvfb_pid")
  if [ "${1:-}" = with_wm ]; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
}

# What the programs started here write to their terminal, also kept in a file for the test to read.
program_errors="$shots/program-errors.txt"

start_program() {  # [command...]: the program itself unless a command to start it is given
  [ $# -gt 0 ] || set -- "$program"
  "$@" 2> >(tee -a "$program_errors" >&2) &
  app_pid=$!
  pids+=($app_pid)
}

# Waits for a mapped window with exactly this title; prints its id.
wait_window() {
  local title=$1 id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[][().*^$]/\\&/g')\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window titled '$title'"
}

# Closes a window as its title bar's close button does: a close request to the window manager, which
# asks the program to close the window. (A shortcut key is not used: openbox loses the first one now and
# then while it takes a new window in.)
close_by_window_manager() {  # window
  local id
  id=$(printf '0x%x' "$1")
  for _ in $(seq 100); do
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -qw "$id" && break
    sleep 0.1
  done
  wmctrl -i -c "$id"
}

window_mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }

# Client-area origin of a window on the root window.
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

click_at() {  # window x y (client pixels)
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

shot() {  # name: saves the whole screen and prints the file
  local file="$shots/$1.png"
  import -window root "$file"
  echo "$file"
}

# The colour of one pixel of a screenshot, client coordinates of a window: "r,g,b".
pixel() {  # file window x y
  local ox oy
  read -r ox oy < <(window_origin "$2")
  convert "$1" -format "%[fx:int(255*p{$((ox + $3)),$((oy + $4))}.r)],%[fx:int(255*p{$((ox + $3)),$((oy + $4))}.g)],%[fx:int(255*p{$((ox + $3)),$((oy + $4))}.b)]" info:
}

# The window's client area in a screenshot is, pixel for pixel, what the program renders for that window
# in the state named (see client_area_check.cpp), outside its push buttons.
client_area_matches() {  # file window state...
  local file=$1 ox oy
  read -r ox oy < <(window_origin "$2")
  shift 2
  QT_QPA_PLATFORM=offscreen "$COINLINE_CLIENT_AREA_CHECK" "$file" "$ox" "$oy" "$@" ||
    fail "the screen does not show what the program renders for: $*"
}

# A window is mapped before it is painted: waits until one pixel of it shows a colour, then prints
# that screenshot.
wait_painted() {  # name window x y colour
  local file
  for _ in $(seq 50); do
    file=$(shot "$1")
    [ "$(pixel "$file" "$2" "$3" "$4")" = "$5" ] && { echo "$file"; return 0; }
    sleep 0.1
  done
  fail "$1: ($3,$4) is not $5"
}

# Waits for the program to end and sets exit_status. Runs in the test's own shell (not in $(...)),
# which alone can collect its child's status.
wait_exit() {  # seconds
  local _
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      exit_status=0
      wait "$app_pid" || exit_status=$?
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}
