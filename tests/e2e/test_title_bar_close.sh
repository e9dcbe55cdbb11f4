#!/usr/bin/env bash
# Closing a window by its title bar (a real window manager's close) ends the program with status 0:
# the chooser before a choice, and a running station window.
source "$(dirname "$0")/lib.sh"

start_display with_wm
start_program
chooser=$(wait_window "Welcome to: Quorzak (QZK)")
close_by_window_manager "$chooser"
wait_exit 5
[ "$exit_status" = 0 ] || fail "closing the chooser: exit status $exit_status"

start_program
chooser=$(wait_window "Welcome to: Quorzak (QZK)")
click_at "$chooser" 81 253
station=$(wait_window "WS #1")
click_at "$station" 356 48  # Start
sleep 1.2
close_by_window_manager "$station"
wait_exit 5
[ "$exit_status" = 0 ] || fail "closing the station window: exit status $exit_status"
echo "title bar close: ok"
