#!/bin/sh
# Plays the game in a window, or headless with a screenshot when no display is available.
set -eu
HUSH="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$HUSH"
fi
mkdir -p out
"$HUSH" --headless --seconds 5 --screenshot out/screenshot.png --dump out/state.json
echo "No display: ran headless for 5 s; screenshot in out/screenshot.png, state in out/state.json"
