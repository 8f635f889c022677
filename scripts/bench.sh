#!/bin/sh
# Builds the benchmarks and runs each at its default size; each prints its
# figures. Status 0 when every one of them produced its figures.
# Usage: sh scripts/bench.sh   (the build tree is build/, as the tests use it)
set -eu
cd "$(dirname "$0")/.."
sh scripts/ensure-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DVELMAK_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
failed=""
for bench in build/bench/continuation_bench build/bench/log_viewer_bench build/bench/kivo_start_latency \
  bench/idle_cpu.sh; do
  echo "== $bench"
  case "$bench" in
  *.sh) sh "$bench" || failed="$failed $bench" ;;
  *) "$bench" || failed="$failed $bench" ;;
  esac
done
if [ -n "$failed" ]; then
  echo "Benchmarks that failed:$failed" >&2
  exit 1
fi
echo "Every benchmark produced its figures."
