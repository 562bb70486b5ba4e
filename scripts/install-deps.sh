#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only when one is missing.
# Usage: scripts/install-deps.sh [run|test]
set -euo pipefail
mode=${1:-test}

build_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-translations-l10n qt6-qpa-plugins libcups2-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  fonts-noto-cjk libxcb1-dev xvfb xauth x11-utils)
test_pkgs=(libgtest-dev libgmock-dev googletest libbenchmark-dev xdotool imagemagick openbox wmctrl tzdata
  clang libclang-rt-14-dev)

pkgs=("${build_pkgs[@]}")
[ "$mode" = test ] && pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
