#!/usr/bin/env bash
# Installs every Debian package Pellowin needs to build, test, run and generate its
# assets. Idempotent: apt is only touched when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev zlib1g-dev libdeflate-dev libzip-dev
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  librsvg2-bin fonts-sil-andika espeak-ng flite lame sox libsox-fmt-mp3
  python3-pocketsphinx pocketsphinx-en-us
  fontconfig python3
  xvfb xauth
  clang-format clang libclang-rt-14-dev
)

# With arm64 multiarch packages beside the native ones, a package counts only when
# it is installed for this machine's architecture (or for all).
native=$(dpkg --print-architecture)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null |
      grep -Eq "^install ok installed ($native|all)$"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
