#!/usr/bin/env bash
# Starts the program three times on an X server with a window manager (openbox, which frames the window
# with a title bar) against the stand-in server, and checks that the first run opens whole on the screen
# and that every later start opens where the window was closed: the same place on the screen and the same
# saved position at every start, its title bar on the screen.
#   window-stays.sh PROGRAM DEVSERVER_DIR [SCREEN, e.g. 1024x700; 1600x1000 when not given]
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 PROGRAM DEVSERVER_DIR [WIDTHxHEIGHT]" >&2
    exit 2
fi
screen="${3:-1600x1000}"

if [ -z "${NV_WM_RUN:-}" ]; then
    status=0
    # A display number picked at random before the free-number search keeps parallel runs apart
    # (NV_XVFB_DISPLAY: the number to search from instead). Without -noreset the server resets whenever its
    # last client leaves, as each probe below does until the window manager connects, and a client that
    # connects meanwhile (the window manager, the program) is turned away.
    NV_WM_RUN=1 xvfb-run -a -n "${NV_XVFB_DISPLAY:-$((100 + RANDOM % 800))}" \
        -s "-noreset -screen 0 ${screen}x24" "$0" "$@" || status=$?
    exit "$status"
fi

program="$1"
server="$2"
home="$(mktemp -d)"
export HOME="$home" XDG_CONFIG_HOME="$home/config"
openbox --config-file /dev/null >/dev/null 2>&1 &
wm=$!
pid=""
trap 'kill $pid $wm 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$home/log" ] && { echo "--- the program's output:" >&2; cat "$home/log" >&2; }
    exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds, at most SECONDS long.
wait_for() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.2
    done
}

# The window manager runs: it has named its check window and holds the screen's map requests, so a window
# mapped from now on is one it frames and places. A window mapped before that is taken over where it is,
# its client area at the screen's corner and its title bar above the screen. (xprop's status says nothing
# here: it succeeds on a missing property.)
wm_running() {
    kill -0 "$wm" 2>/dev/null || fail "the window manager exited"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xwininfo -root -events 2>/dev/null | grep -q SubstructureRedirect
}

main_window() {
    main="$(xdotool search --onlyvisible --name '^Nerivale Cloud$' 2>/dev/null | head -n 1)"
    [ -n "$main" ]
}

framed() {
    xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

# The client area's place as xdotool reports it (X, Y: under a reparenting window manager it counts the
# frame's offset twice, alike at every start) and the frame's edges on the screen (LEFT, TOP, RIGHT,
# BOTTOM) from the client's absolute corner.
place() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local extents info left top
    read -r -a extents <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')"
    info="$(xwininfo -id "$main")"
    left="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    top="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    LEFT=$((left - extents[0]))
    TOP=$((top - extents[2]))
    RIGHT=$((left + WIDTH + extents[1]))
    BOTTOM=$((top + HEIGHT + extents[3]))
}

start() {
    NV_API_URL="$(cat "$server/url")" NV_API_KEY="$(cat "$server/key")" "$program" >"$home/log" 2>&1 &
    pid=$!
    wait_for 90 main_window || fail "the main window did not appear"
    wait_for 30 framed || fail "the window manager did not frame the window"
    # Let the placement settle before reading it.
    sleep 1
    place
}

close() {
    # On a loaded machine the window manager now and then misses the key (the program sat idle, and the same
    # key again closed it), so it is pressed again every 10 s, as a user would.
    local until=$((SECONDS + 60)) again=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
        [ "$SECONDS" -lt "$until" ] || fail "the program did not end after its window was closed"
        if [ "$SECONDS" -ge "$again" ]; then
            xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 2>/dev/null || true
            again=$((SECONDS + 10))
        fi
        sleep 0.2
    done
    pid=""
    saved="$(tr -d ' \n' <"$XDG_CONFIG_HOME/Nerivale/window-state.json" | sed 's/.*"X":\([-0-9.]*\),"Y":\([-0-9.]*\),.*/\1 \2/')"
}

wait_for 30 wm_running || fail "the window manager did not start"
start
screen_width="${screen%x*}"
screen_height="${screen#*x}"
[ "$LEFT" -ge 0 ] && [ "$TOP" -ge 0 ] && [ "$RIGHT" -le "$screen_width" ] && [ "$BOTTOM" -le "$screen_height" ] ||
    fail "the first run opened its frame at $LEFT,$TOP to $RIGHT,$BOTTOM, beyond the ${screen} screen"
# Elsewhere, where the screen has room for the window there.
[ $((screen_width - RIGHT)) -lt 200 ] || [ $((screen_height - BOTTOM)) -lt 150 ] ||
    xdotool windowmove --sync "$main" 200 150
sleep 1
place
first="$X $Y"
close
first_saved="$saved"
for run in 2 3; do
    start
    [ "$X $Y" = "$first" ] || fail "start $run opened at $X $Y, the window closed at $first"
    [ "$TOP" -ge 0 ] || fail "start $run put the title bar above the screen (frame top $TOP)"
    close
    [ "$saved" = "$first_saved" ] || fail "start $run saved $saved, the first saved $first_saved"
done
echo "three starts at $first, saved as $first_saved"
