#!/usr/bin/env bash
# Installs the Debian 12 packages the launcher and its tests need, when missing.
# Usage: scripts/deps.sh [run|test]
set -euo pipefail
mode=${1:-test}
pkgs=(build-essential cmake ninja-build pkg-config libsdl2-dev libimgui-dev libstb-dev
      libfreetype-dev libharfbuzz-dev libgl-dev fonts-noto-color-emoji fonts-lato fonts-dejavu-core
      fonts-droid-fallback)
if [[ $mode == test ]]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev
         rhash openssl zlib1g-dev python3 coreutils libpixman-1-dev desktop-file-utils python3-pil curl
         iproute2 xdelta3 time)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "[deps] installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
