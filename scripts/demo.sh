#!/usr/bin/env bash
# Installs the packages, builds a release, and runs what the system can do so far.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvo-ccache}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"
# The installer executable does not exist yet; until it does, the demo runs the test suite.
cd "$build"
ctest --output-on-failure -j "$(nproc)"
