#!/usr/bin/env bash
# Start-up time of the game to its first drawn frame: starts `skirmish --frames 1` (which quits
# after the first frame is on screen) N times and prints the median wall time. Needs a display;
# without one it runs under xvfb-run when that is installed (Debian package xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/src/skirmish}
runs=${RUNS:-15}
launch=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup: no display and no xvfb-run" >&2; exit 2; }
  launch=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${launch[@]}" bash -c 'set -e
  bin=$1 runs=$2
  [ -x "$bin" ] || { echo "startup: no $bin; build first" >&2; exit 2; }
  times=()
  for i in $(seq "$runs"); do
    start=$(date +%s%N)
    SDL_AUDIODRIVER=dummy "$bin" --frames 1 >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  sorted=($(printf "%s\n" "${times[@]}" | sort -n))
  echo "start-up to the first drawn frame: median ${sorted[$((runs / 2))]} ms over $runs runs (min ${sorted[0]}, max ${sorted[$((runs - 1))]})"
' _ "$bin" "$runs"
