#!/usr/bin/env bash
# Fails when an include crosses the layers the wrong way.
set -u
root=${1:-.}
cd "$root" || exit 2
bad=0
check() {  # folder, pattern, what
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" 2>/dev/null)
  if [ -n "$hits" ]; then echo "layering: $3:"; echo "$hits"; bad=1; fi
}
check game 'SDL|curl/|sqlite3|jni\.h|EGL/|GLES2/|GL/|host/|desktop/' "game/ reaches a platform library or a higher layer"
check engine 'game/|host/|desktop/' "engine/ reaches the game"
check host 'SDL|curl/|sqlite3|EGL/|GLES2/|GL/|desktop/' "host/ reaches a platform library or a frontend"
if [ $bad -eq 0 ]; then echo "layering: 1 passed, 0 failed"; fi
exit $bad
