#!/usr/bin/env bash
# Instructions of the idle program: the bar with 30 memos under callgrind on Xvfb, its counters
# zeroed once it has started, then left alone for a while. Instruction counts do not depend on the
# load of the machine, so two builds compare exactly where CPU times only roughly do. Reports the
# instructions of the idle period per second and keeps the profile for callgrind_annotate.
#
# Usage: [CLOCK=TEMPLATE] bench/startup/idle_profile.sh [BUILD_DIR] [IDLE_SECONDS] [OUT_FILE]
#   BUILD_DIR defaults to build-bench (built when it has a build.ninja), IDLE_SECONDS to 20,
#   OUT_FILE (the callgrind profile) to callgrind.idle in the current folder. CLOCK as in
#   startup.sh, for instance CLOCK='{yyyy/m/d hh:nn:ss}'.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=program_on_xvfb.sh
source "$(dirname "$0")/program_on_xvfb.sh"
build=${1:-$src/build-bench}
idle=${2:-20}
out=$(realpath -m "${3:-callgrind.idle}")

use_build "$build" bench_make_memos
make_work

set_up_program "$work" "$bin"
start_xvfb "$work"

(cd "$work" && exec valgrind --tool=callgrind --callgrind-out-file="$out" --dump-instr=no \
    --separate-threads=no "$work/fusenban" >"$work/log" 2>&1) &
prog_pid=$!
# Started: the bar and the 30 memos shown, then a few seconds to settle.
for _ in $(seq 1200); do
  n=$(xdotool search --onlyvisible --pid "$prog_pid" '' 2>/dev/null | wc -l || true)
  [ "$n" -ge 31 ] && break
  sleep 0.1
done
[ "$n" -ge 31 ] || { echo "the program did not start:" >&2; cat "$work/log" >&2; exit 1; }
sleep 5
callgrind_control -z "$prog_pid" >/dev/null 2>&1
sleep "$idle"
callgrind_control -d "$prog_pid" >/dev/null 2>&1
sleep 1
kill "$prog_pid" 2>/dev/null; wait "$prog_pid" 2>/dev/null || true
prog_pid=

# The dump after zeroing is the idle period; the profile written at the end holds only the rest.
dump=$(ls -t "$out".* 2>/dev/null | head -n1 || true)
[ -n "$dump" ] || { echo "no profile of the idle period" >&2; exit 1; }
mv "$dump" "$work/idle.out"
rm -f "$out" "$out".*
mv "$work/idle.out" "$out"
total=$(grep -m1 '^summary:' "$out" | awk '{print $2}')
awk -v t="$total" -v s="$idle" -v c="${CLOCK:-(default)}" 'BEGIN {
  printf "idle %d s, clock template %s: %d instructions, %.0f per second\n", s, c, t, t / s }'
echo "profile: $out (callgrind_annotate --inclusive=yes $out)"
