#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [--sanitize]
#
# The plain pass also builds the web page (scripts/web.sh --build-only; its wasm
# libraries are cached by version outside the tree) and runs it in a real browser
# (label `web`); the sanitizer pass leaves the page out, since nothing of it is
# compiled with the sanitizers.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=false
for arg in "$@"; do
  [ "$arg" = "--sanitize" ] || { echo "test.sh: unknown option '$arg' (usage: test.sh [--sanitize])" >&2; exit 2; }
  sanitize=true
done
# Every target: the tests need the program, the tools, the Java side and the pack.
dir=$(bash "$here/scripts/build.sh" "$@" | tail -n 1)
if ! $sanitize; then
  site=$(bash "$here/scripts/web.sh" --build-only | tail -n 1)
  cmake -S "$here" -B "$dir" -DPELLOWIN_WEB_DIR="$site" >&2
  cmake --build "$dir" --target web_test_driver >&2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
# Tests keep their scratch files under this build: two checkouts (or the plain and the
# sanitizer build) testing at once never share a /tmp folder of the same name.
mkdir -p "$dir/tmp"
export TMPDIR="$dir/tmp" TEST_TMPDIR="$dir/tmp"
ctest --output-on-failure -j"$(nproc)" --timeout 600
