#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it with the tools Debian's own
# packages are checked with: lintian (no error and no warning; pedantic and info tags are shown),
# the desktop entry's and the AppStream file's validators and man's own check of the manual page,
# all on the files as the package installs them.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/tavumo_*.deb | head -n 1)
echo "package: $deb"

status=0
echo "--- lintian"
lintian --pedantic --display-info --fail-on error,warning "$deb" || status=1

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

echo "--- desktop-file-validate"
for entry in "$unpacked"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || status=1
done

echo "--- appstreamcli validate --pedantic"
for metainfo in "$unpacked"/usr/share/metainfo/*.xml; do
  # A note or a hint counts as much as a warning: the file must pass without any.
  out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) || status=1
  echo "$out"
  if grep -qE '^[EWIP]: ' <<<"$out"; then status=1; fi
done

echo "--- man --warnings"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l \
  "$unpacked"/usr/share/man/man6/tavumo.6.gz 2>&1 >/dev/null)
if [[ -n $warnings ]]; then echo "$warnings"; status=1; fi

echo "--- the installed game starts"
# The package's tree as it unpacks, with this machine's fonts where the package's links expect
# Debian's: the program found through /usr/games reaches its library, pictures, sounds and fonts.
ln -s /usr/share/fonts "$unpacked/usr/share/fonts"
mkdir -m 700 "$unpacked/runtime"
set +e
errors=$(env -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$unpacked/config" XDG_RUNTIME_DIR="$unpacked/runtime" \
  TAVUMO_EXIT_AFTER_FIRST_FRAME=1 \
  PULSE_SERVER=unix:/nonexistent timeout 60 xvfb-run -a -s '-screen 0 1920x1080x24' \
  "$unpacked/usr/games/tavumo" 2>&1 >/dev/null)
code=$?
set -e
# The machine may have no sound server: that one line is all the game may say.
others=$(grep -v '^the game runs without sound: no sound server' <<<"$errors" || true)
if [[ $code -ne 0 || -n $others ]]; then
  echo "exit code $code, standard error:"; echo "$errors"; status=1
else
  echo "first frame drawn, exit code 0"
fi

if [[ $status -ne 0 ]]; then
  echo "FAIL: the package $deb does not pass its checks"
  exit 1
fi
echo "the package passes lintian, the validators and the manual page check"
