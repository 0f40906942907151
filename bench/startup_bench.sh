#!/usr/bin/env bash
# The game's start-up against the least a Qt Widgets program does to show one painted window,
# as whole processes on one private X display: alternating runs (minimal, game, minimal, game...)
# so that a machine growing busier or quieter slows both alike, then the medians of each pair's
# ratio, of the wall times and of the peak memory. Both programs exit right after their first
# frame (the game's: its menu settled, with every picture of the first screen painted).
#
#   bench/startup_bench.sh [BUILD_DIR [ROUNDS]]      # default: build-release, 8 rounds
#
# Needs Debian's xvfb and GNU time (/usr/bin/time). A release build measures what players get:
#   cmake --preset release && cmake --build build-release -j2 && bench/startup_bench.sh
set -euo pipefail
build=${1:-build-release}
rounds=${2:-8}
game=$build/tavumo
minimal=$build/bench/first_frame_minimal
for need in "$game" "$minimal" /usr/bin/time xvfb-run; do
  command -v "$need" >/dev/null || [[ -x $need ]] || { echo "missing $need" >&2; exit 1; }
done
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export build rounds game minimal
export XDG_CONFIG_HOME=$config  # the game's stored switch and counters stay out of yours
xvfb-run -a -s '-screen 0 1920x1080x24' bash -c '
  once() {  # prints: wall seconds, peak KiB, user+system seconds
    /usr/bin/time -f "%e %M %U %S" -o "$XDG_CONFIG_HOME/t" "$@" >/dev/null 2>&1 || true
    awk "{ printf \"%s %s %.3f\n\", \$1, \$2, \$3 + \$4 }" "$XDG_CONFIG_HOME/t"
  }
  once "$minimal" >/dev/null; TAVUMO_EXIT_AFTER_FIRST_FRAME=1 once "$game" >/dev/null  # warm-up
  for ((i = 0; i < rounds; i++)); do
    echo "minimal $(once "$minimal")"
    echo "game $(TAVUMO_EXIT_AFTER_FIRST_FRAME=1 once "$game")"
  done' | awk '
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  $1 == "minimal" { mw = $2; mm = $3; mc = $4; nm++; minw[nm] = $2; minm[nm] = $3; minc[nm] = $4 }
  $1 == "game" { n++; gw[n] = $2; gm[n] = $3; gc[n] = $4
                 rw[n] = $2 / mw; rc[n] = (mc > 0 ? $4 / mc : 0) }
  END {
    printf "%d rounds, medians\n", n
    printf "first_frame_minimal  wall %.3f s  cpu %.3f s  peak %.1f MiB\n", median(minw, nm), median(minc, nm), median(minm, nm) / 1024
    printf "tavumo (menu)        wall %.3f s  cpu %.3f s  peak %.1f MiB\n", median(gw, n), median(gc, n), median(gm, n) / 1024
    printf "ratio game/minimal   wall %.2fx  cpu %.2fx\n", median(rw, n), median(rc, n)
  }'
