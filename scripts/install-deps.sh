#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only when one is missing.
# Usage: scripts/install-deps.sh [run|package|test]
set -euo pipefail
mode=${1:-test}

build_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6dbus6
  qt6-translations-l10n qt6-qpa-plugins libcups2-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  fonts-noto-cjk libxcb1-dev xvfb xauth x11-utils)
# Building the Debian package: dpkg-shlibdeps finds the libraries' packages, file tells ELF files.
package_pkgs=(dpkg-dev file)
# End-to-end tests: a window manager, the accessibility bus, and the input methods the
# input-method seam is tested against, each with Mozc and Anthy (Mozc refuses root: the tests run
# it as a user that nss_wrapper makes up); dbus-launch, which a run without a session bus must
# never start; the checkers of the Debian package, the desktop entry, the AppStream metadata and
# the manual page; faketime, which holds the day of the help's pictures (scripts/help-screenshots.sh).
# Qt's private headers, with which a unit test switches on what Qt tells screen readers.
# DejaVu is one of the fonts every test sees (tests/support/fonts.conf); fontconfig brings it on
# most machines, but not by name. Weston with Xwayland, whose X window manager places windows its
# own way. Syncthing, two of which keep two data folders in step (tests/app/test_e2e_syncthing.cpp).
test_pkgs=(libgtest-dev libgmock-dev googletest libbenchmark-dev xdotool imagemagick openbox wmctrl tzdata
  qt6-base-private-dev
  fonts-dejavu-core
  dbus-daemon dbus-bin dbus-x11 libatspi2.0-dev at-spi2-core
  fcitx5 fcitx5-anthy fcitx5-mozc fcitx5-frontend-qt6 ibus ibus-anthy ibus-mozc python3-gi gir1.2-ibus-1.0 libnss-wrapper
  lintian desktop-file-utils appstream man-db bsdextrautils clang libclang-rt-14-dev faketime weston xwayland syncthing)

pkgs=("${build_pkgs[@]}")
[ "$mode" = package ] && pkgs+=("${package_pkgs[@]}")
[ "$mode" = test ] && pkgs+=("${package_pkgs[@]}" "${test_pkgs[@]}")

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
