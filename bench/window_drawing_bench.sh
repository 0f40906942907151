#!/usr/bin/env bash
# What a player sees, timed from outside the game: on a private X display (Xvfb, no window
# manager), window_drawing_probe watches the drawing that reaches the game's window (XDamage) and
# presses real keys (XTest). It resizes the game seven times at the menu and seven at the table
# (1920x1080, 1280x720, 800x600, 1600x900, 1280x720, 1920x1080, 1280x720), each time beside
# first_frame_minimal, resized the same way, and times the key 1 to the Classic table, PLAY AGAIN
# to the new deal and the frames of a card's flight. Prints min, median and max of each.
#
#   bench/window_drawing_bench.sh [BUILD_DIR [RUNS [PROBE OPTIONS...]]]   # build-release, 3 runs
#
# Every wait inside has a limit and the whole run one more (15 minutes); the display, the game
# and the minimal window end with it. A release build measures what players get:
#   cmake --preset release
#   cmake --build build-release --target tavumo window_drawing_probe
#   bench/window_drawing_bench.sh build-release 3
set -euo pipefail
build=${1:-build-release}
runs=${2:-3}
shift $(( $# < 2 ? $# : 2 ))
game=$build/tavumo
minimal=$build/bench/first_frame_minimal
probe=$build/bench/window_drawing_probe
for need in "$game" "$minimal" "$probe"; do
  [[ -x $need ]] || { echo "missing $need: build the targets tavumo and window_drawing_probe" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "missing Xvfb: run scripts/setup.sh" >&2; exit 1; }

runtime=$(mktemp -d)
server=
probing=
cleanup() {
  # The probe ends the programs it started as it goes (and they end with it in any case).
  set +e
  if [[ -n $probing ]]; then kill "$probing" 2>/dev/null; wait "$probing" 2>/dev/null; fi
  if [[ -n $server ]]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Wide enough for the game and the minimal window side by side at 1920x1080: neither covers the
# other. The server picks a free display number and writes it to the pipe.
mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 3840x1200x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
server=$!
read -r -t 20 number <"$runtime/display" || { echo "Xvfb did not start" >&2; exit 1; }

# A session of its own: no accessibility bus (whose bridge would draw and wait with the game),
# no Wayland, no sound server of the caller's.
# In the background, so that a signal to this script ends the run at once.
env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u SESSION_MANAGER \
  DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime" TMPDIR="$runtime" QT_QPA_PLATFORM=xcb \
  timeout --kill-after=10 900 \
  "$probe" --game "$game" --minimal "$minimal" --runs "$runs" "$@" &
probing=$!
status=0
wait "$probing" || status=$?
probing=
exit "$status"
