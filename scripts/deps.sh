#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and playing the game need.
set -euo pipefail

packages=(
  # build and tests
  cmake g++ make pkg-config zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzz targets: clang with its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # window, input, OpenGL (Mesa gives a software renderer when there is no GPU)
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1 libgl1 libglx-mesa0
  # images, meshes, fonts
  libpng-dev libjpeg62-turbo-dev libmeshoptimizer-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  # sound, music and movies
  libopenal-dev libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libswscale-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
