#!/usr/bin/env bash
# The tutorial through the real pointer under xvfb-run: in the real program (not headless) the
# pointer, moved and clicked through the X test extension (xdotool), opens Extras on the start
# menu, Tutorial in it and lesson I in the lesson menu, then clicks "Weiter" on the tutorial
# panel. Each step the tutorial moves on from writes its snapshot: the first text's wait (step
# 3) has one only once "Weiter" was clicked.
set -u
game="$1"
. "$(dirname "$0")/in_xvfb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r data "$work/" && cd "$work" || exit 1
rm -f data/help/tut[0-9]*
env -u KESTROVA_HEADLESS "$game" 2>"$work/log" &
pid=$!
fail() {
  echo "$1"
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  cat "$work/log"
  exit 1
}
# waitfor FILE SECONDS: until the file exists.
waitfor() {
  for _ in $(seq 1 $(($2 * 4))); do [ -e "$1" ] && return 0; sleep 0.25; done
  return 1
}
window=$(timeout 60 xdotool search --sync --name '^Kestrova$' | head -1)
[ -n "$window" ] || fail "the game's window did not appear"
# The start-up writes the card pictures into the working folder; the start menu follows.
waitfor kb114.jpg 120 || fail "the game did not finish its start-up"
# click X Y: a click at (X, Y) of the 807 x 607 design units of the window.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + $1 * WIDTH / 807)) $((Y + $2 * HEIGHT / 607)) sleep 0.5 mousedown 1 sleep 0.3 mouseup 1
}
# On a loaded machine a menu may still be sliding in when the next click comes, and the lesson
# takes a while to load: the menus are clicked through again until the tutorial has started.
started=no
for _ in 1 2 3 4 5 6; do
  sleep 3
  click 623 452 # Extras on the start menu
  sleep 3
  click 632 292 # Tutorial in the extras menu
  sleep 3
  click 649 292 # I. Einführung in the lesson menu
  if waitfor data/help/tut0.pok 45; then started=yes; break; fi
done
[ "$started" = yes ] || fail "the tutorial did not start from the menus"
echo "the tutorial started from the lesson menu"
sleep 3
[ ! -e data/help/tut3.pok ] || fail "the first text moved on without Weiter"
clicked=no
for _ in 1 2 3 4; do
  click 463 574 # Weiter on the tutorial panel
  if waitfor data/help/tut3.pok 20; then clicked=yes; break; fi
done
[ "$clicked" = yes ] || fail "Weiter clicked by the pointer did not move the tutorial on"
echo "Weiter moved the tutorial on"
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/log"; exit 1; }
