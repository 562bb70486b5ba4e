#!/usr/bin/env bash
# Builds everything and runs every test: once as built for use, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; and fuzzes the readers of outside input for a short while (about
# three minutes, scripts/fuzz.sh). Installs missing Debian packages first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh test

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== build (RelWithDebInfo) =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$jobs"
# Every test once; an end-to-end test (label e2e) that fails is run once more before the run
# counts as failed: those share the machine's X displays with each other, and one has now and then
# found its own server unreachable (see tests/app/e2e_fixture.h). Any other test fails at once.
run_tests() {
  local dir=$1 failed=0
  ctest --test-dir "$dir" -j "$jobs" --timeout 900 -LE e2e || failed=1
  ctest --test-dir "$dir" -j "$jobs" --timeout 900 -L e2e --repeat until-pass:2 || failed=1
  return $failed
}

echo "== tests =="
run_tests build

echo "== fuzzing: every seed corpus replayed, each target fuzzed for 30 s (clang, libFuzzer) =="
scripts/fuzz.sh 30

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFUSEN_SANITIZE=ON -DFUSEN_BENCH=OFF >/dev/null
ninja -C build-asan -j "$jobs"
echo "== tests under the sanitizers =="
# The input-method tests run the program as a user that nss_wrapper (LD_PRELOAD) makes up, which
# puts that library before ASan's runtime.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
run_tests build-asan
