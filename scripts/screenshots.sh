#!/usr/bin/env bash
# Plays the game headless through every screen and saves one picture of each into
# docs/ (the README shows them). Usage: scripts/screenshots.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$here/scripts/build.sh" pellowin assets | tail -n 1)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
script="$data/tour.txt"
# Times and view pixels of a 1136 x 640 surface: the play button, then letter A.
cat > "$script" <<EOT
0.5 screenshot $here/docs/splash.png
6.0 screenshot $here/docs/main-screen.png
6.2 tap 567 598
14.5 screenshot $here/docs/letter-map.png
15.0 tap 434 468
19.0 screenshot $here/docs/play-area.png
EOT
"$dir/desktop/pellowin" --headless --seconds 19.5 --script "$script" --data "$data" \
  --assets "$dir/assets" 2>/dev/null
echo "screenshots: docs/splash.png docs/main-screen.png docs/letter-map.png docs/play-area.png"
