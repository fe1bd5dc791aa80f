#!/usr/bin/env bash
# Builds a fuzz target with clang and libFuzzer in a build folder of its own, then runs it for a
# fixed time. The libraries compile in batches of files (a unity build): the main build compiles
# each file alone already, and here only the build's time counts.
# Usage: run_fuzz.sh <source folder> <build folder> <seconds> <target> <seed folder>
set -euo pipefail
src=$1
build=$2
seconds=$3
target=$4
seeds=$5
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DKESTROVA_SANITIZE=ON -DKESTROVA_FUZZ=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$build" --target "$target"
corpus="$build/${target%_fuzzer}_corpus"
mkdir -p "$corpus"
cd "$build"
exec "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 "$corpus" "$seeds"
