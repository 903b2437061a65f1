#!/bin/sh
# Every bad command-line value gets one line on stderr, nothing on stdout, and exit status 2;
# a battle called off has a status of its own.
# usage: bad_options.sh SKIRMISH
skirmish=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_STATE_HOME="$out/state"  # the log of these runs goes with them
failed=0

expect() {  # STATUS ARGS...
  want=$1
  shift
  "$skirmish" "$@" >"$out/stdout" 2>"$out/stderr"
  got=$?
  lines=$(wc -l <"$out/stderr")
  if [ "$got" != "$want" ]; then
    echo "FAIL: skirmish $*: exit $got, expected $want"; cat "$out/stderr"; failed=1
  elif [ "$want" = 2 ] && { [ "$lines" != 1 ] || [ -s "$out/stdout" ]; }; then
    echo "FAIL: skirmish $*: $lines lines on stderr (one expected), stdout:"; cat "$out/stdout" "$out/stderr"
    failed=1
  fi
}

for args in \
  "simulate --level 1 --fps nan" \
  "simulate --level 1 --fps 0" \
  "simulate --level 1 --fps inf" \
  "simulate --level 1 --fps 1e400" \
  "simulate --level 1 --max-seconds -5" \
  "simulate --level 1 --max-seconds nan" \
  "simulate --level 1 --max-seconds 0" \
  "simulate --level 0" \
  "simulate --level 1 --army Swordsman@x" \
  "balance --tries 0" \
  "solve --level 1 --objective bogus" \
  "solve --level 1 --write-par" \
  "solve --level 1 --objective health --write-par --budget 10" \
  "balance --tries 2.5" \
  "balance --level 0" \
  "balance --level 99 --tries 1" \
  "simulate --level 1 --army Swordsman@15,Swordsman@15" \
  "shot --level 1 --out $out/a.png --at -3" \
  "shot --level 1 --out $out/a.png --at nan" \
  "shot --level 1 --out $out/a.png --at 1e9" \
  "shot --level 1 --out $out/a.png --size 0x0" \
  "shot --level 1 --out $out/a.png --banner --no-interface" \
  "--frames 0 shot --level 1 --out $out/a.png" \
  "--assets /nonexistent simulate --level 1" \
  "--assets /nonexistent balance --tries 1" \
  "--assets /nonexistent check" \
  "solve" \
  "solve --level 0" \
  "solve --level 99 --seconds 1" \
  "solve --level 1 --jobs 0" \
  "balance --jobs 0" \
  "balance --seed -1" \
  "solve --level 1 --seconds nan" \
  "solve --level 1 --budget -1" \
  "simulate --replay $out/none.json" \
  "simulate --level 1 --seed 0" \
  "--renderer vulkan --frames 1" \
  "edit" \
  "edit --level 0" \
  "edit --new 16" \
  "edit --level 1 --new 2" \
  "edit --level 99 --shot $out/e.png" \
  "edit --new 2 --tool Paint --shot $out/e.png" \
  "edit --new" \
  "edit --new 4 --seed 1" \
  "edit --new --seed 1 --rings 2" \
  "edit --new --seed 1 --difficulty 2" \
  "edit --level 1 --seed 1" \
  "generate --seed 1 --rings 2 --out $out/g.json" \
  "generate --seed 1 --rings 16 --out $out/g.json" \
  "generate --seed 1 --difficulty 1.5 --out $out/g.json" \
  "generate --seed 1 --difficulty -0.1 --out $out/g.json" \
  "generate --seed 1 --difficulty nan --out $out/g.json" \
  "generate --seed 1 --units Swordsman,Bogus --out $out/g.json" \
  "generate --seed 1 --units Swordsman,,Archer --out $out/g.json" \
  "generate --seed 1 --units Archer,Archer --out $out/g.json" \
  "generate --seed abc --out $out/g.json" \
  "generate --seed -1 --out $out/g.json" \
  "generate --out $out/g.json" \
  "generate --seed 1" \
  "watch --level 0" \
  "watch --level 1 --size 0x0" \
  "watch --level 1 --fullscreen --windowed" \
  "check --size 800x600" \
  "simulate --level 1 --fullscreen" \
  "shot --level 1 --out $out/a.png --frames 3"; do
  # shellcheck disable=SC2086  # the table's entries are word lists
  expect 2 $args
done
expect 3 simulate --level 1 --army Swordsman@15 --max-seconds 0.5 --quiet
# A level that is not there is bad input whether or not a display is to be had.
for command in watch sandbox; do
  SDL_VIDEODRIVER=dummy expect 2 $command --level 99
done
# A run of so many frames ends by itself, so it starts where nothing shows. (Not with opengl here:
# the GL driver, Mesa's without a GPU, leaks under the sanitizer build.)
for renderer in auto software; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy expect 0 --prefs :memory: --renderer $renderer --frames 3
done
# The editor's window runs its frames and closes, on a level and on a new one.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy expect 0 --frames 5 edit --level 1
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy expect 0 --frames 5 edit --new 3
exit $failed
