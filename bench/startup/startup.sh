#!/usr/bin/env bash
# Start-up benchmark: the program with 30 memos against a bare Qt program with 31 frameless
# windows, in the same run on the same Xvfb. Reports the time until all 31 windows are mapped
# (median of several alternating runs), the resident memory after start-up, and the CPU time used
# and the wake-ups while idle.
#
# Usage: [CLOCK=TEMPLATE] bench/startup/startup.sh [BUILD_DIR] [IDLE_SECONDS] [RUNS]
#   BUILD_DIR defaults to build-bench (configured and built when missing), IDLE_SECONDS to 60,
#   RUNS to 7. CLOCK is the bar's clock template (UTF-8), the program's default when unset; for
#   instance CLOCK='{yyyy/m/d hh:nn:ss}' for a clock with seconds.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=program_on_xvfb.sh
source "$(dirname "$0")/program_on_xvfb.sh"
build=${1:-$src/build-bench}
idle=${2:-60}
runs=${3:-7}

use_build "$build" bench_bare_windows bench_map_watch bench_make_memos bench_silent_print_server
make_work

set_up_program "$work" "$bin"
start_xvfb "$work"

watch() {  # watch IDLE CMD...: prints map_ms rss_kib idle_cpu_ms idle_wakeups
  local idle_s=$1; shift
  (cd "$work" && "$bin/bench_map_watch" 31 1000 "$idle_s" -- "$@") |
    sed -E 's/map_ms=([^ ]+) rss_kib=([^ ]+) idle_cpu_ms=([^ ]+) idle_s=[^ ]+ idle_wakeups=([^ ]+).*/\1 \2 \3 \4/'
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One warm-up each: fonts and libraries come from the page cache afterwards, for both alike.
watch 0 "$bin/bench_bare_windows" >/dev/null
watch 0 "$work/fusenban" >/dev/null

: > "$work/bare.txt"; : > "$work/prog.txt"
for _ in $(seq "$runs"); do
  watch 0 "$bin/bench_bare_windows" >> "$work/bare.txt"
  watch 0 "$work/fusenban" >> "$work/prog.txt"
done
# The same start with a print server configured that accepts and never answers.
"$bin/bench_silent_print_server" > "$work/silent" &
silent_pid=$!
for _ in $(seq 100); do [ -s "$work/silent" ] && break; sleep 0.05; done
: > "$work/silent.txt"
for _ in $(seq "$runs"); do
  CUPS_SERVER=$(head -n1 "$work/silent") watch 0 "$work/fusenban" >> "$work/silent.txt"
done
silent_map=$(cut -d' ' -f1 "$work/silent.txt" | median)

bare_map=$(cut -d' ' -f1 "$work/bare.txt" | median)
prog_map=$(cut -d' ' -f1 "$work/prog.txt" | median)
bare_rss=$(cut -d' ' -f2 "$work/bare.txt" | median)
prog_rss=$(cut -d' ' -f2 "$work/prog.txt" | median)

# Idle CPU: all left alone side by side for the same period. The bare program once as it is and
# once with an empty 400 ms timer, the floor of any program that ticks as the bar does.
watch "$idle" "$bin/bench_bare_windows" > "$work/bare_idle.txt" &
bare_job=$!
watch "$idle" "$bin/bench_bare_windows" --timer 400 > "$work/tick_idle.txt" &
tick_job=$!
watch "$idle" "$work/fusenban" > "$work/prog_idle.txt"
wait "$bare_job" "$tick_job"
bare_cpu=$(cut -d' ' -f3 "$work/bare_idle.txt")
tick_cpu=$(cut -d' ' -f3 "$work/tick_idle.txt")
prog_cpu=$(cut -d' ' -f3 "$work/prog_idle.txt")
bare_wake=$(cut -d' ' -f4 "$work/bare_idle.txt")
tick_wake=$(cut -d' ' -f4 "$work/tick_idle.txt")
prog_wake=$(cut -d' ' -f4 "$work/prog_idle.txt")

awk -v sm="$silent_map" -v bm="$bare_map" -v pm="$prog_map" -v br="$bare_rss" -v pr="$prog_rss" \
    -v bc="$bare_cpu" -v tc="$tick_cpu" -v pc="$prog_cpu" -v bw="$bare_wake" -v tw="$tick_wake" \
    -v pw="$prog_wake" -v idle="$idle" -v runs="$runs" -v clock="${CLOCK:-(default)}" 'BEGIN {
  printf "start-up, 31 windows mapped (median of %d runs)\n", runs
  printf "  %-22s %10s %10s %8s   %s\n", "", "bare Qt", "fusenban", "ratio", "goal"
  printf "  %-22s %10.1f %10.1f %8.2f   <= 1.25\n", "mapped after (ms)", bm, pm, pm / bm
  printf "  %-22s %10.1f %10.1f %8.2f   <= 45 MiB\n", "resident (MiB)", br / 1024, pr / 1024, pr / br
  printf "  %-22s %10.2f %10.2f %8s   <= 10 ms/min\n", "idle CPU (ms/min)", bc * 60 / idle, pc * 60 / idle, (bc > 0 ? sprintf("%.2f", pc / bc) : "-")
  printf "  %-22s %10.2f %10s %8s\n", "  bare + 400 ms timer", tc * 60 / idle, "", (tc > 0 ? sprintf("%.2f", pc / tc) : "-")
  printf "  %-22s %10.1f %10.1f %8s\n", "idle wake-ups (/min)", bw * 60 / idle, pw * 60 / idle, ""
  printf "  %-22s %10.1f\n", "  bare + 400 ms timer", tw * 60 / idle
  printf "  (idle period %d s, the three programs side by side; clock template %s)\n", idle, clock
  printf "  %-22s %10s %10.1f %8s   <= +1000 ms\n", "print server silent", "", sm, sprintf("%+.0f", sm - pm)
}'
