#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only those missing) and
# builds the program into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian only recommends some of what the build reads (Qt Charts needs
# libqt6opengl6-dev, libxlsxwriter's pkg-config links zlib), and apt runs
# here without recommends, so they are named. The running program needs Qt's
# Chinese translations and the Fcitx5 front end, without which Chinese cannot
# be typed under Fcitx5; sqlcipher is the stock shell the tests read with.
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlcipher-dev
      libssl-dev libxlsxwriter-dev zlib1g-dev fonts-noto-cjk libbenchmark-dev poppler-utils libgl-dev
      qt6-translations-l10n fcitx5-frontend-qt6 sqlcipher)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # sudo resets the environment, so the variable goes through env.
  SUDO=(); [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)"
