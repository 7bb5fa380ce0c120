#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the debug tree and runs its tests, runs the
# connection tests under ThreadSanitizer, replays the fuzz corpus, and starts the programs once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

echo "== debug build and tests"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

echo "== net/ under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j 1

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzz corpus replay"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  fuzz/replay-corpus.sh build/fuzz
fi

if [ -x scripts/launch-check.sh ]; then
  echo "== launch check"
  scripts/launch-check.sh build/debug
fi
echo "All tests passed."
