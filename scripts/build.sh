#!/usr/bin/env bash
# Configures and builds Pellowin. Usage: scripts/build.sh [--sanitize]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir="$here/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$here/build-asan"
  # The asset pack does not depend on the compiler flags: share the plain build's.
  extra+=(-DPELLOWIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPELLOWIN_ASSET_DIR="$here/build/assets")
fi
cmake -S "$here" -B "$dir" "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
echo "$dir"
