#!/usr/bin/env bash
# The tutorial through the real pointer under xvfb-run: in the real program (not headless) the
# pointer, moved and clicked through the X test extension (xdotool), opens Extras on the start
# menu, Tutorial in it and lesson I in the lesson menu, then clicks "Weiter" on the tutorial
# panel. Each step the tutorial moves on from writes its snapshot: the first text's wait (step
# 3) has one only once "Weiter" was clicked.
set -u
game="$1"
if [ "${2:-}" != "--inside" ]; then
  command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/install-deps installs it)"; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$game" --inside
fi
export SDL_VIDEODRIVER=x11
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r data "$work/" && cd "$work" || exit 1
rm -f data/help/tut[0-9]*
env -u KESTROVA_HEADLESS "$game" 2>"$work/log" &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Kestrova$' | head -1)
[ -n "$window" ] || { echo "the game's window did not appear"; cat "$work/log"; kill "$pid"; exit 1; }
# click X Y: a click at (X, Y) of the 807 x 607 design units of the window.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + $1 * WIDTH / 807)) $((Y + $2 * HEIGHT / 607)) sleep 0.4 mousedown 1 sleep 0.2 mouseup 1 sleep 0.6
}
# waitfor FILE SECONDS: until the file exists.
waitfor() {
  for _ in $(seq 1 $(($2 * 4))); do [ -e "$1" ] && return 0; sleep 0.25; done
  return 1
}
started=no
for _ in 1 2 3; do
  sleep 4
  click 623 452 # Extras on the start menu
  sleep 1.5
  click 632 292 # Tutorial in the extras menu
  sleep 1.5
  click 649 292 # I. Einführung in the lesson menu
  if waitfor data/help/tut0.pok 20; then started=yes; break; fi
done
[ "$started" = yes ] || { echo "the tutorial did not start from the menus"; cat "$work/log"; kill "$pid"; exit 1; }
echo "the tutorial started from the lesson menu"
sleep 2
[ ! -e data/help/tut3.pok ] || { echo "the first text moved on without Weiter"; kill "$pid"; exit 1; }
clicked=no
for _ in 1 2 3; do
  click 463 574 # Weiter on the tutorial panel
  if waitfor data/help/tut3.pok 10; then clicked=yes; break; fi
done
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$clicked" = yes ] || { echo "Weiter clicked by the pointer did not move the tutorial on"; cat "$work/log"; exit 1; }
echo "Weiter moved the tutorial on"
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/log"; exit 1; }
