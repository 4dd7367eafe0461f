#!/usr/bin/env bash
# Draws the pictures of the real display in docs/screens: the whole program run against the stand-in
# server on a virtual X screen, driven by xdotool, the screen read from Xvfb's own framebuffer.
#   tools/real-display/real-screens.sh BUILD OUT [DISPLAY]
# BUILD is a build folder (its bin/nerivale and bin/nerivale-devserver run), OUT the folder the pictures
# go to (docs/screens), DISPLAY the first of three free X display numbers (110 when not given).
#
# first-run-tabs-1180x760-{en,si-LK}: the first run's chart of the present moment on a bare 1180 by 760
# screen, the window made as large as the screen.
# real-screen-{main,gallery,sripati,print}-1180x760-{en,si-LK}: the long-texts chart opened through
# File > Open on a bare 1180 by 760 screen, the window made as large as the screen; si-main-tab-1180x760
# is the Sinhala main tab again. real-screen-first-run-1024x700-en and si-*: a first run with the chart
# of the present moment under a window manager (openbox frames the window), so their clock differs at
# every run. The clicks are places on these screens: where a layout moves, look at the pictures.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 BUILD OUT [DISPLAY]" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
display="${3:-110}"
chart="$root/tests/data/horoscope/long-texts.vrhf"

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    "$root/scripts/devserver.sh" stop "$work/server" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
"$root/scripts/devserver.sh" start "$build/bin/nerivale-devserver" "$work/server" 0

# screen NUMBER WIDTHxHEIGHT [wm]: a virtual screen without a pointer to draw, its framebuffer a file.
# -noreset: otherwise the server resets whenever its last client leaves, as each probe does until the
# window manager or the program is connected, and a connection made meanwhile is turned away.
screen() {
    mkdir -p "$work/fb$1"
    Xvfb ":$1" -noreset -nocursor -screen 0 "${2}x24" -fbdir "$work/fb$1" >/dev/null 2>&1 &
    pids+=("$!")
    export DISPLAY=":$1"
    fb="$work/fb$1/Xvfb_screen0"
    until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done
    if [ "${3:-}" = wm ]; then
        openbox >/dev/null 2>&1 &
        pids+=("$!")
        # The program maps its window only once openbox holds the screen's map requests: a window mapped
        # before is taken over where it is, at the screen's corner with its title bar above the screen.
        local until=$((SECONDS + 30))
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            xwininfo -root -events 2>/dev/null | grep -q SubstructureRedirect; do
            [ "$SECONDS" -lt "$until" ] || { echo "$0: the window manager did not start" >&2; exit 1; }
            sleep 0.1
        done
    fi
}

# settle [SECONDS]: waits until the screen has not changed for a second, at most SECONDS (10) long; a
# screen with a running clock changes every second and is taken when the time is up.
settle() {
    local until=$((SECONDS + ${1:-10})) last="" same=0 now
    while [ "$SECONDS" -lt "$until" ] && [ "$same" -lt 4 ]; do
        sleep 0.25
        now="$(md5sum <"$fb")"
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        last="$now"
    done
}

# shot NAME [SECONDS]: the screen once it settles, the pointer in the screen's corner. Even a move to
# where the pointer is tells an open menu that the pointer left it, and the menu lets its choice go.
shot() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X $Y" = "$pointer_x $pointer_y" ] || xdotool mousemove "$pointer_x" "$pointer_y"
    settle "${2:-10}"
    python3 "$root/tools/real-display/xwd2png.py" "$fb" "$out/$1"
    echo "$out/$1"
}

# start LANGUAGE: a first start with a fresh configuration in that language (en or si-LK).
start() {
    local config="$work/config"
    rm -rf "$config" "${work:?}/home"
    mkdir -p "$config/Nerivale" "$work/home"
    [ "$1" = en ] || printf '{"Language": "%s"}\n' "$1" >"$config/Nerivale/ui-preferences.json"
    HOME="$work/home" XDG_CONFIG_HOME="$config" NV_API_URL="$(cat "$work/server/url")" \
        NV_API_KEY="$(cat "$work/server/key")" "$build/bin/nerivale" >"$work/log-$1" 2>&1 &
    program=$!
    pids+=("$program")
    window=""
    until [ -n "$window" ]; do
        sleep 0.2
        window="$(xdotool search --onlyvisible --name '^Nerivale Cloud$' 2>/dev/null | head -n 1 || true)"
    done
    settle
}

stop() {
    kill "$program"
    wait "$program" 2>/dev/null || true
}

click() {
    xdotool mousemove "$1" "$2" click 1
}

# press KEY...: presses each key once the screen shows what the key before did; a menu's first show
# takes a moment, and a key pressed before it grabs the keyboard is lost.
press() {
    local before until
    for key in "$@"; do
        before="$(md5sum <"$fb")"
        until=$((SECONDS + 10))
        xdotool key "$key"
        while [ "$(md5sum <"$fb")" = "$before" ] && [ "$SECONDS" -lt "$until" ]; do sleep 0.1; done
        settle 3
    done
}

# menu KEY...: opens the More menu and walks it with these keys. Without a window manager nothing gives
# the window the keyboard.
menu() {
    xdotool windowfocus "$window"
    press F10 "$@"
}

# More > File > Open, the file's path typed into the dialog.
open_chart() {
    menu Down Right Down Return
    local dialog=""
    until [ -n "$dialog" ]; do
        sleep 0.2
        # The file dialog: the one named window besides the main one.
        dialog="$(xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$window" | head -n 1 || true)"
    done
    xdotool windowfocus "$dialog"
    sleep 0.5
    xdotool type --delay 5 "$chart"
    xdotool key Return
    settle
}

# The rail's Main, Charts and Sripati tabs and the main tab's Print button, at 1180 by 760.
declare -A rail_main=([en]="68 145" [si-LK]="70 146")
declare -A rail_charts=([en]="75 337" [si-LK]="70 338")
declare -A rail_sripati=([en]="75 529" [si-LK]="80 530")
declare -A print_button=([en]="382 148" [si-LK]="417 150")

screen "$display" 1180x760
pointer_x=1179 pointer_y=759
for language in en si-LK; do
    start "$language"
    xdotool windowsize "$window" 1180 760
    shot "first-run-tabs-1180x760-$language.png"
    open_chart
    shot "real-screen-main-1180x760-$language.png"
    [ "$language" = en ] || cp "$out/real-screen-main-1180x760-$language.png" "$out/si-main-tab-1180x760.png"
    click ${rail_charts[$language]}
    shot "real-screen-gallery-1180x760-$language.png"
    click ${rail_sripati[$language]}
    shot "real-screen-sripati-1180x760-$language.png"
    click ${rail_main[$language]}
    settle
    click ${print_button[$language]}
    shot "real-screen-print-1180x760-$language.png"
    stop
done

# A first run under a window manager, where the program places and sizes its window itself. The pointer
# waits in the corner before the menus open.
screen $((display + 1)) 1024x700 wm
pointer_x=1023 pointer_y=699
xdotool mousemove "$pointer_x" "$pointer_y"
start en
shot real-screen-first-run-1024x700-en.png 4
stop
start si-LK
menu Down Right
shot si-menu-file-open-1024x700.png 4
stop

screen $((display + 2)) 1180x760 wm
pointer_x=1179 pointer_y=759
xdotool mousemove "$pointer_x" "$pointer_y"
start si-LK
menu Down Right
shot si-menu-file-open-1180x760.png 4
press Return
shot si-birth-data-dialog-1180x760.png 4
# The window manager closes the dialog, which takes no Escape.
press alt+F4
# Options > Settings.
menu Down Down Down Down Down Down Down Right Return
shot si-settings-window-1180x760.png 4
stop
