#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those still missing.
# Runs as root (or through sudo when it is available).
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools libgl-dev
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
  xdg-utils fonts-liberation fonts-wine fonts-dejavu-core
  xvfb
  openssl dbus-daemon
  libsqlite3-dev gnuplot-nox
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
