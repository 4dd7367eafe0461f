#!/usr/bin/env bash
# Redraws the birth data dialog and About window pictures in docs/screens: offscreen in two themes and
# both languages, then the About window with its frame on a virtual X screen with a window manager, to
# show the program's icon in the title bar. Run from the repository root after scripts/build.sh.
#   scripts/dialog-screens.sh [DISPLAY]
# DISPLAY is a free X display number for the virtual screen (57 when not given).
set -euo pipefail
tool=build/bin/nerivale-dialog-screens
display="${1:-57}"
"$tool" docs/screens

fb=$(mktemp -d)
Xvfb ":$display" -screen 0 800x500x24 -fbdir "$fb" &
xvfb=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$fb"' EXIT
sleep 1
DISPLAY=":$display" openbox &
wm=$!
sleep 1
DISPLAY=":$display" "$tool" --show-about 6 &
about=$!
sleep 4
cp "$fb/Xvfb_screen0" "$fb/screen.xwd"
wait "$about"
# The About window opens centred on the 800 × 500 screen.
"$tool" --crop "$fb/screen.xwd" 120 105 540 190 docs/screens/about-window-frame-nv-dark-en.png
