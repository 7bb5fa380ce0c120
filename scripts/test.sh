#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the debug tree and runs its tests, runs the
# connection tests and the hall's thread hand-over tests under ThreadSanitizer, runs the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, replays the fuzz corpus,
# and starts the programs once. Each step builds only what it runs (the build presets name the
# targets where a step runs a subset).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
step() { echo "== $1 ($(date +%T))"; }

step "debug build and tests"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

step "net/ and the hall's thread hand-over under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j 1

step "every test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan -j "$jobs"
# Leak checking stays on for our code; tests/sanitizers/lsan.supp names the third-party
# libraries whose leaks a web view brings. The one check turned off: QtWebEngine's own teardown
# (inside libQt6WebEngineCore, when a web view closes) deletes through a type of the wrong size.
ASAN_OPTIONS="abort_on_error=1:new_delete_type_mismatch=0" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" \
  ctest --preset asan-ubsan -j "$jobs"

if [ -f fuzz/CMakeLists.txt ]; then
  step "fuzz corpus replay"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  fuzz/replay-corpus.sh build/fuzz
fi

if [ -x scripts/launch-check.sh ]; then
  step "launch check"
  scripts/launch-check.sh build/debug
fi
echo "All tests passed."
