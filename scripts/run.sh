#!/usr/bin/env bash
# Sets up, builds what playing needs (the program and the asset pack) and starts
# Pellowin: a window when a display is there, otherwise a headless run whose trace
# file the program names at the end.
#
# Every argument goes to the program unchanged (see `pellowin --help`); the script
# only adds what the arguments leave out: the built asset pack, a writable
# directory ($PELLOWIN_DATA, else ~/.local/share/pellowin), and for a headless run
# 30 s of play and a trace file in that directory.
# `scripts/run.sh --help` prints this script's defaults and the program's options.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program="$here/build/desktop/pellowin"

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

build() {   # build TARGET...: builds them (setting up first) and prints the build folder
  bash "$here/scripts/build.sh" "$@" | tail -n 1
}

# An X display of this machine (":0", ":1.0", "unix:0") has a socket in
# /tmp/.X11-unix; one that is not there answers nobody. Where that folder cannot be
# seen, or the display is another machine's, the program itself checks (it refuses
# a display that does not answer rather than play unseen).
xServerMissing() {
  local d=${DISPLAY:-}
  case "$d" in
    :*|unix:*) ;;
    *) return 1 ;;
  esac
  local n=${d#*:}; n=${n%%.*}
  [ -n "$n" ] && [ -d /tmp/.X11-unix ] && [ ! -S "/tmp/.X11-unix/X$n" ]
}

if given --help "$@" || given -h "$@" || given --help-script "$@"; then
  if ! given --help-script "$@"; then
    cat <<'EOF'
usage: scripts/run.sh [PELLOWIN OPTION...]   build and play (a window, headless without a display)
Defaults it adds: --assets build/assets, --data $PELLOWIN_DATA (else ~/.local/share/pellowin),
and headless --seconds 30 --trace DATA/trace.jsonl. The window closes with its close button
(or Ctrl-C here); Escape or Backspace is the back key.

EOF
  fi
  # The program prints its own options; only a fresh clone has to build it first.
  if [ ! -x "$program" ]; then
    echo "(building the pellowin program to print its options: a first build takes a few minutes)" >&2
    build pellowin >/dev/null
  fi
  exec "$program" "$@"
fi

dir=$(build pellowin assets)
program="$dir/desktop/pellowin"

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
  echo "No display: running headless (xvfb-run scripts/run.sh opens a window on a virtual one)."
  headless=1
  args+=(--headless)
elif [ -z "${WAYLAND_DISPLAY:-}" ] && xServerMissing; then
  echo "DISPLAY=$DISPLAY names no X server on this machine: running headless."
  headless=1
  args+=(--headless)
fi
if [ $headless -eq 0 ]; then
  exec "$program" "${args[@]}" "$@"
fi

if given --seconds "$@"; then seconds=$(valueOf --seconds "$@"); else seconds=30; args+=(--seconds 30); fi
given --trace "$@" || args+=(--trace "$data/trace.jsonl")

status=0
"$program" "${args[@]}" "$@" || status=$?
# The program names the trace itself ("Trace: FILE") whenever it wrote one.
case $status in
  0) echo "Ran $seconds s headless." ;;
  2) echo "Nothing ran: pellowin refused the command line or the script (exit status 2; the reason is above)." >&2 ;;
  1) echo "The headless run failed (exit status 1): its set-up, a screenshot or dump, or the trace (the reason is above)." >&2 ;;
  *) echo "pellowin stopped abnormally (exit status $status) during the headless run of $seconds s." >&2 ;;
esac
exit $status
