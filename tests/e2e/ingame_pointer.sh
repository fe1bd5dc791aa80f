#!/usr/bin/env bash
# The in-game panels under the real pointer, in a real window under xvfb-run: the app test that
# clicks through the start menu, the game types and the rules dialog with the pointer moved by
# the X test extension (xdotool), then hovers each opponent's seat for its name plate.
set -u
app_tests="$1"
if [ "${2:-}" != "--inside" ]; then
  command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/install-deps installs it)"; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$app_tests" --inside
fi
export SDL_VIDEODRIVER=x11
out=$(cd "$(dirname "$app_tests")" && "$app_tests" --gtest_filter='RealPointerInGame.*' 2>&1)
echo "$out" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
echo "$out" | grep -q '^\[ *OK \] RealPointerInGame\.' && ! echo "$out" | grep -qE '^\[ *(FAILED|SKIPPED) *\] RealPointerInGame' ||
  { echo "$out"; echo "the in-game real-pointer test did not pass"; exit 1; }
