#!/usr/bin/env bash
# Stations 2 to 4 from the real program: each photograph opens its window, Start shows End, End ends the
# process with status 0.
source "$(dirname "$0")/lib.sh"

start_display
declare -A photo=([2]="234 253" [3]="386 253" [4]="538 253")
declare -A caption=([2]="WS#2" [3]="WS#3" [4]="WS#4")
for n in 2 3 4; do
  start_program
  chooser=$(wait_window "Welcome to: Quorzak (QZK)")
  read -r x y <<<"${photo[$n]}"
  click_at "$chooser" "$x" "$y"
  station=$(wait_window "${caption[$n]}")
  sleep 0.3
  window_mapped "$chooser" && fail "station $n: the chooser is still mapped"
  shot=$(wait_painted "station$n" "$station" 5 290 "255,224,192")  # the station's background
  # GO picture, dashes and arrow hidden at rest: only the background there.
  [ "$(pixel "$shot" "$station" 356 108)" = "255,224,192" ] || fail "station $n: GO picture shown at rest"
  click_at "$station" 356 48  # Start
  sleep 0.3
  click_at "$station" 356 276  # End
  wait_exit 5
  [ "$exit_status" = 0 ] || fail "station $n: exit status $exit_status"
done
echo "stations: ok"
