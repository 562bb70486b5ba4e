#!/usr/bin/env bash
# Builds the program and starts it. Further arguments are passed on to the program.
#
# The copy built here keeps the user's files where an installed copy does: the memos in
# ${XDG_DATA_HOME:-~/.local/share}/fusenban and the settings in
# ${XDG_CONFIG_HOME:-~/.config}/fusenban, so that removing the build folder removes no settings.
# It could write beside itself and so would count as a portable copy; the mark file
# fusenban-installed beside it tells it otherwise (also when the desktop starts it at login).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFUSEN_TESTS=OFF -DFUSEN_BENCH=OFF >/dev/null
ninja -C "$root/build-run"
bin="$root/build-run/bin"
touch "$bin/fusenban-installed"
# Settings an earlier run kept in the build folder move to the user's folder, if it has none yet.
config="${XDG_CONFIG_HOME:-$HOME/.config}/fusenban"
if [ -f "$bin/FUSENBAN.INI" ] && [ ! -e "$config/FUSENBAN.INI" ]; then
  mkdir -p "$config"
  mv "$bin/FUSENBAN.INI" "$config/FUSENBAN.INI"
fi
data="${XDG_DATA_HOME:-$HOME/.local/share}/fusenban"
mkdir -p "$data"
cd "$data"
exec "$bin/fusenban" "$@"
