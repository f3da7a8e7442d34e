#!/usr/bin/env bash
# Installs the packages, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test executable, each in one process, repeated and shuffled, so that a test that leans on what
# another left behind fails here. KVO_JOBS limits the parallel jobs; KVO_SEED repeats the shuffled
# order of an earlier run; KVO_REPEAT sets the number of repetitions (3 by default).
set -euo pipefail
source "$(dirname "$0")/prepare-build.sh"
build="$root/build/sanitize"
start=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVO_SANITIZE=ON
cmake --build "$build" -j "$jobs"
echo "== built in $((SECONDS - start)) s"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen TZ=UTC
seed="${KVO_SEED:-$((RANDOM % 99999 + 1))}"
export GTEST_REPEAT="${KVO_REPEAT:-3}" GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed" GTEST_BRIEF=1
echo "== every test executable repeated $GTEST_REPEAT times and shuffled, seed $seed (KVO_SEED=$seed repeats it)"
cd "$build"
# CTest starts the executables that took longest last time first; a failing one shows its output.
status=0
ctest --output-on-failure -j "$jobs" --timeout 2400 || status=$?
echo "== tests done after $((SECONDS - start)) s"
if [ "$status" -ne 0 ]; then
  echo "some test executables failed (KVO_SEED=$seed repeats the order)"
fi
exit "$status"
