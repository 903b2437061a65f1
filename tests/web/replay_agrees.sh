#!/usr/bin/env bash
# replay_agrees.sh SKIRMISH REPO WORK [CONFIG]: every shipped level's replay (tests/web/replays/, the
# solver's army recorded by the native simulate) plays in the web build, under Node.js, to the
# course `skirmish simulate --replay` prints, line for line. The web build's program comes from
# the web configuration CONFIG (the suite's: its web.build makes it), else the one scripts/web/build
# made (build-web/game), else a small one of its own under WORK. Without CONFIG it exits 77
# (skipped) without emscripten or Node.js; with it, that fails it.
set -euo pipefail
skirmish=${1:?usage: replay_agrees.sh SKIRMISH REPO WORK}
repo=$(cd "${2:?}" && pwd)
work=${3:?}
replays=$repo/tests/web/replays
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's JavaScript tools, as scripts/web/build

given=${4:-}
for tool in emcmake node; do
  command -v "$tool" >/dev/null 2>&1 && continue
  [ -n "$given" ] && { echo "replay_agrees: no $tool here (scripts/setup test installs it)" >&2; exit 1; }
  echo "replay_agrees: no $tool here: skipped"
  exit 77
done

if [ -n "$given" ]; then
  [ -f "$given/CMakeCache.txt" ] || { echo "replay_agrees: no web configuration at $given" >&2; exit 1; }
  config=$given
elif [ -f "$repo/build-web/game/CMakeCache.txt" ]; then
  config=$repo/build-web/game
else
  config=$work/game
  deps=$repo/build-web/deps
  [ -d "$deps/lib" ] || { deps=$work/deps; "$repo/scripts/web/build-deps" "$deps" >/dev/null; }
  if [ ! -f "$config/CMakeCache.txt" ]; then
    generator=()
    if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
    emcmake cmake -S "$repo" -B "$config" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
      -DSKIRMISH_WEB_DEPS="$deps" >/dev/null
  fi
fi
cmake --build "$config" --parallel "${SKIRMISH_JOBS:-6}" --target skirmish_replay >/dev/null
program=$(find "$config" -name skirmish_replay.js -print -quit)
[ -n "$program" ] || { echo "replay_agrees: no skirmish_replay.js under $config" >&2; exit 1; }

levels=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).length)' \
  "$repo/assets/Scenes/Build.json")
mkdir -p "$work/out"
failed=0
for ((level = 1; level <= levels; ++level)); do
  replay=$replays/$(printf 'level%02d.json' "$level")
  if [ ! -f "$replay" ]; then
    echo "level $level: no replay at $replay (record it with tests/web/replays/record.sh)"
    failed=1
    continue
  fi
  native=$work/out/level$level.native
  web=$work/out/level$level.web
  status=0
  "$skirmish" --assets "$repo/assets" simulate --replay "$replay" >"$native" 2>"$native.err" || status=$?
  if [ "$status" = 2 ]; then
    # A level that changed since the replay was recorded refuses it in both builds alike,
    # which would prove nothing.
    echo "level $level: simulate refuses $replay: $(cat "$native.err")"
    echo "  record the replays again with tests/web/replays/record.sh"
    failed=1
    continue
  fi
  webStatus=0
  node "$program" --assets "$repo/assets" --replay "$replay" >"$web" 2>"$web.err" || webStatus=$?
  if ! cmp -s "$native" "$web"; then
    # "... differ: byte B, line L", or "EOF on ... after byte B, line L" when one is shorter
    line=$( (cmp "$native" "$web" 2>&1 || true) | sed -n 's/.* line \([0-9]*\).*/\1/p')
    line=${line:-1}
    echo "level $level: the web build's course differs from simulate's at line $line:"
    echo "  simulate:  $(sed -n "${line}p" "$native")"
    echo "  web build: $(sed -n "${line}p" "$web")"
    # The heading (result, turns, game time) differs first; where the course parts is the clue.
    course=$(awk 'NR == FNR { seen[FNR] = $0; next } /^course:$/ { on = 1; next } on && seen[FNR] != $0 { print FNR; exit }' \
      "$native" "$web")
    if [ -n "$course" ] && [ "$course" != "$line" ]; then
      echo "  first differing line of the course, line $course:"
      echo "  simulate:  $(sed -n "${course}p" "$native")"
      echo "  web build: $(sed -n "${course}p" "$web")"
    fi
    if [ -s "$web.err" ]; then echo "  web build's errors: $(head -c 400 "$web.err")"; fi
    failed=1
  elif [ "$status" != "$webStatus" ]; then
    echo "level $level: simulate exits $status, the web build $webStatus"
    failed=1
  else
    echo "level $level: $(sed -n 2p "$native"), $(wc -l <"$native") lines alike"
  fi
done
exit "$failed"
