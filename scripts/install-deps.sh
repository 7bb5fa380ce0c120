#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: runs `apt-get update`
# once and installs only what is missing, so a second run is quick and offline-safe.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-webengine-dev
  qt6-multimedia-dev qt6-image-formats-plugins libqt6opengl6-dev libgl-dev
  # libraries
  libcurl4-openssl-dev libsqlite3-dev libsodium-dev libasio-dev libcpp-httplib-dev
  libsimpleini-dev libxcb1-dev libxcb-ewmh-dev libssl-dev zlib1g-dev libcli11-dev libgif-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcrypto++-dev
  # run time
  fonts-wqy-microhei xvfb xauth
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

echo "Installing: ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
