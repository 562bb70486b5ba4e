#!/usr/bin/env bash
# A clock with seconds, watched from outside: the bar with 30 memos on Xvfb, left alone past its
# start-up, then for a minute the label's place on the screen is watched (how long after each
# second the new text shows, how many seconds showed) while the program's CPU time and wake-ups
# are counted.
#
# Usage: bench/startup/clock_seconds.sh [BUILD_DIR] [SETTLE_SECONDS] [WATCH_SECONDS]
#   BUILD_DIR defaults to build-bench, SETTLE_SECONDS to 10, WATCH_SECONDS to 60.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=program_on_xvfb.sh
source "$(dirname "$0")/program_on_xvfb.sh"
build=${1:-$src/build-bench}
settle=${2:-10}
watch=${3:-60}

use_build "$build" bench_make_memos bench_screen_changes
make_work

CLOCK='{yyyy/m/d hh:nn:ss}' set_up_program "$work" "$bin"
start_xvfb "$work"
(cd "$work" && exec "$work/fusenban" >"$work/log" 2>&1) &
prog_pid=$!
sleep "$settle"

# The bar is the program's smallest window at the top; its clock is right of the button.
bar=$(xdotool search --onlyvisible --pid "$prog_pid" '' 2>/dev/null | while read -r id; do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$Y $HEIGHT $X $WIDTH"; done | sort -n | head -n1)
read -r by bh bx bw <<<"$bar"
cpu() { awk '{print $1}' "/proc/$prog_pid/schedstat"; }
wakes() { cat /proc/"$prog_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
c0=$(cpu); w0=$(wakes)
result=$("$bin/bench_screen_changes" $((bx + bh)) "$by" $((bw - bh)) "$bh" "$watch" | tail -n1)
c1=$(cpu); w1=$(wakes)
awk -v r="$result" -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v s="$watch" -v settle="$settle" 'BEGIN {
  split(r, kv, /[ =]/)
  printf "clock {yyyy/m/d hh:nn:ss}, watched %d s after %s s left alone:\n", s, settle
  printf "  seconds shown       %d of %d\n", kv[2], s
  printf "  latest after second %.1f ms   (goal <= 5)\n", kv[4]
  printf "  CPU                 %.2f ms/min (goal <= 20)\n", c / 1e6 * 60 / s
  printf "  wake-ups            %.1f /min   (goal <= 65)\n", w * 60 / s }'
