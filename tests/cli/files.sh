#!/bin/sh
# Outputs that cannot be written and inputs that are not plain files: exit status 2 with one line
# on stderr naming the file and the cause, nothing on stdout, and a file that was there before
# left whole, with nothing half written beside it.
# usage: files.sh SKIRMISH ASSETS
skirmish=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_STATE_HOME="$out/state"  # the log of these runs goes with them
failed=0

fail() {
  echo "FAIL: $*"
  cat "$out/stdout" "$out/stderr"
  failed=1
}

# expect SAYS ARGS...: exit 2, one line on stderr holding SAYS, nothing on stdout. $run, when set,
# is put before the command.
run=
expect() {
  says=$1
  shift
  $run "$skirmish" "$@" </dev/null >"$out/stdout" 2>"$out/stderr"
  got=$?
  if [ "$got" != 2 ]; then
    fail "skirmish $*: exit $got, expected 2"
  elif [ "$(wc -l <"$out/stderr")" != 1 ] || [ -s "$out/stdout" ]; then
    fail "skirmish $*: one line on stderr and nothing on stdout expected"
  elif ! grep -qF -- "$says" "$out/stderr"; then
    fail "skirmish $*: stderr does not say \"$says\""
  fi
}

# A disk that fills up after 512 bytes of any file written (room for the line on stderr).
# shellcheck disable=SC2317  # called through $run
full_disk() {
  (
    trap '' XFSZ
    ulimit -f 1
    exec "$@"
  )
}

mkdir "$out/folder"
# The commands that write a picture or a replay, with the file they write as the last word.
while read -r command; do
  # shellcheck disable=SC2086  # a command is a word list
  expect "/dev/full: cannot write (No space left on device)" $command /dev/full
  # shellcheck disable=SC2086
  expect "/proc/version: cannot create /proc/version.saving-" $command /proc/version
  # shellcheck disable=SC2086
  expect "$out/folder: a folder, not a file" $command "$out/folder"
  [ -z "$(ls "$out/folder")" ] || fail "$command: left $(ls "$out/folder") in the folder"
done <<END
shot --level 1 --size 320x180 --out
sandbox --level 2 --size 320x180 --out
edit --level 1 --size 320x180 --shot
simulate --level 1 --army Swordsman@15 --quiet --save-replay
END

# A picture over one that was there before, on a disk that fills up: the one before stays whole.
run=full_disk
while read -r command; do
  printf 'before' >"$out/old.png"
  # shellcheck disable=SC2086
  expect "$out/old.png: cannot write (File too large)" $command "$out/old.png"
  [ "$(cat "$out/old.png")" = before ] || fail "$command: the picture before was changed"
done <<END
shot --level 1 --size 320x180 --out
sandbox --level 2 --size 320x180 --out
edit --level 1 --size 320x180 --shot
END
# The unit icons over the icons already there (the committed art).
mkdir "$out/icons"
printf 'art' >"$out/icons/icon_unit_Knight.png"
expect ": cannot write (File too large)" icons --out "$out/icons"
[ "$(ls "$out/icons")" = icon_unit_Knight.png ] || fail "icons: left $(ls "$out/icons")"
[ "$(cat "$out/icons/icon_unit_Knight.png")" = art ] || fail "icons: the icon before was changed"
run=
[ "$(ls "$out")" = "$(printf 'folder\nicons\nold.png\nstate\nstderr\nstdout')" ] || fail "left beside: $(ls "$out")"

# Replays that are not plain files of a sane size are refused before they are read.
ln -s /dev/zero "$out/zero.json"
ln -s /dev/urandom "$out/noise.json"
truncate -s 67108865 "$out/big.json"  # 64 MiB and a byte, sparse
for command in "simulate --replay" "watch --replay"; do
  # shellcheck disable=SC2086
  expect "zero.json: a device, not a regular file" $command "$out/zero.json"
  # shellcheck disable=SC2086
  expect "noise.json: a device, not a regular file" $command "$out/noise.json"
  # shellcheck disable=SC2086
  expect "folder: a folder, not a file" $command "$out/folder"
  # shellcheck disable=SC2086
  expect "big.json: larger than 64 MiB (67108865 bytes)" $command "$out/big.json"
done

# Resources likewise: a configuration text or a level that leads to a device.
cp -r "$assets" "$out/assets"
ln -sf /dev/zero "$out/assets/Configs/unit.json"
expect "Configs/unit.json: a device, not a regular file" --assets "$out/assets" simulate --level 1 --army Swordsman@15
"$skirmish" --assets "$out/assets" check >"$out/stdout" 2>"$out/stderr"
got=$?
[ "$got" = 2 ] || fail "check: exit $got, expected 2"
grep -qxF "Configs/unit.json: a device, not a regular file" "$out/stdout" || fail "check does not name the file"
cp --remove-destination "$assets/Configs/unit.json" "$out/assets/Configs/unit.json"
ln -sf /dev/urandom "$out/assets/Scenes/level01.json"
expect "Scenes/level01.json: a device, not a regular file" --assets "$out/assets" simulate --level 1 --army Swordsman@15
exit $failed
