#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only those missing) and
# builds the program into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev libsqlcipher-dev libssl-dev
      libxlsxwriter-dev fonts-noto-cjk libbenchmark-dev poppler-utils libgl-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)"
