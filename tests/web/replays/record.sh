#!/usr/bin/env bash
# record.sh [SKIRMISH]: records levelNN.json here for every shipped level: the cheapest winning
# army `solve --all` finds, played by the native simulate. Run it after a level, a unit type or
# the battle's rules change; web.replay_agrees then plays these in the web build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skirmish=${1:-$here/../../../build/src/skirmish}
assets=$here/../../../assets
# Four minutes: 55 s, the default, leaves too little of a search to the widest levels.
"$skirmish" --assets "$assets" solve --all --seconds 240 2>/dev/null |
  awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[0-9]+$/ { print $1, $NF }' |
  while read -r level army; do
    file=$here/$(printf 'level%02d.json' "$level")
    "$skirmish" --assets "$assets" simulate --level "$level" --army "$army" --save-replay "$file" --quiet >/dev/null
    echo "$file: $army"
  done
