#!/usr/bin/env bash
# Runs every benchmark and prints the figures: the Google Benchmark programs, the timer relay on the
# real clock, and whole-program figures on a private X display beside a bare Qt window.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/.."
export COINLINE_FORMS_DIR="$build/forms" COINLINE_PICTURES_DIR="$build/pictures"

echo "== Google Benchmark programs"
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] && QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2 2>/dev/null
done

echo "== timer accuracy on the real clock (${RELAY_LINKS:-50} links of 1000 ms)"
QT_QPA_PLATFORM=offscreen "$build/bench/timer_relay" "${RELAY_LINKS:-50}" 2>/dev/null

echo "== whole program on an X display"
source tests/support/xvfb.sh
start_xvfb || { echo "no X display" >&2; exit 1; }
trap stop_xvfb EXIT
export QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
startup() {  # title x y colour program...: "median_mapped median_painted"
  local runs=() i
  for i in $(seq 10); do runs+=("$("$build/bench/startup_probe" "$@")"); done
  printf '%s\n' "${runs[@]}" | awk '{print $1}' | median | tr '\n' ' '
  printf '%s\n' "${runs[@]}" | awk '{print $2}' | median
}
read -r c_map c_paint < <(startup "Welcome to: Quorzak (QZK)" 610 10 c0ffc0 "$build/coinline")
read -r b_map b_paint < <(startup "bare window" 610 10 c0ffc0 "$build/bench/bare_window")
echo "start-up, median of 10 (ms from exec): chooser mapped $c_map, painted $c_paint; bare window mapped $b_map, painted $b_paint; paint ratio $(echo "scale=2; $c_paint / $b_paint" | bc)"

# Time on a CPU of all the process's threads, from their nanosecond counters.
cpu_ms() { cat /proc/"$1"/task/*/schedstat | awk '{t += $1} END {printf "%.1f\n", t / 1e6}'; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
measure_cpu() {  # pid seconds
  local before; before=$(cpu_ms "$1"); sleep "$2"; echo "$(cpu_ms "$1") - $before" | bc
}

"$build/coinline" & app=$!
sleep 2
idle_app=$(measure_cpu $app 10)
id=$(xdotool search --onlyvisible --name '^Welcome' | head -n1)
xdotool mousemove --window "$id" 81 253 click 1
sleep 1
rss_app=$(rss_kib $app)
sid=$(xdotool search --onlyvisible --name '^WS #1$' | head -n1)
xdotool mousemove --window "$sid" 356 48 click 1
sleep 0.5
cycling_app=$(measure_cpu $app 10)
kill $app; wait $app 2>/dev/null || true

"$build/bench/bare_window" & bare=$!
sleep 2
idle_bare=$(measure_cpu $bare 10)
rss_bare=$(rss_kib $bare)
kill $bare; wait $bare 2>/dev/null || true
"$build/bench/bare_window" 1000 & bare=$!
sleep 1.5
cycling_bare=$(measure_cpu $bare 10)
kill $bare; wait $bare 2>/dev/null || true

echo "CPU over 10 s idle: chooser ${idle_app} ms, bare window ${idle_bare} ms"
echo "CPU over 10 s while station 1 cycles: ${cycling_app} ms; bare window repainting every second: ${cycling_bare} ms"
echo "resident memory with station 1 open: $((rss_app / 1024)) MiB; bare window: $((rss_bare / 1024)) MiB"
