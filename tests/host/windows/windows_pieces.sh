#!/usr/bin/env bash
# The host's Windows pieces, checked with Debian's mingw-w64 cross compiler and Wine.
#   windows_pieces.sh build SOURCE_DIR ICON_DIR WORK_DIR   resource script and test program (ICON_DIR
#                                                         holds the built icon and version header)
#   windows_pieces.sh run WORK_DIR                            the test program under Wine
set -euo pipefail

case $1 in
build)
  src=$2 icons=$3 work=$4
  mkdir -p "$work"
  host=$src/host
  x86_64-w64-mingw32-windres -I "$host/windows" -I "$icons" -O coff \
    -o "$work/tavumo_resources.o" "$host/windows/tavumo.rc"
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -static -DUNICODE -D_UNICODE \
    -I "$host" -I "$icons" -o "$work/windows_pieces_test.exe" \
    "$src/tests/host/windows/windows_pieces_test.cpp" "$host/windows/native_platform_windows.cpp" \
    "$host/utf8_arguments.cpp" "$work/tavumo_resources.o" \
    -ldwmapi -lshell32 -lole32 -ladvapi32 -lversion
  echo "built $work/windows_pieces_test.exe"
  ;;
run)
  work=$(cd "$2" && pwd)
  wine=""
  for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null; then wine=$(command -v "$candidate"); break; fi
  done
  [[ -n $wine ]] || { echo "Wine is missing: install wine64 (scripts/setup.sh does)"; exit 1; }
  # A prefix of our own in the build folder: made once (several seconds), reused after that.
  # No display, and no offers to install Mono or Gecko.
  export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  "$wine" "$work/windows_pieces_test.exe"
  ;;
*)
  echo "usage: windows_pieces.sh build SOURCE_DIR ICON_DIR WORK_DIR | run WORK_DIR" >&2
  exit 2
  ;;
esac
