#!/usr/bin/env bash
# The end-to-end tests themselves, when their X server starts but never reports a display: each fails
# within seconds with a line that says so, rather than waiting for ever, and leaves no server behind.
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

stand_in=$(mktemp -d)
stop_stand_ins() {
  for file in "$stand_in"/pid.*; do [ -e "$file" ] && kill "$(cat "$file")" 2>/dev/null; done
  rm -rf "$stand_in"
}
trap stop_stand_ins EXIT
# An Xvfb that starts, writes down its pid and then never writes its display number.
cat >"$stand_in/Xvfb" <<'SCRIPT'
#!/bin/sh
echo $$ >"$(dirname "$0")/pid.$$"
exec sleep 600
SCRIPT
chmod +x "$stand_in/Xvfb"

# Every test that starts a display, side by side; each records its status and how long it took.
run() {  # test name
  local started=$SECONDS status
  PATH="$stand_in:$PATH" timeout 60 bash "$1" "$program" >/dev/null 2>"$stand_in/$2.err"
  status=$?
  echo "$status $((SECONDS - started))" >"$stand_in/$2.status"
}
names=()
for test in "$here"/test_*.sh; do
  grep -q '^start_display' "$test" || continue
  names+=("$(basename "$test" .sh)")
  run "$test" "${names[-1]}" &
done
wait
[ ${#names[@]} -ge 3 ] || fail "only ${#names[@]} tests start a display"
for name in "${names[@]}"; do
  read -r status seconds <"$stand_in/$name.status"
  [ "$status" = 124 ] && fail "$name waited on a display that never came"
  [ "$status" = 1 ] || fail "$name ended with status $status"
  [ "$seconds" -le 15 ] || fail "$name took $seconds s to fail"
  grep -q "FAIL: no X display" "$stand_in/$name.err" || fail "$name said: $(cat "$stand_in/$name.err")"
done
for file in "$stand_in"/pid.*; do
  [ -e "$file" ] || fail "the stand-in server never started"
  pid=$(cat "$file")
  kill -0 "$pid" 2>/dev/null && fail "a server was left running"
done
echo "display never ready: ok"
