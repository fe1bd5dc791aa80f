#!/usr/bin/env bash
# Builds the lobby's request tests with ThreadSanitizer in a build folder of their own and runs the
# tests that start request threads. The files compile in batches (a unity build), as in the fuzz
# runs' build. Usage: run_tsan.sh <source folder> <build folder>
set -euo pipefail
src=$1
build=$2
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_SANITIZE=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$build" --target lobby_tests test_lobby
cd "$build/tests/net"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" exec ./lobby_tests --gtest_filter='LobbyClient.*:LobbyRelayRequest.*'
