#!/usr/bin/env bash
# Builds the asan preset (address and undefined-behaviour sanitizers) and runs the whole test
# suite in the private test session with leak detection on. Any sanitizer report fails its
# test; the exit status is the suite's. Extra arguments go to ctest (e.g. -R Name, -j2).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan

export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec bash scripts/test-env.sh ctest --preset asan --no-tests=error "$@"
