#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

# libfreetype-dev draws text members' text, and fonts-dejavu-core is the fonts it draws with.
# clang and libclang-rt-14-dev (libFuzzer and clang's sanitizer runtimes) build the fuzz targets.
packages=(cmake ninja-build g++ clang-format pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
  libavformat-dev libavcodec-dev libavdevice-dev libswscale-dev libavutil-dev libpng-dev libtomlplusplus-dev
  libfreetype-dev fonts-dejavu-core clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "missing packages and no way to install them as $(id -un): ${missing[*]}" >&2
  exit 1
fi
