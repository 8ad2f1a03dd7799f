#!/usr/bin/env bash
# Makes a contact sheet of all 104 word cards, cut from the generated asset pack,
# to look at every card at once. Usage: scripts/contact-sheet.sh [OUT.png]
# (default build/contact-sheet.png). Brings the pack in build/assets up to date first.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build/contact-sheet.png}
bash "$here/scripts/setup.sh"
mkdir -p "$(dirname "$out")"
# The same pack the build makes, artists' replacements in assets/override included.
python3 "$here/tools/assetgen/assetgen.py" --out "$here/build/assets" --jobs 4 \
  --list "$here/tools/assetlist.json" --override "$here/assets/override" >/dev/null
python3 "$here/tools/contactsheet/contactsheet.py" --pack "$here/build/assets" --out "$out"
echo "contact sheet: $out"
