#!/usr/bin/env bash
# Starts the program on a bare X server (Xvfb: no window manager, no compositor) against the stand-in
# server, opens the More menu with the mouse and File > Open from the keyboard, and checks on the screen
# itself that each shows something drawn, not a flat (black) rectangle. The screen is read from the
# server's own framebuffer (Xvfb -fbdir): a grab through the window tree such as `xwd -root` rebuilds
# the picture window by window from their colour maps, and Qt gives every window a colour map of its own,
# so there a window stacked over another (every menu) comes out black even when it is drawn.
# NV_SCREEN_GRAB=xwd reads the screen that way instead, which shows this check failing on a black menu.
#   menus-paint.sh PROGRAM PROBE DEVSERVER_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 PROGRAM PROBE DEVSERVER_DIR" >&2
    exit 2
fi

if [ -z "${NV_SCREEN_DIR:-}" ]; then
    screen_dir="$(mktemp -d)"
    trap 'rm -rf "$screen_dir"' EXIT
    status=0
    # A display number picked at random before the free-number search keeps parallel runs apart
    # (NV_XVFB_DISPLAY: the number to search from instead). Without -noreset the server resets whenever its
    # last client leaves, as a probe below does while the program is still starting, and the program's
    # connection made meanwhile is turned away.
    NV_SCREEN_DIR="$screen_dir" xvfb-run -a -n "${NV_XVFB_DISPLAY:-$((100 + RANDOM % 800))}" \
        -s "-noreset -screen 0 1280x800x24 -fbdir $screen_dir" "$0" "$@" || status=$?
    exit "$status"
fi

program="$1"
probe="$2"
server="$3"
screen="$NV_SCREEN_DIR/Xvfb_screen0"
home="$(mktemp -d)"
export HOME="$home" XDG_CONFIG_HOME="$home/config"
NV_API_URL="$(cat "$server/url")" NV_API_KEY="$(cat "$server/key")" "$program" >"$home/log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's output:" >&2
    cat "$home/log" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds, at most SECONDS long.
wait_for() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        kill -0 "$pid" 2>/dev/null || fail "the program exited"
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.2
    done
}

# geometry WINDOW: sets X, Y, WIDTH and HEIGHT.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

main_window() {
    main="$(xdotool search --onlyvisible --name '^Nerivale Cloud$' 2>/dev/null | head -n 1)"
    [ -n "$main" ]
}

# new_window: sets `found` to the largest shown window of the program other than the main window.
new_window() {
    found=""
    local best=0 w
    for w in $(xdotool search --onlyvisible --classname '^nerivale$' 2>/dev/null); do
        [ "$w" != "$main" ] || continue
        geometry "$w"
        if [ $((WIDTH * HEIGHT)) -gt "$best" ] && [ "$WIDTH" -gt 40 ] && [ "$HEIGHT" -gt 40 ]; then
            best=$((WIDTH * HEIGHT))
            found="$w"
        fi
    done
    [ -n "$found" ]
}

# drawn WINDOW: the window's rectangle of the screen shows more than one flat colour.
drawn() {
    geometry "$1"
    local source="$screen"
    if [ "${NV_SCREEN_GRAB:-}" = xwd ]; then
        source="$home/screen.xwd"
        xwd -root -silent >"$source"
    fi
    seen="$("$probe" "$source" "$X" "$Y" "$WIDTH" "$HEIGHT" 2>&1)"
}

# open_dialog: sets `found` to the shown window whose title names Open.
open_dialog() {
    new_window && xdotool getwindowname "$found" | grep -qi open
}

# A loaded machine may take long for the first start; the window is ready once it is drawn.
wait_for 90 main_window || fail "the main window did not appear"
wait_for 60 drawn "$main" || fail "the main window is not drawn: $seen"

# The More button stands at the top right of the window, inside the top bar's margin and padding.
geometry "$main"
xdotool mousemove $((X + WIDTH - 50)) $((Y + 36)) click 1
wait_for 20 new_window || fail "clicking More opened no menu"
menu="$found"
wait_for 20 drawn "$menu" || fail "the More menu is on screen but nothing is drawn in it: $seen"
echo "More menu: $seen"

# File, its submenu, its second item (Open, after New Horoscope), and the file picker it opens.
xdotool key Down Right Down Return
wait_for 30 open_dialog || fail "File > Open opened no dialog"
dialog="$found"
wait_for 20 drawn "$dialog" || fail "the Open dialog is on screen but nothing is drawn in it: $seen"
echo "Open dialog: $seen"
xdotool key Escape
