#!/usr/bin/env bash
# The new user's whole path once more on a real window under xvfb-run, every click through the
# real pointer (xdotool moves it and presses its button through the X test extension).
set -u
tests="$1"
. "$(dirname "$0")/in_xvfb.sh"
export KESTROVA_E2E_POINTER=x11
exec env -u KESTROVA_HEADLESS "$tests" --gtest_filter='NewUserPath.TheWholePath*'
