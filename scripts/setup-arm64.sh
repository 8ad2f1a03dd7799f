#!/usr/bin/env bash
# Installs what scripts/test-arm64.sh needs on a Debian 12 amd64 machine: the cross
# toolchain, qemu-user and the arm64 (multiarch) -dev packages of every library the
# project links. Kept out of scripts/setup.sh so the ordinary build and test commands
# never need them. Idempotent: apt is only touched when something is missing.
#
# Adding the arm64 architecture leaves the amd64 packages as they are, except that
# apt brings an amd64 library up to the version of its arm64 twin when the two
# differ (a "Multi-Arch: same" pair must be one version); nothing is removed. The
# install is refused when apt would remove anything.
set -euo pipefail

ARCH=arm64
PACKAGES=(
  crossbuild-essential-arm64 qemu-user-static
  libsdl2-dev:$ARCH libsdl2-image-dev:$ARCH libsdl2-mixer-dev:$ARCH
  libgles-dev:$ARCH libegl-dev:$ARCH libegl-mesa0:$ARCH libgl1-mesa-dri:$ARCH
  libpugixml-dev:$ARCH libcurl4-openssl-dev:$ARCH libsqlite3-dev:$ARCH
  zlib1g-dev:$ARCH libdeflate-dev:$ARCH libzip-dev:$ARCH
  libgtest-dev:$ARCH libgmock-dev:$ARCH
  # SDL2's -dev package pulls in libfluidsynth-dev, which wants a JACK -dev package;
  # the amd64 side has libjack-dev, and the arm64 one must be the same flavour.
  libjack-dev:$ARCH
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx "$ARCH"; then
  echo "setup-arm64: adding the $ARCH architecture"
  $SUDO dpkg --add-architecture "$ARCH"
  $SUDO apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup-arm64: installing ${missing[*]}"
$SUDO apt-get update -qq
plan=$($SUDO apt-get install -s --no-install-recommends "${missing[@]}")
if grep -q '^Remv' <<<"$plan"; then
  echo "setup-arm64: apt would remove packages to install these; nothing done:" >&2
  grep '^Remv' <<<"$plan" >&2
  exit 1
fi
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
