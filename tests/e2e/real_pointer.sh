#!/usr/bin/env bash
# The real input path under xvfb-run: the pointer moved and clicked through the X test extension
# (xdotool), as remote desktops and automation move it. First the framework's real-pointer test
# (hover and a click on a button), then the real program: its window dragged by the move button
# must follow the pointer.
set -u
game="$1"
paint_tests="$2"
. "$(dirname "$0")/in_xvfb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_suite "$paint_tests" RealPointer || exit 1

# The real program, not headless: it reads the pointer from the X server. Its own working folder.
cp -r data "$work/" && cd "$work" || exit 1
env -u KESTROVA_HEADLESS "$game" 2>"$work/log" &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Kestrova$' | head -1)
[ -n "$window" ] || { echo "the game's window did not appear"; cat "$work/log"; kill "$pid"; exit 1; }
# drag: presses the move button's middle, (790, 88) of the 807 x 607 design units, moves the
# pointer by (60, 40) and releases it; prints the window's position before and after. The window
# follows in the game's frames, which a loaded machine draws slowly: the button is released once
# the window has arrived, or after 15 s.
drag() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local mx=$((X + 790 * WIDTH / 807)) my=$((Y + 88 * HEIGHT / 607)) x0=$X y0=$Y
  echo "$X $Y"
  xdotool mousemove "$mx" "$my" sleep 0.5 mousedown 1 sleep 0.5 mousemove $((mx + 30)) $((my + 20)) sleep 0.3 \
    mousemove $((mx + 60)) $((my + 40))
  for _ in $(seq 1 30); do
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X" -eq $((x0 + 60)) ] && [ "$Y" -eq $((y0 + 40)) ] && break
  done
  xdotool mouseup 1 sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y"
}
# A press while the game is still starting (no frames yet) is taken where the pointer has gone
# by then and misses the button: a window that did not move at all is dragged again a little
# later (a loaded machine may take many seconds to start).
for _ in $(seq 1 12); do
  read -r bx by ax ay < <(drag | tr '\n' ' ')
  echo "window dragged from ($bx, $by) to ($ax, $ay)"
  [ "$ax" -ne "$bx" ] || [ "$ay" -ne "$by" ] && break
  sleep 2
done
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$ax" -eq $((bx + 60)) ] && [ "$ay" -eq $((by + 40)) ] || { echo "the window did not follow the pointer"; exit 1; }
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/log"; exit 1; }
