#!/bin/sh
# Lints the package as a distribution's packager would: lintian --pedantic on the .deb,
# appstreamcli --pedantic on its metainfo, and the menu entry translated into every language the
# game ships. Skipped (77) without lintian.
# usage: lint_package.sh BUILD_DIR SOURCE_DIR
build=$1
source=$2
command -v lintian >/dev/null 2>&1 || { echo "lintian missing: the package is not linted"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/*.deb | head -n 1)
# Every tag counts, the pedantic ones too; lintian's own notes (running as root) do not.
lintian --pedantic "$deb" >"$work/lintian.log" 2>&1
if grep -E '^[EWIPX]: ' "$work/lintian.log"; then fail "lintian has something to say about $(basename "$deb")"; fi

dpkg-deb -x "$deb" "$work/root"
metainfo=$(ls "$work"/root/usr/share/metainfo/*.xml)
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --pedantic --no-net "$metainfo" >"$work/as.log" 2>&1 || fail "metainfo does not validate"
  grep -E '^[EWIP]: ' "$work/as.log" && fail "appstreamcli has something to say about the metainfo"
fi

# Name and Comment of the menu entry and its actions in every language the game ships (English
# is the entry's own).
desktop=$(ls "$work"/root/usr/share/applications/*.desktop)
for table in "$source"/assets/Localization/*.json; do
  lang=$(basename "$table" .json)
  [ "$lang" = en ] && continue
  for key in Name Comment; do
    grep -q "^$key\[$lang\]=" "$desktop" || fail "the menu entry has no $key[$lang]"
  done
  actions=$(grep -c '^\[Desktop Action ' "$desktop")
  named=$(grep -c "^Name\[$lang\]=" "$desktop")
  [ "$named" -gt "$actions" ] || fail "an action of the menu entry has no Name[$lang]"
done
exit $failed
