# Sourced by the real-pointer scripts: runs the script again inside a real X server under
# xvfb-run (with the same arguments) unless it runs there already; there its windows are X11
# ones. The pointer is moved and clicked through the X test extension with xdotool.
if [ -z "${KESTROVA_IN_XVFB:-}" ]; then
  command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/install-deps installs it)"; exit 1; }
  KESTROVA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export SDL_VIDEODRIVER=x11

# run_suite TESTS SUITE: runs the test suite SUITE of the test program TESTS in its folder and
# fails unless its tests ran and passed (a skipped one fails too: here nothing may be missing).
run_suite() {
  local out
  out=$(cd "$(dirname "$1")" && "$1" --gtest_filter="$2.*" 2>&1)
  echo "$out" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
  echo "$out" | grep -q "^\[ *OK \] $2\." && ! echo "$out" | grep -qE "^\[ *(FAILED|SKIPPED) *\] $2\." ||
    { echo "$out"; echo "the $2 tests did not pass"; return 1; }
}
