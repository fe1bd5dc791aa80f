#!/usr/bin/env bash
# App tests that need a real window (the offscreen driver keeps its first surface size, so a
# window made larger is drawn only in part): the tests of the filter run under xvfb-run on X11
# and must all pass, none skipped.
#   app_tests_in_window.sh <app_tests> <gtest filter>
set -u
app_tests="$1" filter="$2"
if [ "${3:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$app_tests" "$filter" --inside
fi
export SDL_VIDEODRIVER=x11
out=$(cd "$(dirname "$app_tests")" && "$app_tests" --gtest_filter="$filter" 2>&1)
echo "$out" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
echo "$out" | grep -qE '^\[ +OK +\]' && ! echo "$out" | grep -qE '^\[ +(FAILED|SKIPPED) +\]' ||
  { echo "$out"; echo "the tests in a real window did not all pass"; exit 1; }
