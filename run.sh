#!/usr/bin/env bash
# ./run.sh [game options]   set up, build and start the game
# ./run.sh test             set up, build and run the whole test suite (normal and ASan+UBSan);
#                           the normal pass also builds the web version and plays it in Chromium
# ./run.sh web [--port N] [--out DIR]
#                           set up, build the web version and serve it on http://127.0.0.1:8080/
#                           (or write it to DIR, a static folder any web server can host)
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "web" ]; then
  shift
  port=8080
  out=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --port) port=${2:?--port takes a number}; shift 2 ;;
      --out) out=${2:?--out takes a folder}; shift 2 ;;
      *) echo "run.sh web: unknown option $1 (--port N, --out DIR)" >&2; exit 2 ;;
    esac
  done
  case "$port" in ''|*[!0-9]*) echo "run.sh web: --port takes a number" >&2; exit 2 ;; esac
  ./scripts/setup web
  ./scripts/web/build build-web/site
  if [ -n "$out" ]; then
    mkdir -p "$out"
    cp -r build-web/site/. "$out/"
    echo "the web version is in $out: serve that folder with any web server"
    exit 0
  fi
  exec node scripts/web/serve.mjs build-web/site "$port"
fi

if [ "${1:-}" = "test" ]; then ./scripts/setup test; else ./scripts/setup; fi

jobs=$(nproc 2>/dev/null || echo 2)
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi

build() {  # build <dir> [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
}

if [ "${1:-}" = "test" ]; then
  shift
  build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIRMISH_WERROR=ON
  ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
  echo "== sanitizer build (ASan + UBSan) =="
  build build-asan -DCMAKE_BUILD_TYPE=Debug -DSKIRMISH_WERROR=ON -DSKIRMISH_SANITIZE=ON -DSKIRMISH_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs" "$@"
  exit 0
fi

build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec ./build/src/skirmish "$@"
