#!/usr/bin/env bash
# Sets up, builds and starts Pellowin: a window when a display is there, otherwise
# a headless run whose trace file is printed at the end. Extra arguments go to the
# program (see `pellowin --help`).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$here/scripts/build.sh" | tail -n 1)
data="${PELLOWIN_DATA:-$HOME/.local/share/pellowin}"
mkdir -p "$data"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$dir/desktop/pellowin" --assets "$dir/assets" --data "$data" "$@"
fi
trace="$data/trace.jsonl"
"$dir/desktop/pellowin" --headless --seconds 30 --assets "$dir/assets" --data "$data" --trace "$trace" "$@"
echo "No display: ran 30 s headless. Trace: $trace"
