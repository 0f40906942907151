#!/usr/bin/env bash
# The real game on Qt's Wayland plugin, under Weston's headless compositor: no X display is
# there to fall back on. The game draws its first frame, ends itself right after it
# (TAVUMO_EXIT_AFTER_FIRST_FRAME) and must leave with exit code 0 and nothing on standard error
# but the game's own lines.
#   wayland_start_test.sh TAVUMO
set -euo pipefail
tavumo=$1

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
cleanup() {
  if [[ -n $weston_pid ]]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# The kiosk shell starts no helper clients of its own, so the compositor is ready in moments.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --shell=kiosk-shell.so \
  --socket=tavumo-test --width=1280 --height=720 --idle-time=0 --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
  [[ -S $runtime/tavumo-test ]] && break
  sleep 0.1
done
if [[ ! -S $runtime/tavumo-test ]]; then
  echo "FAIL: weston did not start"; cat "$runtime/weston.log"; exit 1
fi

set +e
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tavumo-test QT_QPA_PLATFORM=wayland \
  XDG_CONFIG_HOME="$runtime/config" TAVUMO_EXIT_AFTER_FIRST_FRAME=1 \
  timeout 60 "$tavumo" 2>"$runtime/stderr"
code=$?
set -e
echo "exit code $code; standard error:"
cat "$runtime/stderr"
if [[ $code -ne 0 ]]; then
  echo "FAIL: expected exit code 0 after the first frame"; cat "$runtime/weston.log"; exit 1
fi
# Qt's complaints about the platform would show a game that fell back or half works.
if grep -iE 'wayland|qpa|could not' "$runtime/stderr"; then
  echo "FAIL: the Wayland platform complained"; exit 1
fi
echo "the game drew its first frame on Wayland and ended with exit code 0"
