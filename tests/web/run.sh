#!/usr/bin/env bash
# The web tests: tests/web/run.sh SOURCE_DIR WORK_DIR build|play|page|editor.
#   build    builds the web version into WORK_DIR (scripts/web/build: WORK_DIR/deps, WORK_DIR/game,
#            the page in WORK_DIR/site; only what changed is built again)
#   play     a phone's player through level 1's tutorial to the win, a reload, the level map, landscape (play.mjs)
#   page     the page as a phone app: sound, Back, full screen, refused storage (page.mjs)
#   editor   the level editor in the page: Solve, Cancel, Save (editor.mjs)
# Each plays the built page in headless Chromium, screenshots in WORK_DIR/shots/NAME. What a test
# needs and does not find fails it, saying so: CI must play the page.
set -euo pipefail
src=$1
work=$2
what=$3
fail() {
  echo "web.$what: $* (scripts/setup test installs what the tests need)" >&2
  exit 1
}
command -v node >/dev/null || fail "no node on PATH (Debian's nodejs)"
if [ "$what" = build ]; then
  command -v emcc >/dev/null || fail "no emcc on PATH (Debian's emscripten)"
  mkdir -p "$work"
  start=$(date +%s)
  "$src/scripts/web/build" "$work/site" "$work"
  echo "web.build: the web version built in $(($(date +%s) - start)) s into $work/site"
  exit 0
fi
chromium=${CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] && [ -x "$chromium" ] || fail "no chromium${CHROMIUM:+ at $CHROMIUM} (Debian's chromium)"
[ -f "$src/tests/web/node_modules/puppeteer-core/package.json" ] ||
  fail "no puppeteer-core in $src/tests/web/node_modules (npm ci there)"
[ -f "$work/site/index.html" ] || fail "no web build in $work/site (the web.build test makes it)"

shots=$work/shots/$what
start=$(date +%s)
status=0
case "$what" in
  play) node "$src/tests/web/play.mjs" "$work/site" "$shots" || status=$? ;;
  page | editor)
    log=$(mktemp)
    node "$src/scripts/web/serve.mjs" "$work/site" 0 >"$log" &
    server=$!
    trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
    url=""
    for _ in $(seq 200); do
      url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$log" | head -n 1 || true)
      [ -n "$url" ] && break
      kill -0 $server 2>/dev/null || fail "the web server stopped before it listened"
      sleep 0.1
    done
    [ -n "$url" ] || fail "the web server did not listen within 20 s"
    node "$src/tests/web/$what.mjs" "$url" "$shots" || status=$?
    ;;
  *) echo "tests/web/run.sh: build, play, page or editor, not $what" >&2; exit 2 ;;
esac
echo "web.$what: played in $(($(date +%s) - start)) s; screenshots in $shots"
exit $status
