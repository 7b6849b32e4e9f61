#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libfltk1.3-dev fluid libgl1-mesa-dev libglu1-mesa-dev libjpeg-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-data-exchange-dev libtbb-dev liblapack-dev
  libx11-dev libgl1-mesa-dri xvfb xauth xdotool x11-utils
  python3 ghostscript imagemagick python3-pil
  admesh python3-ezdxf python3-stl
  calculix-ccx python3-meshio gmsh python3-numpy python3-scipy
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
