#!/usr/bin/env bash
# Configures and builds Pellowin; prints the build directory as the last line of
# standard output (the build's own progress goes to standard error).
#
# Usage: scripts/build.sh [--sanitize|--thread] [TARGET...]
#   no TARGET   everything: the game, the program, tests, benchmarks, tools
#   TARGET...   only these CMake targets and what they need (e.g. pellowin assets)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"
extra=()
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      dir="$here/build-asan"
      # The asset pack does not depend on the compiler flags: share the plain build's.
      extra+=(-DPELLOWIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPELLOWIN_ASSET_DIR="$here/build/assets")
      ;;
    --thread)
      dir="$here/build-tsan"
      # ThreadSanitizer over the suites where threads meet; the Java side is not
      # needed there, the pack is the plain build's.
      extra+=(-DPELLOWIN_TSAN=ON -DPELLOWIN_BUILD_JAVA=OFF -DPELLOWIN_BUILD_BENCHMARKS=OFF
              -DPELLOWIN_ASSET_DIR="$here/build/assets")
      ;;
    -*) echo "build.sh: unknown option '$arg' (usage: build.sh [--sanitize|--thread] [TARGET...])" >&2; exit 2 ;;
    *) targets+=(--target "$arg") ;;
  esac
done
# CI (and anyone who asks) builds with warnings as errors.
if [ "${PELLOWIN_WERROR:-0}" = 1 ]; then extra+=(-DPELLOWIN_WERROR=ON); fi
bash "$here/scripts/setup.sh" >&2
echo "build: configuring $dir" >&2
cmake -S "$here" -B "$dir" "${extra[@]}" >&2
cmake --build "$dir" -j"$(nproc)" "${targets[@]}" >&2
echo "$dir"
