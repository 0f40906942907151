#!/usr/bin/env bash
# Peak memory through a whole round (see round_memory.py), on a private accessibility bus:
#   bench/run_round_memory.sh build-release/tavumo
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/../tests/a11y/run_on_bus.sh" "$here/round_memory.py" "$@"
