#!/bin/sh
# Checks that the includes keep to the layers, builds everything with warnings
# as errors and runs the tests, builds it again as a Release build (a link order
# that only one build type forgives fails there), runs the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs each fuzz target
# briefly (when clang++ and libFuzzer are there).
set -eu
cd "$(dirname "$0")/.."
sh scripts/ensure-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

python3 scripts/check_layers.py

cmake -S . -B build -DVELMAK_WERROR=ON -DVELMAK_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Built only, for its links; without -Werror, as GCC 12's -O3 flow analysis
# warns of overlaps inside std::string's inlined insert and of a strncpy cut
# that cannot happen, which the other builds do not.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVELMAK_TESTS=ON >/dev/null
cmake --build build-release -j "$jobs"

cmake -S . -B build-sanitize -DVELMAK_WERROR=ON -DVELMAK_SANITIZE=ON -DVELMAK_TESTS=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Every fuzz target a few seconds on its seed corpus, so that a reader that
# crashes or breaks its invariant again fails here.
fuzz_status=0
FUZZ_FRESH=1 FUZZ_PARALLEL=4 sh scripts/fuzz.sh 3 || fuzz_status=$?
if [ "$fuzz_status" -eq 77 ]; then
  echo "Fuzz stage skipped: it needs clang++ with libFuzzer."
elif [ "$fuzz_status" -ne 0 ]; then
  exit 1
fi

if command -v clang-format >/dev/null 2>&1; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
else
  echo "Format check skipped: clang-format is not installed (scripts/ensure-deps.sh installs it)."
fi
echo "All tests passed."
