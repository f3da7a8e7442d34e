#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need. Skips apt-get when all are there.
# With --images, also those of tools/images/draw_stand_in_images.py, which renders the committed
# pictures from Qt's standard icons and the Adwaita icon theme. Further arguments name packages a
# caller needs besides (scripts/demo.sh: those of the virtual X server).
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev zlib1g-dev libacl1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zip unzip python3 libxml2-utils liblnk-utils graphviz locales acl
)
if [ "${1:-}" = "--images" ]; then
  packages+=(python3-pil python3-pyqt5 adwaita-icon-theme)
  shift
fi
packages+=("$@")
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A German locale, to prove that number texts ignore the C library's locale; it and the others
# let the system-information tests name the locales users have.
installed_locales=$(locale -a 2>/dev/null || true)
for name in de_DE en_US en_GB fr_FR es_ES ja_JP ru_RU sv_SE pl_PL zh_CN nb_NO; do
  if ! grep -qi "^$name.utf8\$" <<<"$installed_locales"; then
    $sudo_cmd localedef -i "$name" -f UTF-8 "$name.UTF-8" || true
  fi
done
