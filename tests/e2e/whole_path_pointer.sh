#!/usr/bin/env bash
# The new user's whole path once more on a real window under xvfb-run, every click through the
# real pointer (xdotool moves it and presses its button through the X test extension).
set -u
tests="$1"
if [ "${2:-}" != "--inside" ]; then
  command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/install-deps installs it)"; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$tests" --inside
fi
export SDL_VIDEODRIVER=x11 KESTROVA_E2E_POINTER=x11
exec env -u KESTROVA_HEADLESS "$tests" --gtest_filter='NewUserPath.TheWholePath*'
