#!/bin/sh
# The global options work after a command's name as before it, and each command's --help lists
# the ones it takes (and only those).
# usage: global_options.sh SKIRMISH ASSETS
skirmish=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_STATE_HOME="$out/state" XDG_DATA_HOME="$out/data"
failed=0

runs() {  # ARGS...: exit status 0
  "$skirmish" "$@" >"$out/stdout" 2>"$out/stderr"
  status=$?
  if [ "$status" != 0 ]; then
    echo "FAIL: skirmish $*: exit $status"; cat "$out/stderr"; failed=1
  fi
}

runs check --assets "$assets"
runs simulate --level 1 --seed 1 --quiet --assets "$assets" --verbose
runs shot --level 1 --out "$out/a.png" --size 640x360 --lang de
runs ui-tree --level 1 --size 720x1280
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy runs watch --level 1 --fullscreen --frames 2
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy runs watch --level 1 --windowed --renderer software --frames 2
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy runs edit --new 2 --frames 2 --size 800x600
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy runs sandbox --level 1 --frames 2 --lang de
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy runs --frames 2 --prefs :memory: --windowed

resources="--assets --verbose"
picture="--size --lang"
window="--fullscreen --windowed --renderer --frames"
# command | the global options its --help lists | the ones it must not
while IFS='|' read -r command listed unlisted; do
  # shellcheck disable=SC2086  # the command and the lists are word lists
  "$skirmish" $command --help >"$out/help" 2>&1
  for option in $listed; do
    grep -q -- "$option\b" "$out/help" || { echo "FAIL: $command --help does not list $option"; failed=1; }
  done
  for option in $unlisted; do
    if grep -q -- "$option\b" "$out/help"; then echo "FAIL: $command --help lists $option"; failed=1; fi
  done
done <<TABLE
simulate|$resources|$picture $window --prefs
balance|$resources|$picture $window --prefs
solve|$resources|$picture $window --prefs
check|$resources|$picture $window --prefs
icons|$resources|--lang $window --prefs
shot|$resources $picture|$window --prefs
ui-tree|$resources $picture|$window --prefs
watch|$resources $picture $window|--prefs
sandbox|$resources $picture $window|--prefs
edit|$resources $picture $window|--prefs
|$resources $picture $window --prefs|
TABLE
exit $failed
