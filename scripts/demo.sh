#!/usr/bin/env bash
# Installs the packages, builds a release (KVO_JOBS parallel jobs, by default every core), packs a
# demo installer with the payload builder and starts it on the desktop, with a drive C of its own
# below build/release/demo. Without a display it says how to run it on a virtual X server.
#
# With --xvfb it runs on a virtual X server and goes through the wizard as a person would, with
# the keyboard: it accepts the licence, keeps the proposed folder and presses Next to the end.
# It saves a screenshot of each page in build/release/demo/screenshots, lists what was installed
# and ends with the installer's exit code. KVO_DEMO_STEP_SECONDS (3 by default) is the time it
# gives each page to appear.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
xvfb=false
for argument in "$@"; do
  case "$argument" in
    --xvfb) xvfb=true ;;
    *) echo "usage: $0 [--xvfb]" >&2; exit 2 ;;
  esac
done
if [ "$xvfb" = true ]; then
  # The virtual X server, the keyboard driver and the screenshots, before the build.
  "$root/scripts/install-deps.sh" xvfb xauth x11-utils xdotool python3-pil
else
  "$root/scripts/install-deps.sh"
fi
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvo-ccache}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_TESTS=OFF
cmake --build "$build" -j "${KVO_JOBS:-$(nproc)}" --target orlane_setup kvo_payload

out="$build/demo"
mkdir -p "$out"
installer="$out/OrlaneDemoSetup"
"$build/tools/kvo_payload" --stub "$build/apps/orlane_setup" --folder "$root/tools/demo/payload" \
    --script "$root/tools/demo/demo.ini" --output "$installer"
chmod +x "$installer"
echo "Demo installer written: $installer"
# Drive C of the demo: its own folder, so the demo installs nothing into the real system.
export KVO_SYSTEM_ROOT="$out/drive_c"
if [ "$xvfb" = true ]; then
  # Each run starts on an empty drive C, so the pages show what a first installation shows.
  rm -rf "$KVO_SYSTEM_ROOT"
fi
mkdir -p "$KVO_SYSTEM_ROOT"
echo "Its drive C is $KVO_SYSTEM_ROOT"

if [ "$xvfb" = true ]; then
  shots="$out/screenshots"
  rm -rf "$shots"
  mkdir -p "$shots"
  echo "Running the installer on a virtual X server..."
  set +e
  # shellcheck disable=SC2016
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    installer=$1 shots=$2 step=$3
    "$installer" & pid=$!
    window=""
    for _ in $(seq 1 60); do
      window=$(xdotool search --name " - Installer\$" 2>/dev/null | head -n 1)
      [ -n "$window" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.5
    done
    if [ -z "$window" ]; then
      echo "The installer did not open its window." >&2
      kill "$pid" 2>/dev/null; wait "$pid"; exit 1
    fi
    shot() {
      sleep "$step"
      eval "$(xdotool getwindowgeometry --shell "$window")"
      /usr/bin/python3 -c "import sys
from PIL import ImageGrab
x, y, w, h = map(int, sys.argv[2:6])
ImageGrab.grab(bbox=(x, y, x + w, y + h)).save(sys.argv[1])" "$shots/$1.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
      echo "  $1: $shots/$1.png"
    }
    press() { xdotool windowfocus "$window" 2>/dev/null; sleep 0.3; xdotool key --clearmodifiers "$@"; }
    echo "Pages (screenshots):"
    shot 1-licence-agreement
    press alt+a
    shot 1-licence-accepted
    press alt+n
    shot 2-installation-directory
    press alt+n
    shot 5-shortcuts
    press alt+n
    # The installation runs on entering its page and moves on to the final page by itself.
    shot 7-installation-finished
    press alt+f
    for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "The installer is still open after Finish." >&2
      kill "$pid"; wait "$pid"; exit 1
    fi
    wait "$pid"' demo "$installer" "$shots" "${KVO_DEMO_STEP_SECONDS:-3}"
  status=$?
  set -e
  echo "The installer ended with exit code $status. Installed on its drive C ($KVO_SYSTEM_ROOT):"
  (cd "$KVO_SYSTEM_ROOT" && find . -type f -o -type l) | sed 's|^\./|  C:\\|; s|/|\\|g' | sort
  exit "$status"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here (DISPLAY and WAYLAND_DISPLAY are empty), so the installer cannot be shown."
  echo "To run it through every page on a virtual X server, with a screenshot of each:"
  echo "    $0 --xvfb"
  echo "On a machine with a desktop, start it yourself with:"
  echo "    KVO_SYSTEM_ROOT='$KVO_SYSTEM_ROOT' '$installer'"
  exit 0
fi
echo "Starting the installer..."
exec "$installer"
