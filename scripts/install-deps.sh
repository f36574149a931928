#!/usr/bin/env bash
# Installs every Debian package the project needs; installs only what is missing.
set -euo pipefail

PACKAGES=(
  # build tools
  cmake ninja-build pkg-config g++ clang-14 libclang-rt-14-dev
  # window, input, fonts, sound, images
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  # the fallback font for names in Chinese, Japanese and Korean (Han, kana and Hangul)
  fonts-wqy-microhei
  # OpenGL ES 3 / EGL through Mesa (software renderer for offscreen runs)
  libegl-dev libgles-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # maths, easing, json, crypto, http, developer overlay, image io
  libglm-dev libtweeny-dev nlohmann-json3-dev libssl-dev openssl libcpp-httplib-dev libimgui-dev libstb-dev libpng-dev
  # checksums of the painted-art cache (CRC-32)
  zlib1g-dev
  # the content generators under tools/ (standard library only)
  python3
  # the balance tool's plots (tools/balance/plot_balance.py)
  python3-matplotlib
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
