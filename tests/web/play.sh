#!/usr/bin/env bash
# web.play: tests/web/play.sh SOURCE_DIR WORK_DIR. Builds the web version into WORK_DIR
# (scripts/web/build: WORK_DIR/deps, WORK_DIR/game, the page in WORK_DIR/site; only what changed
# is built again), then plays it in headless Chromium (tests/web/play.mjs), screenshots in
# WORK_DIR/shots. What it needs and does not find fails it, saying so: CI must play the page.
set -euo pipefail
src=$1
work=$2
fail() {
  echo "web.play: $* (scripts/setup test installs what the test needs)" >&2
  exit 1
}
command -v node >/dev/null || fail "no node on PATH (Debian's nodejs)"
command -v emcc >/dev/null || fail "no emcc on PATH (Debian's emscripten)"
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] && [ -x "$chromium" ] || fail "no chromium${CHROMIUM:+ at $CHROMIUM} (Debian's chromium)"
[ -f "$src/tests/web/node_modules/puppeteer-core/package.json" ] ||
  fail "no puppeteer-core in $src/tests/web/node_modules (npm ci there)"

mkdir -p "$work"
start=$(date +%s)
"$src/scripts/web/build" "$work/site" "$work"
built=$(date +%s)
echo "web.play: the web version built in $((built - start)) s"
status=0
node "$src/tests/web/play.mjs" "$work/site" "$work/shots" || status=$?
echo "web.play: played in $(($(date +%s) - built)) s; screenshots in $work/shots"
exit $status
