#!/usr/bin/env bash
# Builds the dialog files' fuzz target with clang and libFuzzer in a build folder of its own, then
# runs it for a fixed time. Usage: run_fuzz.sh <source folder> <build folder> <seconds>
set -euo pipefail
src=$1
build=$2
seconds=$3
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DKESTROVA_SANITIZE=ON -DKESTROVA_FUZZ=ON >/dev/null
cmake --build "$build" --target dialog_files_fuzzer
corpus="$build/dialog_files_corpus"
mkdir -p "$corpus"
cd "$build"
exec "$build/tests/fuzz/dialog_files_fuzzer" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  "$corpus" "$src/tests/fuzz/seeds"
