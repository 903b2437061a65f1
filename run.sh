#!/usr/bin/env bash
# ./run.sh [game options]   set up, build and start the game
# ./run.sh test             set up, build and run the whole test suite (normal and ASan+UBSan)
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup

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
