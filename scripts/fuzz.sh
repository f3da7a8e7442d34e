#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build/fuzz and runs each for the given number of seconds (default 60), or only those named:
#
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]     targets: zip arrayxml binnative textforms installscript
#                                                         calibration storedrecords settingsfile
#
# Each target starts from the seeds in fuzz/corpus/TARGET, with the dictionary fuzz/TARGET.dict where
# there is one, and keeps what it finds in build/fuzz/corpus/TARGET; an input that crashes a target
# is written to build/fuzz/artifacts/TARGET/.
# KVO_JOBS limits the build's parallel jobs (default: every core).
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(zip arrayxml binnative textforms installscript calibration storedrecords settingsfile)

source "$(dirname "$0")/prepare-build.sh"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKVO_BUILD_FUZZ=ON -DKVO_BUILD_TESTS=OFF
cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The readers may reach drive C: give them a folder of their own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KVO_SYSTEM_ROOT="$work/drive_c" TMPDIR="$work"
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  # A whole calibration table in the stored records' seeds is larger than 64 KiB.
  max_len=65536
  [ "$target" = storedrecords ] && max_len=131072
  rss_limit=2048
  # A settings file of the seeds is 3 KiB; one whose entries grow twentyfold still fits, and
  # reading it needs far less than 512 MB.
  [ "$target" = settingsfile ] && rss_limit=512
  # A target's dictionary (the stored records': the registered class uids, which the settings
  # files' entries hold too) beside its seeds.
  dictionary_file="$root/fuzz/$target.dict"
  [ "$target" = settingsfile ] && dictionary_file="$root/fuzz/storedrecords.dict"
  dictionary=()
  [ -f "$dictionary_file" ] && dictionary=(-dict="$dictionary_file")
  echo "== fuzz_$target for ${seconds}s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
       -rss_limit_mb="$rss_limit" "${dictionary[@]}" -artifact_prefix="$artifacts/" \
       -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$target"; then
    echo "fuzz_$target failed: see $artifacts" >&2
    status=1
  fi
done
exit $status
