#!/usr/bin/env bash
# Installs what building, playing and testing need on Debian 12. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libstb-dev libsqlite3-dev zlib1g-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri
  libcpp-httplib-dev libpqxx-dev postgresql-15
  clang-14 libclang-rt-14-dev
  libsdl2-dev
)
if [ "${KORVANA_WEB:-0}" = 1 ]; then
  # Node.js and npm come with the machine (a newer Node than Debian's, which would clash).
  packages+=(emscripten chromium node-terser)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
