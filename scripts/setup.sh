#!/usr/bin/env bash
# Installs every Debian package Pellowin needs to build, test, run and generate its
# assets. Idempotent: apt is only touched when something is missing.
#
# Usage: scripts/setup.sh [--web]
#   --web  also what the web page needs: emscripten, the tools that unpack and
#          prepare Debian's source packages for it (dpkg-dev, tcl for SQLite's
#          amalgamation), and for the browser tests chromium and npm
set -euo pipefail
web=false
for arg in "$@"; do
  case "$arg" in
    --web) web=true ;;
    *) echo "setup.sh: unknown option '$arg' (usage: setup.sh [--web])" >&2; exit 2 ;;
  esac
done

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

if $web; then
  PACKAGES+=(emscripten dpkg-dev tcl chromium)
fi

# With arm64 multiarch packages beside the native ones, a package counts only when
# it is installed for this machine's architecture (or for all).
native=$(dpkg --print-architecture)
missing=()
# Node and npm may come from another packaging of Node that holds both; only a
# machine without them gets Debian's.
if $web && ! command -v node >/dev/null; then missing+=(nodejs); fi
if $web && ! command -v npm >/dev/null; then missing+=(npm); fi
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
