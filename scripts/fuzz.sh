#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer),
# replays every seed corpus of fuzz/corpus/, then fuzzes each target for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 30 s, every target)
# New inputs of a run land in a scratch folder; an input that breaks a target is kept in
# build-fuzz/findings/ and the script fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-30}
shift || true
build=$root/build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DFUSEN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

findings=$build/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for t in "${targets[@]}"; do
  bin=$build/bin/fuzz_$t
  seeds=(fuzz/corpus/"$t"/*)
  # Each seed once: a seed that breaks a target is a finding kept in the repository.
  if ! "$bin" "${seeds[@]}" >"$scratch/$t.replay.log" 2>&1; then
    echo "fuzz_$t: a seed of fuzz/corpus/$t breaks it"; tail -n 30 "$scratch/$t.replay.log"; status=1; continue
  fi
  mkdir -p "$scratch/$t"
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/$t-" \
       "$scratch/$t" "fuzz/corpus/$t" >"$scratch/$t.log" 2>&1; then
    echo "fuzz_$t: ${#seeds[@]} seeds replayed, $(grep -oE 'Done [0-9]+ runs' "$scratch/$t.log" | cut -d' ' -f2) runs in ${seconds} s, nothing found"
  else
    echo "fuzz_$t: FOUND a failing input (kept in $findings)"; grep -E 'broken|ERROR|SUMMARY|runtime error' "$scratch/$t.log" | head -n 5
    status=1
  fi
done
exit $status
