#!/usr/bin/env bash
# Installs the packages, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# then runs each test executable once more, repeated and shuffled in one process, so that a test
# that leans on what another left behind fails here. KVO_JOBS limits the parallel jobs; KVO_SEED
# repeats the shuffled order of an earlier run.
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
seed="${KVO_SEED:-$((RANDOM % 99999 + 1))}"
echo "== every test executable repeated and shuffled, seed $seed (KVO_SEED=$seed repeats it)"
logs="$build/repeated"
rm -rf "$logs" && mkdir -p "$logs"
# Longest first, by the times of the last run (unknown ones count as long), so that the slowest
# executable does not start last.
times="$build/repeated-times.txt"
touch "$times"
suites=$(for suite in tests/test_*; do
  [ -f "$suite" ] && [ -x "$suite" ] || continue
  echo "$(awk -v s="$suite" '$2 == s { t = $1 } END { print (t == "" ? 999999 : t) }' "$times") $suite"
done | sort -rn | cut -d' ' -f2)
# $jobs executables at a time; each writes its own log, shown only when it fails.
export seed logs
status=0
xargs -P "$jobs" -I{} bash -c '
  suite={}; log="$logs/$(basename "$suite").log"; start=$SECONDS
  if timeout 1200 "$suite" --gtest_repeat=3 --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    echo "passed $suite ($((SECONDS - start)) s)"; echo "$((SECONDS - start)) $suite" >>"$logs/times"
  else
    echo "FAILED $suite"; cat "$log"; exit 1
  fi' <<<"$suites" || status=1
if [ -f "$logs/times" ]; then mv "$logs/times" "$times"; fi
if [ "$status" -ne 0 ]; then
  echo "repeated and shuffled: some executables failed (KVO_SEED=$seed repeats the order)"
  exit 1
fi
