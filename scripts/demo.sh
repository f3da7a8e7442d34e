#!/usr/bin/env bash
# Installs the packages, builds a release and packs a demo installer with the payload builder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvo-ccache}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

# The installer executable is not built yet: a stand-in stub carries the payload instead.
out="$build/demo"
mkdir -p "$out"
printf 'installer stub\n' > "$out/stub.bin"
"$build/tools/kvo_payload" --stub "$out/stub.bin" --folder "$root/tools/demo/payload" \
    --script "$root/tools/demo/demo.ini" --output "$out/OrlaneDemoSetup.exe"
echo "Demo installer written: $out/OrlaneDemoSetup.exe"
echo "Its payload (every entry is enciphered):"
unzip -l "$out/OrlaneDemoSetup.exe" 2>/dev/null || true
