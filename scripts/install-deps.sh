#!/usr/bin/env bash
# Installs every Debian package the editor, its tools and its tests need.
# Idempotent: packages already present are skipped, and apt is not touched
# at all when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  juce-modules-source
  librtmidi-dev libasound2-dev libjack-jackd2-dev jackd2
  libgtest-dev libgmock-dev
  libwebkit2gtk-4.0-dev libgtk-3-dev libcurl4-openssl-dev
  libfreetype-dev libfontconfig-dev libpng-dev libjpeg-dev zlib1g-dev
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
  # an end-to-end test watches the display for short-lived windows
  libxcb1-dev
  xvfb xauth x11-utils xclip xdotool unzip
  # a by-hand test runs the editor under a window manager too
  openbox
  # an end-to-end test that the editor stops answering shows its threads' stacks
  gdb
  # the end-to-end tests take pictures of the editor's windows with import
  imagemagick
  fonts-roboto-unhinted fonts-noto-cjk fonttools python3
  # a face with Hebrew letters, which tests of text from outside the program draw
  fonts-dejavu-core
  clang libclang-rt-14-dev
  # CI checks the layout of the C++ files against .clang-format
  clang-format
  # links the test programs, each with the whole framework, in a third of the time
  lld
  libexpat1-dev
  # the desktop integration check: entry, MIME database, package tools
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin dpkg-dev lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
# jackd2 asks about real-time priority; answer it without a terminal.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $sudo debconf-set-selections 2>/dev/null || true
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
