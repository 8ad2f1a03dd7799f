#!/usr/bin/env bash
# Builds the web page and serves it on the loopback address.
#
# Usage: scripts/web.sh [--build-only] [--port N]
#   builds the asset pack (the host build), the libraries for wasm (scripts/web-deps.sh,
#   cached by version), then the `web` preset into build-web/, and serves
#   build-web/web/ at http://127.0.0.1:PORT/ (default 8023) until interrupted.
#   --build-only stops after the build and prints the page's folder as the last line.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
serve=true
port=8023
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=false ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "web.sh: unknown option '$1' (usage: web.sh [--build-only] [--port N])" >&2; exit 2 ;;
  esac
  shift
done
bash "$here/scripts/setup.sh" --web >&2
# The pack comes from the host build's generator (the same files the desktop plays).
bash "$here/scripts/build.sh" assets >/dev/null
export NODE_PATH=/usr/share/nodejs
PELLOWIN_WASM_PREFIX=$(bash "$here/scripts/web-deps.sh" | tail -n 1)
export PELLOWIN_WASM_PREFIX
echo "web: configuring $here/build-web" >&2
(cd "$here" && cmake --preset web -DPELLOWIN_WASM_PREFIX="$PELLOWIN_WASM_PREFIX" >&2)
(cd "$here" && cmake --build --preset web -j"${PELLOWIN_JOBS:-$(nproc)}" >&2)
site="$here/build-web/web"
if ! $serve; then
  echo "$site"
  exit 0
fi
echo "web: the game is at http://127.0.0.1:$port/ (Ctrl-C stops serving)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
