#!/usr/bin/env bash
# A run of two game processes once more through the real pointer and keyboard: each process has
# an X server of its own (the host xvfb-run's, the client a second Xvfb), and every click and typed
# character goes through its server's X test extension (xdotool).
#   two_programs_pointer.sh <e2e_tests> <suite>
set -u
tests="$1"
suite="$2"
. "$(dirname "$0")/in_xvfb.sh"
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill "$server"; wait "$server"; rm -f "$numberFile"' EXIT
for _ in $(seq 1 100); do
  [ -s "$numberFile" ] && break
  sleep 0.1
done
[ -s "$numberFile" ] || { echo "the client's X server did not start"; exit 1; }
export KESTROVA_E2E_POINTER=x11 KESTROVA_E2E_CLIENT_DISPLAY=":$(cat "$numberFile")"
unset KESTROVA_HEADLESS
run_suite "$tests" "$suite"
