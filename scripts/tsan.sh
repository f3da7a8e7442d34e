#!/usr/bin/env bash
# Installs the packages, builds with ThreadSanitizer in build/tsan and runs the test executables
# whose tests use threads, each repeated and shuffled in one process. Any race report fails the run.
# KVO_JOBS limits the build's parallel jobs.
set -euo pipefail
source "$(dirname "$0")/prepare-build.sh"
build="$root/build/tsan"
suites=(test_core test_os test_util test_math)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVO_TSAN=ON
cmake --build "$build" -j "$jobs" --target "${suites[@]}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
export QT_QPA_PLATFORM=offscreen TZ=UTC
# Without address-space randomisation: ThreadSanitizer's fixed memory layout fails on kernels
# that randomise with more bits than it expects.
norandom=()
if command -v setarch >/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi
cd "$build/tests"
for suite in "${suites[@]}"; do
  echo "== $suite"
  "${norandom[@]}" "./$suite" --gtest_repeat=3 --gtest_shuffle --gtest_brief=1
done
