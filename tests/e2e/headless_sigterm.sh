#!/usr/bin/env bash
# Starts the game headless, lets it run frames, then sends SIGTERM: the shut-down sequence must
# run and the program must end with status 0.
set -u
game="$1"
log=$(mktemp)
"$game" 2>"$log" &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended before SIGTERM:"; cat "$log"; exit 1
fi
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game did not end within 10 s of SIGTERM"; kill -KILL "$pid"; exit 1
fi
wait "$pid"
status=$?
cat "$log"
rm -f "$log"
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
