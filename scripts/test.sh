#!/usr/bin/env bash
# Installs the packages, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# then runs each test executable once more, repeated and shuffled in one process, so that a test
# that leans on what another left behind fails here. KVO_JOBS limits the parallel jobs.
set -euo pipefail
source "$(dirname "$0")/prepare-build.sh"
build="$root/build/sanitize"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVO_SANITIZE=ON
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600
export QT_QPA_PLATFORM=offscreen TZ=UTC
for suite in tests/test_*; do
  [ -f "$suite" ] && [ -x "$suite" ] || continue
  echo "== $suite repeated and shuffled"
  timeout 1200 "$suite" --gtest_repeat=3 --gtest_shuffle --gtest_brief=1
done
