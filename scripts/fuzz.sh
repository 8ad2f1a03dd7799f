#!/usr/bin/env bash
# Runs the file-reader fuzz targets (skeleton JSON and atlas, bitmap font, particle
# plist, PNG, every picture decode path) for a bounded time each.
# Usage: scripts/fuzz.sh [--ci] [seconds-per-target]   (default 60)
#   --ci   the short run CI makes: 10 s a target unless given, a fixed seed, and a
#          non-zero exit when any target finds something
# Needs clang with libFuzzer. Seeds come from the test fixtures and the asset pack; findings
# land in build-fuzz/findings-<target>/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ci=0
if [ "${1:-}" = "--ci" ]; then ci=1; shift; fi
seconds=${1:-$([ "$ci" = 1 ] && echo 10 || echo 60)}
seed=()
if [ "$ci" = 1 ]; then seed=(-seed=1); fi
build="$here/build-fuzz"
bash "$here/scripts/setup.sh" >&2
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; nothing to run" >&2
  exit 1
fi
cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
run() {
  local target=$1 fixtures=$2 pattern=$3
  local corpus="$build/corpus-$target" findings="$build/findings-$target"
  mkdir -p "$corpus" "$findings"
  cp $fixtures/$pattern "$corpus/" 2>/dev/null || true
  echo "fuzz: $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 "${seed[@]}" \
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
