#!/usr/bin/env bash
# Sets up, builds what playing needs (the program and the asset pack) and starts
# Pellowin: a window when a display is there, otherwise a headless run whose trace
# file is named at the end.
#
# Every argument goes to the program unchanged (see `pellowin --help`); the script
# only adds what the arguments leave out: the built asset pack, a writable
# directory, and for a headless run 30 s of play and a trace file.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

given() {   # given NAME ARGS...: was option NAME passed, as "NAME VALUE" or "NAME=VALUE"?
  local name=$1; shift
  for arg in "$@"; do
    if [ "$arg" = "$name" ] || [ "${arg%%=*}" = "$name" ]; then return 0; fi
  done
  return 1
}

valueOf() {   # valueOf NAME ARGS...: the last value given to NAME
  local name=$1 value="" next=0; shift
  for arg in "$@"; do
    if [ $next -eq 1 ]; then value=$arg; next=0
    elif [ "$arg" = "$name" ]; then next=1
    elif [ "${arg%%=*}" = "$name" ] && [ "$arg" != "${arg#*=}" ]; then value=${arg#*=}
    fi
  done
  printf '%s' "$value"
}

dir=$(bash "$here/scripts/build.sh" pellowin assets | tail -n 1)
program="$dir/desktop/pellowin"

# Asking for help runs nothing.
if given --help "$@" || given -h "$@" || given --help-script "$@"; then
  exec "$program" "$@"
fi

args=()
given --assets "$@" || args+=(--assets "$dir/assets")
if ! given --data "$@"; then
  data="${PELLOWIN_DATA:-$HOME/.local/share/pellowin}"
  mkdir -p "$data"
  args+=(--data "$data")
else
  data=$(valueOf --data "$@")
fi

headless=0
if given --headless "$@"; then
  headless=1
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running headless."
  headless=1
  args+=(--headless)
fi
if [ $headless -eq 0 ]; then
  exec "$program" "${args[@]}" "$@"
fi

if given --seconds "$@"; then seconds=$(valueOf --seconds "$@"); else seconds=30; args+=(--seconds 30); fi
if given --trace "$@"; then trace=$(valueOf --trace "$@"); else trace="$data/trace.jsonl"; args+=(--trace "$trace"); fi

status=0
"$program" "${args[@]}" "$@" || status=$?
if [ $status -eq 0 ]; then
  echo "Ran $seconds s headless. Trace: $trace"
else
  echo "The headless run of $seconds s stopped with exit status $status. Trace: $trace" >&2
fi
exit $status
