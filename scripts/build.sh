#!/usr/bin/env bash
# Configures and builds Pellowin. Usage: scripts/build.sh [--sanitize]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
dir="$here/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$here/build-asan"
  extra+=(-DPELLOWIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S "$here" -B "$dir" "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
echo "$dir"
