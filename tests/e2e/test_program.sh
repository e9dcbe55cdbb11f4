#!/usr/bin/env bash
# The real program on a real (virtual) screen, started as the README says, by `make run` (less its build
# step: this test runs inside that build). It starts at the chooser alone, a click on station 1's
# photograph opens station 1 and unmaps the chooser, Start runs the work cycle whose dashes and GO signal
# come at their times, the screen shows what the program renders, End ends the process with status 0.
source "$(dirname "$0")/lib.sh"

start_display
# As a plain root shell on a fresh machine runs it: with a display, but with no runtime folder (Qt warns
# about that at every start) and none of the variables that the harness sets for itself.
start_program env -i PATH="$PATH" HOME="${HOME:-/root}" DISPLAY="$DISPLAY" \
  make --no-print-directory -C "$COINLINE_SOURCE_DIR" -o build run BUILD="$COINLINE_BUILD_DIR"
chooser=$(wait_window "Welcome to: Quorzak (QZK)")
[ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" = 1 ] || fail "more than the chooser is shown"
xdotool search --onlyvisible --name '^WS' >/dev/null 2>&1 && fail "a station window is shown at start"

shot=$(wait_painted chooser "$chooser" 610 10 "192,255,192")  # the light-green background
client_area_matches "$shot" "$chooser" chooser

click_at "$chooser" 81 253  # station 1's photograph
station=$(wait_window "WS #1")
sleep 0.3
window_mapped "$chooser" && fail "the chooser is still mapped after the choice"

peach="255,224,192"; brown="128,64,0"
shot=$(wait_painted station-at-rest "$station" 5 290 "$peach")  # the station's background
[ "$(pixel "$shot" "$station" 52 224)" = "$peach" ] || fail "a dash shows before Start"

click_at "$station" 356 48  # Start
t0=$(date +%s.%N)
since_start() { echo "$(date +%s.%N) - $t0" | bc -l; }
# What the user must see in phase k after Start (one phase a second): pixel, colour or !colour.
# Dashes at x 52, 140, 236 on y 224; the arrow's shaft at 340, 224; the coin 348, 108; the photograph 76, 128.
expect_phase() {
  case $1 in
    0|1|6) echo "52 224 $peach 140 224 $peach 340 224 $peach 76 128 !$peach 348 108 $peach" ;;
    2|7) echo "52 224 $brown 140 224 $peach 76 128 !$peach" ;;
    3) echo "52 224 $brown 140 224 $brown 236 224 $peach" ;;
    4) echo "236 224 $brown 340 224 $peach 76 128 !$peach 348 108 $peach" ;;
    5) echo "52 224 $brown 236 224 $brown 340 224 $brown 76 128 $peach 348 108 !$peach" ;;
  esac
}
# Takes a screenshot in the middle of phase k; a shot that strays near a phase's edge (a slow machine)
# is taken again in the next phase, which is checked instead.
check_phase() {
  local k=$1 wait start end file
  while :; do
    wait=$(echo "$t0 + $k + 0.4 - $(date +%s.%N)" | bc -l)
    [ "$(echo "$wait > 0" | bc -l)" = 1 ] && sleep "$wait"
    start=$(since_start)
    file=$(shot "phase$k")
    end=$(since_start)
    if [ "$(echo "$start >= $k + 0.1 && $end <= $k + 0.9" | bc -l)" = 1 ]; then break; fi
    k=$((k + 1))
    [ "$k" -le 9 ] || fail "the screen could not be captured within a phase"
  done
  set -- $(expect_phase $((k < 7 ? k : k - 5)))
  while [ $# -gt 0 ]; do
    local x=$1 y=$2 want=$3 got; shift 3
    got=$(pixel "$file" "$station" "$x" "$y")
    if [ "${want#!}" != "$want" ]; then
      [ "$got" != "${want#!}" ] || fail "phase $k: ($x,$y) should not be ${want#!}"
    else
      [ "$got" = "$want" ] || fail "phase $k: ($x,$y) is $got, not $want"
    fi
  done
  [ -z "$go_shot" ] && [ "$k" -ge 5 ] && go_shot="$file $k"
  checked=$k
}
checked=-1 go_shot=""
for phase in 0 1 2 3 4 5 6 7; do
  [ "$phase" -gt "$checked" ] && check_phase "$phase"
done
# The whole window in the GO signal (or in the first phase after it that was captured) is what the program
# renders.
read -r file phase <<<"$go_shot"
client_area_matches "$file" "$station" station 1 "$phase"

click_at "$station" 356 276  # End
wait_exit 5
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
# Held back while the program connects to the display, Qt's warning still reaches the terminal.
grep -q "XDG_RUNTIME_DIR not set" "$program_errors" || fail "Qt's warning about its runtime folder was not shown"
echo "program: ok"
