#!/bin/sh
# Installs the build into a scratch prefix, moves the prefix elsewhere, and runs the installed
# program from there: it must read its own resources, not the build tree's. Then packages the
# build with CPack and checks the package's file list and dependencies.
# usage: install_and_package.sh BUILD_DIR
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
unset SKIRMISH_ASSETS
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
mv "$work/first" "$work/moved"
prefix="$work/moved"
exe="$prefix/games/skirmish"

for f in games/skirmish share/skirmish/Configs/unit.json share/applications/org.skirmish.skirmish.desktop \
  share/icons/hicolor/48x48/apps/org.skirmish.skirmish.png share/icons/hicolor/128x128/apps/org.skirmish.skirmish.png \
  share/icons/hicolor/256x256/apps/org.skirmish.skirmish.png share/metainfo/org.skirmish.skirmish.metainfo.xml \
  share/man/man6/skirmish.6.gz share/doc/skirmish/copyright share/doc/skirmish/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.skirmish.skirmish.metainfo.xml" >"$work/as.log" 2>&1 ||
    { fail "metainfo does not validate"; cat "$work/as.log"; }
fi
"$exe" --version | grep -qx "skirmish [0-9][0-9.]*" || fail "--version: $("$exe" --version 2>&1)"
"$exe" check >"$work/check.log" 2>&1 || { fail "installed check"; cat "$work/check.log"; }
"$exe" simulate --level 1 --seed 1 --quiet >"$work/sim.log" 2>&1 || { fail "installed simulate"; cat "$work/sim.log"; }
grep -q . "$work/sim.log" || fail "simulate printed nothing"

# A resource removed from the installed copy must be missed: the program reads that copy.
rm "$prefix/share/skirmish/Configs/unit.json"
if "$exe" simulate --level 1 --seed 1 --quiet >/dev/null 2>&1; then
  fail "the installed program ran without its own Configs/unit.json (it read another resource folder)"
fi

if command -v dpkg-deb >/dev/null 2>&1; then
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg") >"$work/cpack.log" 2>&1 ||
    { fail "cpack"; cat "$work/cpack.log"; }
  deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -n 1)
  if [ -z "$deb" ]; then
    fail "no .deb made"
  else
    dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
    for f in ./usr/games/skirmish ./usr/share/skirmish/Configs/unit.json ./usr/share/skirmish/Scenes/ \
      ./usr/share/applications/org.skirmish.skirmish.desktop ./usr/share/metainfo/org.skirmish.skirmish.metainfo.xml \
      ./usr/share/icons/hicolor/256x256/apps/org.skirmish.skirmish.png ./usr/share/man/man6/skirmish.6.gz \
      ./usr/share/doc/skirmish/copyright ./usr/share/doc/skirmish/changelog.gz; do
      grep -qxF "$f" "$work/files" || fail "not in the package: $f"
    done
    # Stripped: the symbols are in the .debug file beside it, which the program links to.
    (cd "$work" && dpkg-deb -x "$deb" x && file x/usr/games/skirmish) | grep -q 'not stripped' &&
      fail "the packaged program is not stripped"
    debug=$(ls "$work"/pkg/skirmish_*.debug 2>/dev/null | head -n 1)
    if [ -z "$debug" ]; then
      fail "no .debug file beside the .deb"
    else
      nm "$debug" | grep -q ' T main$' || fail "the .debug file has no symbols"
      readelf --string-dump=.gnu_debuglink "$work/x/usr/games/skirmish" | grep -qF "$(basename "$debug")" ||
        fail "the packaged program does not link to $(basename "$debug")"
    fi
    # Nothing of the build or the tests goes in.
    grep -E 'tests|gtest|\.a$|/include/' "$work/files" && fail "build files in the package"
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2-2.0-0 libsdl2-ttf libsdl2-image libsdl2-mixer libsqlite3 libjsoncpp libfmt fonts-dejavu-core; do
      echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
    done
  fi
else
  echo "dpkg-deb missing: the package is not checked"
fi
exit $failed
