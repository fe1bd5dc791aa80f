#!/usr/bin/env bash
# Runs the game's start screen for some seconds (several hundred frames) twice: headless on the
# offscreen driver and in a real window under xvfb-run. The headless run's resident memory must
# become flat after its start and its peak stay within a small margin of the real window's.
# ASan's quarantine of freed blocks is switched off so that the figures are the program's own.
set -u
game="$1"
seconds=20
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# game_pid PID: PID itself, or its child that is the game (under xvfb-run).
game_pid() {
  local child
  for child in $(cat "/proc/$1/task/$1/children" 2>/dev/null); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$(basename "$game" | cut -c1-15)" ] && { echo "$child"; return; }
  done
  echo "$1"
}

# measure DRIVER [wrapper...]: runs the game in its own copy of the working folder, sampling its
# resident memory every half second for up to $seconds s, and stops once it has been flat (less
# than 4 MiB of growth) for 4 s after the start-up's first 4 s. Prints "<seconds until flat, or
# -1> <rss at the end> <peak>" in KiB.
measure() {
  local driver=$1
  shift
  local dir="$work/$driver"
  mkdir -p "$dir" && cp -r data "$dir/"
  (cd "$dir" && SDL_VIDEODRIVER=$driver exec "$@" "$game" 2>"$dir/log") &
  local pid=$!
  local samples=() flat=-1 rss=0 peak=0 pgame i
  for i in $(seq 1 $((seconds * 2))); do
    sleep 0.5
    pgame=$(game_pid "$pid")
    [ -e "/proc/$pgame/status" ] || { echo "the game ended early:" >&2; cat "$dir/log" >&2; return 1; }
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pgame/status")
    peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pgame/status")
    samples+=("$rss")
    if [ "$i" -ge 16 ] && [ "$rss" -lt $((samples[i - 9] + 4096)) ]; then
      flat=$((i / 2))
      break
    fi
  done
  kill -TERM "$pgame"
  wait "$pid" || { echo "the $driver run ended with status $?:" >&2; cat "$dir/log" >&2; return 1; }
  echo "$flat $rss $peak"
}

read -r off_flat off_end off_peak < <(measure offscreen) || exit 1
read -r x_flat x_end x_peak < <(measure x11 xvfb-run -a -s "-screen 0 1280x1024x24") || exit 1
echo "offscreen: flat after ${off_flat} s (-1: never), ${off_end} KiB at the end, peak ${off_peak} KiB"
echo "x11:       flat after ${x_flat} s (-1: never), ${x_end} KiB at the end, peak ${x_peak} KiB"

status=0
if [ "$off_flat" -lt 0 ]; then
  echo "the headless run kept growing for ${seconds} s"
  status=1
fi
if [ "$off_peak" -gt $((x_peak + x_peak / 10 + 16384)) ]; then
  echo "the headless run's peak is far above the real window's"
  status=1
fi
exit $status
