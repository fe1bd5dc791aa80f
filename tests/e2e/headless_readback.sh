#!/usr/bin/env bash
# The same frame drawn headless on the offscreen driver and in a real window under xvfb-run must
# read back as the same picture, and that picture must show something.
set -u
readback="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The framework saves its options at the end: each run gets its own copy of the data folder.
mkdir "$work/run" && cp -r data "$work/run/" && cd "$work/run" || exit 1

SDL_VIDEODRIVER=offscreen "$readback" "$work/offscreen.bmp" || { echo "the offscreen frame failed"; exit 1; }
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" "$readback" "$work/x11.bmp" ||
  { echo "the xvfb-run frame failed"; exit 1; }

size=$(wc -c <"$work/offscreen.bmp")
lit=$(tr -d '\000' <"$work/offscreen.bmp" | wc -c)
echo "frame of $size bytes, $lit of them not zero"
[ "$lit" -gt $((size / 10)) ] || { echo "the frame is (nearly) black"; exit 1; }
cmp "$work/offscreen.bmp" "$work/x11.bmp" || { echo "the offscreen frame differs from the real window's"; exit 1; }
