#!/usr/bin/env bash
# An app test suite that needs a real window, in a real X server under xvfb-run: the offscreen
# driver keeps its first surface size (a larger window is drawn only in part), and the real
# pointer is moved there by the X test extension (xdotool). All its tests must pass, none skipped.
#   app_suite_in_xvfb.sh <app_tests> <suite>
set -u
. "$(dirname "$0")/in_xvfb.sh"
run_suite "$1" "$2"
