#!/usr/bin/env bash
# Keeps the C++ in the house style (.clang-format) line by line: every line written
# since the style was adopted must be as clang-format writes it; older lines are left
# alone until they change, so history stays readable.
#
# Usage: scripts/format.sh [--fix] [BASE]
#   (none)  lists the changed lines clang-format would write differently; exit 1 if any
#   --fix   rewrites those lines in place
#   BASE    the commit to compare with (default: the one in scripts/format-base, the
#           landing before the style was adopted)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
fix=0
base=""
for arg in "$@"; do
  case "$arg" in
    --fix) fix=1 ;;
    -*) echo "format.sh: unknown option '$arg' (usage: format.sh [--fix] [BASE])" >&2; exit 2 ;;
    *) base=$arg ;;
  esac
done
[ -n "$base" ] || base=$(cat "$here/scripts/format-base")
diff_tool=$(command -v clang-format-diff-14 || command -v clang-format-diff || true)
if [ -z "$diff_tool" ]; then
  echo "format: clang-format-diff not found (scripts/setup.sh installs clang-format)" >&2
  exit 1
fi
if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  echo "format: this checkout does not hold $base (a shallow clone?); nothing to compare" >&2
  exit 0
fi
changes() { git diff -U0 --no-color "$base" -- '*.h' '*.cpp' ':!build*'; }
if [ "$fix" = 1 ]; then
  changes | "$diff_tool" -p1 -i
  exit 0
fi
out=$(changes | "$diff_tool" -p1 || true)
if [ -n "$out" ]; then
  printf '%s\n' "$out"
  echo "format: the lines above differ from .clang-format's style; scripts/format.sh --fix rewrites them" >&2
  exit 1
fi
echo "format: every line changed since $base is in the house style"
