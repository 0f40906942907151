#!/usr/bin/env bash
# Installs the Debian packages TAVUMO needs.
#   scripts/setup.sh          everything: building, running, testing, benchmarking and packaging
#   scripts/setup.sh --game   only what building and running the game needs
#   scripts/setup.sh --windows  what building the game for Windows here and playing it under Wine
#                               needs
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

# Building the game (the program, its libraries and every asset) and running it.
game_packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # Qt 6: widgets, sound effects; SVG for the card art and the icon;
  # the Wayland plugin, for Wayland desktops
  qt6-base-dev qt6-multimedia-dev libgl-dev qt6-svg-dev qt6-wayland
  # the card generator writes its PNGs without row filters through libpng
  libpng-dev
  # fonts copied into the asset folder at build time
  fonts-comic-neue fonts-roboto-unhinted fonts-dejavu-core
)

# The Windows build made here, and Wine to play it: the 64-bit cross compiler in the posix thread
# model (Qt's threads need it) with its resource compiler (only the one toolchain: the whole
# mingw-w64 set is four of them, over a gigabyte), the icon tool, Debian's own Qt tools for the
# cross build, and Wine to play it.
windows_packages=(
  g++-mingw-w64-x86-64-posix icoutils qt6-base-dev-tools wine64
)

# Everything else: the tests, the benchmarks, the fuzz target and the package's checks.
test_packages=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the fuzz target: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the Wayland plugin tried under a headless compositor
  weston
  # the real-audio test: a sound server with a null sink, and sox to measure what sounded
  pulseaudio pulseaudio-utils sox
  # looking at the game as a player: a private X display and screenshots
  xvfb xdotool imagemagick x11-utils
  # the window drawing benchmark: the game's drawing seen through XDamage, keys through XTest
  libxdamage-dev libxtst-dev
  # the accessibility bus: a private D-Bus session, the AT-SPI bus and Debian's Python client
  dbus-daemon at-spi2-core python3 python3-pyatspi
  # a real screen reader for the a11y tests: Debian's Orca, speaking through speech-dispatcher
  # and espeak-ng (into the sound server's null sink above)
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  # packaging: the desktop entry and AppStream checks, the Debian package's dependencies, the
  # strip and debug-symbol tools, and Debian's package checker
  desktop-file-utils appstream dpkg-dev binutils lintian
)

case ${1:-} in
  --game) packages=("${game_packages[@]}") ;;
  --windows) packages=("${game_packages[@]}" "${windows_packages[@]}") ;;
  "") packages=("${game_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [--game | --windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
