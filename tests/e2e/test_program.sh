#!/usr/bin/env bash
# The real program on a real (virtual) screen: it starts at the chooser alone, a click on station 1's
# photograph opens station 1 and unmaps the chooser, Start runs the work cycle whose dashes and GO signal
# come at their times, End ends the process with status 0 and leaves no window.
source "$(dirname "$0")/lib.sh"

start_display
start_program
chooser=$(wait_window "Welcome to: Quorzak (QZK)")
[ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -ge 1 ] || fail "no window shown"
xdotool search --onlyvisible --name '^WS' >/dev/null 2>&1 && fail "a station window is shown at start"

shot=$(shot chooser)
[ "$(pixel "$shot" "$chooser" 610 10)" = "192,255,192" ] || fail "the chooser's background is not light green"

click_at "$chooser" 81 253  # station 1's photograph
station=$(wait_window "WS #1")
sleep 0.3
window_mapped "$chooser" && fail "the chooser is still mapped after the choice"

peach="255,224,192"; brown="128,64,0"
shot=$(shot station-at-rest)
[ "$(pixel "$shot" "$station" 5 290)" = "$peach" ] || fail "station background"
[ "$(pixel "$shot" "$station" 52 224)" = "$peach" ] || fail "a dash shows before Start"

click_at "$station" 356 48  # Start
t0=$(date +%s.%N)
at() {  # seconds after Start: sleep until then
  local wait
  wait=$(echo "$t0 + $1 - $(date +%s.%N)" | bc -l)
  if [ "$(echo "$wait > 0" | bc -l)" = 1 ]; then sleep "$wait"; fi
}
# name, seconds after Start, then pixel expectations "x y colour|!colour"
check() {
  local name=$1 when=$2; shift 2
  at "$when"
  local file; file=$(shot "$name")
  while [ $# -gt 0 ]; do
    local x=$1 y=$2 want=$3; shift 3
    local got; got=$(pixel "$file" "$station" "$x" "$y")
    if [ "${want#!}" != "$want" ]; then
      [ "$got" != "${want#!}" ] || fail "$name: ($x,$y) should not be ${want#!}"
    else
      [ "$got" = "$want" ] || fail "$name: ($x,$y) is $got, not $want"
    fi
  done
}
# Dashes at x 52, 140, 236 on y 224; arrow shaft at 340, 224; GO picture centre 348, 108; photograph 76, 128.
check started 0.5   52 224 $peach  140 224 $peach  340 224 $peach  76 128 "!$peach"
check reset   1.5   52 224 $peach  76 128 "!$peach"
check dash1   2.5   52 224 $brown  140 224 $peach
check dash2   3.5   52 224 $brown  140 224 $brown  236 224 $peach
check dash3   4.5   236 224 $brown  340 224 $peach  76 128 "!$peach"
check go      5.5   236 224 $brown  340 224 $brown  76 128 $peach  348 108 "!$peach"
check reset2  6.5   52 224 $peach  340 224 $peach  76 128 "!$peach"  348 108 $peach
check dash1b  7.5   52 224 $brown

click_at "$station" 356 276  # End
wait_exit 5
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
xdotool search --name '^(WS|Welcome)' >/dev/null 2>&1 && fail "a window remains"
echo "program: ok"
