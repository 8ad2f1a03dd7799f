#!/usr/bin/env bash
# Builds the library and its tests for arm64 (64-bit Arm, the processor of nearly
# every Android device) with Debian's cross toolchain, and runs the quick tests
# under qemu-user. Installs what it needs first (scripts/setup-arm64.sh; the normal
# scripts/setup.sh through scripts/build.sh, which makes the asset pack), and ends by
# comparing one session on both processors.
#
# Usage: scripts/test-arm64.sh [CTEST_ARGS...]   (default: -L quick)
#   JOBS=N   parallel build and test jobs (default 4)
# The build goes to build-arm64/; the asset pack is the normal build's (build/assets,
# generated there when missing): it is the same on every processor.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build-arm64"
jobs="${JOBS:-4}"
bash "$here/scripts/setup-arm64.sh" >&2
start=$(date +%s)
# The pack first, in the normal build: the arm64 build's own pack step then finds
# it up to date and writes nothing.
bash "$here/scripts/build.sh" assets > /dev/null
echo "test-arm64: configuring $dir" >&2
cmake -S "$here" -B "$dir" \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchains/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DPELLOWIN_BUILD_JAVA=OFF -DPELLOWIN_BUILD_BENCHMARKS=OFF \
  -DPELLOWIN_ASSET_DIR="$here/build/assets" >&2
cmake --build "$dir" -j"$jobs" >&2
built=$(date +%s)
echo "test-arm64: built in $((built - start)) s" >&2

# Tests start these programs by path. Without a binfmt_misc entry for arm64 (a
# container seldom has one) the kernel cannot run them, so each becomes a small
# script that runs the arm64 program (kept beside it as NAME.arm64) under qemu-user.
# A rebuild puts the program back; this step then wraps it again.
qemu=$(command -v qemu-aarch64-static || command -v qemu-aarch64)
for program in desktop/pellowin tools/assetcheck tools/skeletonview/skeletonview \
               tools/monkey/monkey tools/tracecheck/tracecheck; do
  path="$dir/$program"
  [ -f "$path" ] || continue
  if head -c 4 "$path" | grep -q ELF; then
    mv -f "$path" "$path.arm64"
    printf '#!/bin/sh\nexec %s "%s.arm64" "$@"\n' "$qemu" "$path" > "$path"
    chmod +x "$path"
  fi
done
cd "$dir"
args=("$@")
if [ ${#args[@]} -eq 0 ]; then args=(-L quick); fi
status=0
ctest -j"$jobs" --output-on-failure "${args[@]}" || status=$?

# The same session on both processors must give the same trace and the same node
# tree to the last digit (the analytics answer's timing aside): floats are rounded
# the same way on both (-ffp-contract=off).
native="$here/build/desktop/pellowin"
if [ -x "$native" ] && [ -f "$dir/desktop/pellowin" ]; then
  cmp_dir=$(mktemp -d)
  for machine in native arm64; do
    program="$native"
    if [ "$machine" = arm64 ]; then program="$dir/desktop/pellowin"; fi
    mkdir -p "$cmp_dir/$machine"
    (cd "$cmp_dir/$machine" && "$program" --headless --seconds 15.5 --seed 3 --surface 568x320 \
       --renderer software --script "$here/tests/fixtures/arm64/tour.txt" --trace trace.jsonl \
       --data data --assets "$here/build/assets" > out.txt 2> err.txt) || status=1
    grep -v '"http\|error buffer\|response \|POST ' "$cmp_dir/$machine/trace.jsonl" > "$cmp_dir/$machine/frames.jsonl"
  done
  if cmp -s "$cmp_dir/native/frames.jsonl" "$cmp_dir/arm64/frames.jsonl" &&
     cmp -s "$cmp_dir/native/main.json" "$cmp_dir/arm64/main.json" &&
     cmp -s "$cmp_dir/native/map.json" "$cmp_dir/arm64/map.json"; then
    echo "arm64-same-session: 1 passed, 0 failed"
    rm -rf "$cmp_dir"
  else
    echo "arm64-same-session: 0 passed, 1 failed"
    echo "FAILED: the arm64 trace or dump differs from this machine's (kept in $cmp_dir)"
    status=1
  fi
else
  echo "test-arm64: no $native to compare with (build it first: scripts/build.sh pellowin); same-session check skipped" >&2
fi
echo "test-arm64: tests took $(( $(date +%s) - built )) s" >&2
exit $status
