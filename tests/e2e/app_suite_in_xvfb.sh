#!/usr/bin/env bash
# An app test suite that needs a real window, in a real X server under xvfb-run: the pictures as
# a real window shows them, and the real pointer moved there by the X test extension (xdotool).
# All its tests must pass, none skipped.
#   app_suite_in_xvfb.sh <app_tests> <suite>
set -u
. "$(dirname "$0")/in_xvfb.sh"
run_suite "$1" "$2"
