#!/usr/bin/env bash
# Builds the hash list reader's fuzz target with clang, libFuzzer and the address
# and undefined-behaviour sanitizers in a build folder of its own, replays the
# committed corpus, then fuzzes for the given number of seconds. New inputs go
# to WORK_DIR/corpus, crashes to WORK_DIR/artifacts.
#
# Usage: run_fuzz.sh SOURCE_DIR WORK_DIR [SECONDS]
set -euo pipefail

source_dir=$(cd "$1" && pwd)
work_dir=$2
seconds=${3:-60}
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)

compiler=${VELTRANE_FUZZ_CXX:-}
if [ -z "$compiler" ]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" > /dev/null; then compiler=$candidate; break; fi
  done
fi
if [ -z "$compiler" ]; then
  echo "run_fuzz.sh: no clang++ found; install the Debian packages clang-14 and libclang-rt-14-dev" >&2
  exit 1
fi

if ! cmake -S "$source_dir" -B "$work_dir/build" -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_BENCH=OFF -DVELTRANE_BUILD_GUI=OFF \
      -DVELTRANE_BUILD_FUZZ=ON > "$work_dir/configure.log" 2>&1; then
  cat "$work_dir/configure.log" >&2
  exit 1
fi
if ! cmake --build "$work_dir/build" -j2 --target hashlist_fuzz > "$work_dir/build.log" 2>&1; then
  cat "$work_dir/build.log" >&2
  exit 1
fi
fuzzer=$work_dir/build/tests/hashlist/fuzz/hashlist_fuzz
seeds=$source_dir/tests/hashlist/fuzz/corpus

echo "== replaying $(ls "$seeds" | wc -l) committed inputs"
"$fuzzer" "$seeds"/*

echo "== fuzzing for $seconds s"
mkdir -p "$work_dir/corpus" "$work_dir/artifacts"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work_dir/artifacts/" "$work_dir/corpus" "$seeds"
