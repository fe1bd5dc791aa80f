#!/usr/bin/env bash
# The in-game panels under the real pointer, in a real window under xvfb-run: the app test that
# clicks through the start menu, the game types and the rules dialog with the pointer moved by
# the X test extension (xdotool), then hovers each opponent's seat for its name plate.
set -u
. "$(dirname "$0")/in_xvfb.sh"
run_suite "$1" RealPointerInGame
