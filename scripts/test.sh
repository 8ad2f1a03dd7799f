#!/usr/bin/env bash
# Sets up, builds and runs the tests.
# Usage: scripts/test.sh [--sanitize | --thread]
#   (none)      every test, plain build
#   --sanitize  every test under AddressSanitizer and UndefinedBehaviorSanitizer (Debug)
#   --thread    the suites where threads meet (label `threads`) under ThreadSanitizer
# The plain pass also builds the web page (scripts/web.sh --build-only; its wasm
# libraries are cached by version outside the tree) and runs it in a real browser
# (label `web`); the sanitizer passes leave the page out, since nothing of it is
# compiled with the sanitizers.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=""
for arg in "$@"; do
  case "$arg" in
    --sanitize|--thread) mode=$arg ;;
    *) echo "test.sh: unknown option '$arg' (usage: test.sh [--sanitize|--thread])" >&2; exit 2 ;;
  esac
done
labels=()
targets=()
run=()
if [ "$mode" = "--thread" ]; then
  # Only what the threaded suites need: their executables and the libraries below them.
  targets=(pellowin_thread_suites)
  labels=(-L threads)
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
  # Some kernels map memory where ThreadSanitizer cannot run with full address-space
  # randomisation; without it the suites run the same.
  if setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
fi
# By default every target: the tests need the program, the tools, the Java side and the pack.
dir=$(bash "$here/scripts/build.sh" $mode "${targets[@]}" | tail -n 1)
if [ -z "$mode" ]; then
  site=$(bash "$here/scripts/web.sh" --build-only | tail -n 1)
  cmake -S "$here" -B "$dir" -DPELLOWIN_WEB_DIR="$site" >&2
  cmake --build "$dir" --target web_test_driver >&2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
# Tests keep their scratch files in a folder of this run's own: two checkouts (or the
# plain and the sanitizer build) testing at once never share a /tmp folder of the same
# name. It is short on purpose: under a long one (a checkout's build folder) a GLES share
# test made LeakSanitizer's tracer crash at exit every time.
tmp=$(mktemp -d /tmp/pw-test.XXXXXX)
chmod 755 "$tmp"   # as root, the unusable-directory runs play as another user
trap 'rm -rf "$tmp"' EXIT
export TMPDIR="$tmp" TEST_TMPDIR="$tmp"
log="$tmp/ctest.log"
if "${run[@]}" ctest --output-on-failure -j"$(nproc)" --timeout 600 "${labels[@]}" 2>&1 | tee "$log"; then
  exit 0
fi
# LeakSanitizer's own tracer sometimes crashes while it stops a process's threads at
# exit (llvmpipe's, the HTTP worker's), after the test itself passed: "Tracer caught
# signal 11 … LeakSanitizer has encountered a fatal error". Only then are the failed
# tests run once more; any other failure stands.
if [ "$mode" = "--sanitize" ] && grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
  echo "test.sh: LeakSanitizer's tracer crashed at a test's exit; running the failed tests once more" >&2
  "${run[@]}" ctest --rerun-failed --output-on-failure --timeout 600
else
  exit 1
fi
