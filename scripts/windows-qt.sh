#!/usr/bin/env bash
# Makes the Qt 6.4.2 for Windows that the game's Windows build links, once, and prints where it
# is (the last line of its output). Debian ships no Qt for mingw-w64, but it ships the source of
# the very Qt the Linux build uses and the cross compiler: Qt's base module is configured from
# Debian's source package with the flags in scripts/windows-qt.recipe and the toolchain in
# cmake/mingw-w64-posix.cmake, built with Debian's own host tools (moc, rcc, uic), and installed
# into a cache outside the checkout, keyed by those two files, so a fresh clone on the same
# machine finds it and only a changed recipe builds it again.
#
#   scripts/windows-qt.sh            the Qt's folder, made if it is not in the cache yet
#
# A Qt made by exactly this recipe, laid beside the checkout in ../shared/windows (or named by
# TAVUMO_WINDOWS_QT_PREBUILT), is copied into the cache instead of being built: building takes
# tens of minutes on two cores. TAVUMO_CACHE_DIR moves the cache (default ~/.cache/tavumo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
recipe=$root/scripts/windows-qt.recipe
toolchain=$root/cmake/mingw-w64-posix.cmake
qt_version=6.4.2

say() { echo "windows-qt: $*" >&2; }

# The flags alone, without comments, as the configure step takes them.
recipe_flags() { grep '^-' "$1"; }

key=$( { echo "$qt_version"; recipe_flags "$recipe"; grep -v '^#' "$toolchain"; } | sha256sum | cut -c1-16)
cache=${TAVUMO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tavumo}
prefix=$cache/qt-$qt_version-mingw-w64-$key

if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
need_packages() {
  local missing=() p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  say "installing ${missing[*]}"
  "${as_root[@]}" apt-get update -q >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}
# The cross compiler in the posix thread model and the host's own Qt tools, also needed by the
# game's build that uses this Qt.
need_packages g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build

rm -rf "$prefix"
mkdir -p "$cache"

prebuilt=${TAVUMO_WINDOWS_QT_PREBUILT:-$root/../shared/windows}
if [[ -x $prebuilt/qt6-mingw/bin/qt-cmake && -f $prebuilt/RECIPE ]]; then
  if diff -q <(recipe_flags "$recipe") <(recipe_flags "$prebuilt/RECIPE") >/dev/null &&
     diff -q <(grep -v '^#' "$toolchain") <(grep -v '^#' "$prebuilt/mingw-posix.cmake") >/dev/null; then
    say "copying the Qt made by this recipe from $prebuilt"
    cp -a "$prebuilt/qt6-mingw" "$prefix.partial"
    mv "$prefix.partial" "$prefix"
    touch "$prefix/.complete"
    echo "$prefix"
    exit 0
  fi
  say "$prebuilt was made by another recipe: building Qt instead"
fi

# -- from Debian's source package
need_packages dpkg-dev
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  say "adding Debian's source packages to the apt sources"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -q >&2
fi
work=$cache/qt-$qt_version-mingw-w64-build
rm -rf "$work"
mkdir -p "$work"
# The very source of the host's Qt, so that its tools (moc, rcc, uic) match the Qt they serve.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[[ $host_qt == "$qt_version"+* ]] || { say "the host's Qt is $host_qt, not $qt_version"; exit 1; }
(cd "$work" && apt-get source -q "qt6-base=$host_qt" >&2)
source_dir=$(find "$work" -maxdepth 1 -type d -name "qtbase*" -o -maxdepth 1 -type d -name "qt6-base-*" | head -n1)
[[ -n $source_dir ]] || { say "no qt6-base source in $work"; exit 1; }

say "configuring Qt $qt_version for Windows (about 2 minutes)"
mapfile -t flags < <(recipe_flags "$recipe")
cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${flags[@]}" >&2
say "building Qt (about 1,200 steps: tens of minutes on two cores)"
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2
# The build folder is large and no longer needed once the Qt is installed.
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
