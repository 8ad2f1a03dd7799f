#!/usr/bin/env bash
# Runs the skeleton reader fuzz targets for a bounded time each (not part of CI).
# Usage: scripts/fuzz-skeleton.sh [seconds-per-target]   (default 60)
# Needs clang with libFuzzer. Seeds come from the skeleton test fixtures; findings
# land in build-fuzz/findings-<target>/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$here/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "fuzz-skeleton: clang++ not found; nothing to run" >&2
  exit 1
fi
cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j4 >/dev/null
fixtures="$here/tests/fixtures/skeleton"
run() {
  local target=$1 pattern=$2
  local corpus="$build/corpus-$target" findings="$build/findings-$target"
  mkdir -p "$corpus" "$findings"
  cp $fixtures/$pattern "$corpus/" 2>/dev/null || true
  echo "fuzz-skeleton: $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix="$findings/" "$corpus" 2>&1 | tail -n 3
}
run skeleton_atlas_fuzz '*.atlas'
run skeleton_json_fuzz '*.json'
