#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan (build-fuzz/)
# and runs each for the given seconds on its corpus, printing its executions.
# Usage: sh scripts/fuzz.sh [seconds-per-target [target...]]   (all targets by default)
# FUZZ_PARALLEL=N runs N targets at a time (default 1). New inputs collect in
# build-fuzz/corpus/<target> (with FUZZ_FRESH=1 in a scratch folder, so that a
# run starts from the seeds alone), findings in build-fuzz/findings/<target>/.
# Exits 1 when a target finds a crash, a hang or a broken invariant, and 77
# when clang++ or libFuzzer is missing.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
parallel=${FUZZ_PARALLEL:-1}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; no fuzz targets built."
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz: clang++ cannot link libFuzzer with ASan and UBSan; no fuzz targets built."
  exit 77
fi

cmake -S . -B build-fuzz -DVELMAK_FUZZ=ON -DVELMAK_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "${FUZZ_BUILD_JOBS:-6}" >/dev/null

# The targets' scratch directories are many small files: memory is quicker.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
mkdir -p build-fuzz/corpus build-fuzz/findings build-fuzz/logs
if [ $# -gt 0 ]; then
  printf '%s\n' "$@" >"$probe/targets"
else
  ls build-fuzz/bin | grep '^fuzz_' | grep -v '^fuzz_seeds$' | sed 's/^fuzz_//' >"$probe/targets"
fi

run_target() {
  name=$1
  corpus="build-fuzz/corpus/$name"
  [ "${FUZZ_FRESH:-0}" = 1 ] && corpus="$probe/corpus/$name"
  mkdir -p "$corpus" "build-fuzz/findings/$name"
  log="build-fuzz/logs/$name.log"
  status=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name/" "$corpus" "build-fuzz/seeds/$name" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s"
  else
    echo "fuzz $name: FAILED after ${runs:-?} executions (exit $status); see $log:"
    grep -m 5 -E 'invariant broken|ERROR: |runtime error|Test unit written' "$log" | sed 's/^/  /'
    return 1
  fi
}

failed=0
# shellcheck disable=SC2046
set -- $(cat "$probe/targets")
while [ $# -gt 0 ]; do
  # A batch of up to $parallel targets at a time, each reporting in turn.
  batch=""
  while [ $# -gt 0 ] && [ "$(echo $batch | wc -w)" -lt "$parallel" ]; do
    run_target "$1" >"$probe/$1.out" 2>&1 &
    batch="$batch $!:$1"
    shift
  done
  for job in $batch; do
    wait "${job%%:*}" || failed=1
    cat "$probe/${job#*:}.out"
  done
done
exit "$failed"
