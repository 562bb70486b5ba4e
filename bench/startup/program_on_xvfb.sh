# Sourced by the start-up and idle benchmarks: the programs built, the program set up in a folder
# of its own and an Xvfb of its own to show it on, and all of it gone again at the end.

# use_build BUILD TARGET...: BUILD configured when it has neither a build nor the program, the
# targets built; `bin` names its programs. A folder of programs without a build (kept to compare
# with a later one) is used as it is.
use_build() {
  local build=$1; shift
  if [ ! -x "$build/bin/fusenban" ] && [ ! -f "$build/build.ninja" ]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  if [ -f "$build/build.ninja" ]; then
    ninja -C "$build" -j6 fusenban FONT "$@" >/dev/null
  fi
  bin=$(cd "$build/bin" && pwd)
}

# make_work: the benchmark's folder in `work`; when the script ends, the processes named by
# prog_pid, silent_pid and xvfb_pid are ended and the folder removed.
make_work() {
  work=$(mktemp -d)
  prog_pid= silent_pid= xvfb_pid=
  trap end_work EXIT
}
end_work() {
  local pid
  for pid in "$prog_pid" "$silent_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}

# set_up_program WORK BIN: a copy of the program in WORK, with its settings (the bar's clock
# template from CLOCK, UTF-8, when set) and 30 memos, and a private runtime folder.
set_up_program() {
  local work=$1 bin=$2
  cp "$bin/fusenban" "$bin/libFONT.so" "$work/"
  "$bin/bench_make_memos" "$work/FUSENBAN.DAT" 30
  {
    printf '[Start]\r\nTop=0\r\nLeft=280\r\n'
    [ -n "${CLOCK:-}" ] && printf 'Control=%s\r\n' "$CLOCK" | iconv -f UTF-8 -t CP932
  } > "$work/FUSENBAN.INI"
  mkdir -m 700 "$work/run"
}

# start_xvfb WORK: an Xvfb at 96 dpi, its process in xvfb_pid; the environment then points at it
# and at WORK's runtime folder, with no Wayland and no session manager.
start_xvfb() {
  local work=$1
  Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -dpi 96 4>"$work/display" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY SESSION_MANAGER
}
