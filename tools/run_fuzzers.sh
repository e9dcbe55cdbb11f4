#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time, seeded with the real form
# descriptions and pictures of the Release build. Fails on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
release=${BUILD:-build}

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

run() {  # target, seed files...
  local target=$1; shift
  [ -x "$build/$target" ] || return 0
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  rm -f "$build/$target"-crash-* "$build/$target"-leak-* "$build/$target"-oom-*
  for seed in "$@"; do [ -f "$seed" ] && cp -f "$seed" "$corpus/"; done
  echo "fuzzing $target for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "$build/$target" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -max_len=4000000 -print_final_stats=1 -artifact_prefix="$build/$target-" "$corpus" 2>&1 \
    | grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Done" || true
  if ls "$build/$target"-crash-* "$build/$target"-leak-* "$build/$target"-oom-* >/dev/null 2>&1; then
    echo "$target found a fault: see $build/$target-*"
    exit 1
  fi
}

run form_reader_fuzz "$release"/forms/*.form
run metafile_fuzz "$release"/pictures/*.emf
echo "fuzzing: no faults found"
