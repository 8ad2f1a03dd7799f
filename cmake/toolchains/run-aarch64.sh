#!/bin/sh
# The cross build's CMAKE_CROSSCOMPILING_EMULATOR: runs an arm64 program under
# qemu-user. scripts/test-arm64.sh may have replaced a program that tests start by
# path with a script that does this itself; such a script runs as it is.
if head -c 4 "$1" 2>/dev/null | grep -q ELF; then
  exec "${PELLOWIN_QEMU:-qemu-aarch64-static}" "$@"
fi
exec "$@"
