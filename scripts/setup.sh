#!/usr/bin/env bash
# Installs what building, running and testing Kavendum needs on Debian/Ubuntu.
# Idempotent: only missing packages are installed, so a second run is quick.
# usage: scripts/setup.sh [--fuzz]   (--fuzz: also clang and libFuzzer for scripts/fuzz.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql qt6-image-formats-plugins
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel qml6-module-qtqml-workerscript
  qml6-module-qt5compat-graphicaleffects qml6-module-qtmultimedia qml6-module-qttest
  qml6-module-qtquick-shapes
  qcoro-qt6-dev qtkeychain-qt6-dev libheif-dev libheif-examples libpng-dev libsodium-dev
  ffmpeg chromium-headless-shell gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  xvfb xauth libgl1-mesa-dri mesa-vulkan-drivers
  pulseaudio pulseaudio-utils dbus dbus-x11 gnome-keyring espeak-ng sox melt
  googletest libgtest-dev libgmock-dev
  clang-format librsvg2-bin dpkg-dev desktop-file-utils appstream groff-base woff2
  # The desktop portal's file chooser (GNOME's and others') for the app's file dialogs.
  qt6-xdgdesktopportal-platformtheme
)
# The fuzz targets build with clang's libFuzzer: only scripts/fuzz.sh asks for it, so a CI
# machine does not download a second compiler.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
