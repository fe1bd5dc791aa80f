#!/usr/bin/env bash
# Starts the game headless in a fresh copy of the generated data folder, lets it run frames,
# then sends SIGTERM: the shut-down sequence must write the framework's two option files, the
# dialog states, the highscores and the brain, log no error, and the program must end with
# status 0.
set -u
game="$1"
data="$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp -r "$data" "$folder/data"
cd "$folder"
log="$folder/log"
"$game" 2>"$log" &
pid=$!
# A SIGTERM during the start-up would end it early; the first start writes hs.dat after its
# graphics test, and the frames run soon after.
for _ in $(seq 1 600); do
  [ -e data/settings/hs.dat ] && break
  sleep 0.1
done
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended before SIGTERM:"; cat "$log"; exit 1
fi
# Files newer than this mark were written by the shut-down, not by the start-up.
touch stopping
sleep 0.1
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
[ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
for file in data/talmu/tlmopt.dco data/talmu/tlmgraph.dco data/settings/di_8.dco data/settings/di_50.dco \
  data/settings/hs.dat data/brain.txt; do
  [ "$file" -nt stopping ] || { echo "$file was not written at shut-down"; exit 1; }
done
[ ! -e errors.txt ] || { echo "the run logged errors:"; cat errors.txt; exit 1; }
