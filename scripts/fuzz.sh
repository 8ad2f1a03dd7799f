#!/usr/bin/env bash
# Runs the file-reader fuzz targets (skeleton JSON and atlas, bitmap font, particle
# plist, PNG, every picture decode path) for a bounded time each; not part of CI.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 60)
# Needs clang with libFuzzer. Seeds come from the test fixtures and the asset pack; findings
# land in build-fuzz/findings-<target>/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$here/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; nothing to run" >&2
  exit 1
fi
cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j4 >/dev/null
run() {
  local target=$1 fixtures=$2 pattern=$3
  local corpus="$build/corpus-$target" findings="$build/findings-$target"
  mkdir -p "$corpus" "$findings"
  cp $fixtures/$pattern "$corpus/" 2>/dev/null || true
  echo "fuzz: $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix="$findings/" "$corpus" 2>&1 | tail -n 3
}
skeletons="$here/tests/fixtures/skeleton"
pack="$here/build/assets"
run skeleton_atlas_fuzz "$skeletons" '*.atlas'
run skeleton_json_fuzz "$skeletons" '*.json'
run render_fnt_fuzz "$pack" '*.fnt'
run render_plist_fuzz "$pack" '*.plist'
run render_png_fuzz "$here/tests/fixtures/png" '*.png'
run render_picture_fuzz "$here/tests/fixtures/png" '*.png'
