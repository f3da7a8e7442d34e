#!/usr/bin/env bash
# Installs the packages, builds a release, packs a demo installer with the payload builder and
# starts it on the desktop. Without a display it says how to run it on a virtual X server, and
# does so with --xvfb (installing xvfb): the installer then runs for KVO_DEMO_SECONDS seconds
# (15 by default) and its windows are listed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
xvfb=false
for argument in "$@"; do
  case "$argument" in
    --xvfb) xvfb=true ;;
    *) echo "usage: $0 [--xvfb]" >&2; exit 2 ;;
  esac
done
"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvo-ccache}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF
cmake --build "$build" -j "${KVO_JOBS:-$(nproc)}"

out="$build/demo"
mkdir -p "$out"
installer="$out/OrlaneDemoSetup"
"$build/tools/kvo_payload" --stub "$build/apps/orlane_setup" --folder "$root/tools/demo/payload" \
    --script "$root/tools/demo/demo.ini" --output "$installer"
chmod +x "$installer"
echo "Demo installer written: $installer"
# Drive C of the demo: its own folder, so the demo installs nothing into the real system.
export KVO_SYSTEM_ROOT="$out/drive_c"
mkdir -p "$KVO_SYSTEM_ROOT"
echo "Its drive C is $KVO_SYSTEM_ROOT"

if [ "$xvfb" = true ]; then
  if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null || ! command -v xwininfo >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils
  fi
  seconds="${KVO_DEMO_SECONDS:-15}"
  echo "Running the installer on a virtual X server for $seconds seconds..."
  # shellcheck disable=SC2016
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    sleep "$2"
    echo "Windows on the virtual screen:"
    xwininfo -root -tree | grep -F " - Installer" || echo "  (none: the installer did not start)"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true' demo "$installer" "$seconds"
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here (DISPLAY and WAYLAND_DISPLAY are empty), so the installer cannot be shown."
  echo "To run it on a virtual X server (xvfb is installed for it) and list its window:"
  echo "    $0 --xvfb"
  echo "On a machine with a desktop, start it yourself with:"
  echo "    KVO_SYSTEM_ROOT='$KVO_SYSTEM_ROOT' '$installer'"
  exit 0
fi
echo "Starting the installer..."
exec "$installer"
