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
    -print_final_stats=1 -artifact_prefix="$build/$target-" "$corpus" 2>&1 \
    | grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Done" || true
  if ls "$build/$target"-crash-* "$build/$target"-leak-* "$build/$target"-oom-* >/dev/null 2>&1; then
    echo "$target found a fault: see $build/$target-*"
    exit 1
  fi
}

# The reader's seeds: the five sources compiled with the smallest complete metafile for every picture,
# so that the fuzzer spends its time on the structure rather than on picture bytes.
tiny="$build/tiny-pictures"
mkdir -p "$tiny" "$build/seeds"
for name in chooser station1 station2 station3 station4 go1 go2 go3 go4; do
  printf '\x01\0\0\0\x58\0\0\0\0\0\0\0\0\0\0\0\x09\0\0\0\x09\0\0\0\0\0\0\0\0\0\0\0\xd2\x07\0\0\xc9\x07\0\0\x20\x45\x4d\x46\0\0\x01\0\x6c\0\0\0\x02\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x60\x09\0\0\x5a\x0c\0\0\xcb\0\0\0\x0c\x01\0\0\x0e\0\0\0\x14\0\0\0\0\0\0\0\x10\0\0\0\x14\0\0\0' > "$tiny/$name.emf"
done
for n in 1 2 3 4 5; do
  "$release/tools/formc/formc" "assets/forms/Form$n.form.txt" "$tiny" "$build/seeds/Form$n.form"
done

run form_reader_fuzz "$build"/seeds/*.form
run metafile_fuzz "$release"/pictures/go*.emf "$release"/pictures/station1.emf
echo "fuzzing: no faults found"
