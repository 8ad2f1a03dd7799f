#!/usr/bin/env bash
# Measures how well the offline listener (tools/voicecheck) hears the vocals of each
# voice assetgen knows, to choose the voice by figures. Usage:
#   scripts/voice-figures.sh [VOICE ...]     (default: every voice in voices.py)
# Speaks the vocals of each voice into its own copy of build/assets (under
# build/voice-figures/) and prints one line of figures per voice; also asks each
# voice which sounds it says for the letter names. The festival voice needs the
# packages `festival` and `festvox-us-slt-hts`, which setup.sh does not install.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
gen="$here/tools/assetgen/assetgen.py"
python3 "$gen" --out "$here/build/assets" --jobs 4 --override "$here/assets/override" >/dev/null
if [ $# -eq 0 ]; then
  set -- $(cd "$here/tools/assetgen" && python3 -c 'import voices; print(" ".join(sorted(voices.VOICES)))')
fi
for voice in "$@"; do
  pack="$here/build/voice-figures/$voice"
  mkdir -p "$pack"
  # Only the vocals differ between voices: start from the pack, so nothing else is remade
  # (without --override, assetgen puts back the generated files an override replaced).
  [ -e "$pack/.assetgen-manifest.json" ] || cp -r "$here/build/assets/." "$pack/"
  python3 "$gen" --out "$pack" --jobs 4 --voice "$voice" >/dev/null
  heard=$(/usr/bin/python3 "$here/tools/voicecheck/voicecheck.py" --jobs 4 "$pack" | tail -n 2 | head -n 1 || true)   # the figures, before the verdict
  said=$(python3 "$gen" --check-letters --voice "$voice" 2>&1 | tail -n 1 || true)
  echo "$voice: ${heard#voicecheck: }; ${said#assetgen: }"
done
