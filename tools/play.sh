#!/bin/sh
# Plays the game in a window. Without a display it plays the sample game's walkthrough
# (content/scripts/walkthrough.txt: the levels' walkthroughs one after the other, from the start
# scene) headless, from a fresh data folder, and leaves its screenshots and dumps in out/.
set -eu
HUSH="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$HUSH"
fi
rm -rf out/data
mkdir -p out
"$HUSH" --headless --data-dir out/data --script content/scripts/walkthrough.txt
echo "No display: played the walkthrough (content/scripts/walkthrough.txt) headless; screenshots in out/*.png, state in out/*.json"
