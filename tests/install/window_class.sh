#!/bin/sh
# The game's window as a desktop sees it, under Xvfb: its class is the menu entry's
# StartupWMClass (so the desktop groups the window with the entry), and it carries an icon.
# Skipped (77) without Xvfb, xdotool or xprop.
# usage: window_class.sh SKIRMISH_EXE DESKTOP_FILE
exe=$1
desktop=$2
for tool in Xvfb xdotool xprop; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool missing: the window is not checked"; exit 77; }
done
work=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A free display number, told by Xvfb itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER SDL_VIDEO_X11_WMCLASS
SDL_AUDIODRIVER=dummy "$exe" --prefs :memory: --frames 100000 >"$work/game.log" 2>&1 &
game=$!

class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] || fail "the menu entry has no StartupWMClass"
wid=
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Skirmish$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then
  fail "no window named Skirmish"
  cat "$work/game.log"
else
  got=$(xprop -id "$wid" WM_CLASS)
  [ "$got" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] || fail "window class: $got, the menu entry says $class"
  xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64 px icon"
fi
exit $failed
