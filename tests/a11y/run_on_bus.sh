#!/usr/bin/env bash
# Runs a test script with the platform's accessibility bus, as a screen reader would see the game:
# a private D-Bus session with the AT-SPI bus launched in it, and Debian's python3 (where the
# pyatspi package lives). The script starts the program itself, on a private X display, with
# atspi_client.start_program.
#   run_on_bus.sh TEST.py [ARGS...]
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: run_on_bus.sh TEST.py [ARGS...]" >&2; exit 2; }
launcher=/usr/libexec/at-spi-bus-launcher
for need in dbus-run-session "$launcher" /usr/bin/python3; do
  command -v "$need" >/dev/null || { echo "missing $need: run scripts/setup.sh" >&2; exit 1; }
done
# A runtime folder of its own: the bus launcher puts its socket there, so that runs side by side
# (ctest -j) do not take each other's accessibility bus.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
dbus-run-session -- bash -c '
  '"$launcher"' --launch-immediately & launcher=$!
  trap "kill $launcher 2>/dev/null" EXIT
  /usr/bin/python3 "$@"
' run_on_bus "$@"
