#!/usr/bin/env bash
# Builds the program and starts it. Memos and the deletion log live in the current directory, so
# the program runs in a per-user data folder; further arguments are passed on to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFUSEN_TESTS=OFF -DFUSEN_BENCH=OFF >/dev/null
ninja -C "$root/build-run"
data="${XDG_DATA_HOME:-$HOME/.local/share}/fusenban"
mkdir -p "$data"
cd "$data"
exec "$root/build-run/bin/fusenban" "$@"
