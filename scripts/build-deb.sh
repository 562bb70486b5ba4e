#!/usr/bin/env bash
# Builds the Debian package of the program into build-deb/ (fusenban_<version>_<arch>.deb) and
# checks it with lintian when lintian is there. Install it with
#   sudo apt install ./build-deb/fusenban_*.deb
# Installs missing build packages first. JOBS limits the parallel build (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" package
out="$root/build-deb"

# Debian's hardening flags, all of them (CMake reads no CPPFLAGS, so they join the compiler flags).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DFUSEN_TESTS=OFF -DFUSEN_BENCH=OFF >/dev/null
ninja -C "$out" -j "${JOBS:-$(nproc)}"
rm -f "$out"/fusenban_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
deb=$(ls "$out"/fusenban_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
fi
echo "$deb"
