#!/bin/sh
# Plays the game in a window. Without a display it plays the demo walk of the sample level
# (content/scripts/demo.txt) headless, from a fresh data folder, and leaves its screenshots and
# its final state in out/.
set -eu
HUSH="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$HUSH"
fi
rm -rf out/data
mkdir -p out
"$HUSH" --headless --data-dir out/data --scene 0_b_Prologue --script content/scripts/demo.txt
echo "No display: played the demo walk (content/scripts/demo.txt) headless; screenshots in out/demo-*.png, state in out/demo.json"
