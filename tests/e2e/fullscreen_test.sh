#!/usr/bin/env bash
# The real program under Xvfb and openbox: Esc switches to a full-screen view that covers the
# whole screen without decorations and stays on top; Esc again gives back the window as it was.
# Usage: fullscreen_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"

install_app "$1" "$WORK/app"
printf '[main]\nBGColor=255\nHideTool=1\n' >"$WORK/app/config.ini"
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
track $!

screen=$(xwininfo -root | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w "x" h}')
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
before=$(settled_geometry "$id")
echo "normal view: $before on a $screen screen"

# The full-screen switch may give the program a new window; look it up each time.
geometry_is() { [ "$(window_geometry "$(find_window Tarvik)")" = "$1" ]; }
# Esc in the window; then, once its geometry is `$1`, the window and its state as they are.
escape_until() {
    xdotool windowactivate --sync "$id"
    xdotool key Escape
    wait_for 50 geometry_is "$1" || return 1
    id=$(find_window Tarvik)
    state=$(xprop -id "$id" _NET_WM_STATE)
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | grep -o "[0-9, ]*$" | tr -d " ")
}

check "Esc covers the whole screen" escape_until "0 0 ${screen/x/ }"
check "it is full screen" contains "$state" _NET_WM_STATE_FULLSCREEN
check "it stays on top" contains "$state" _NET_WM_STATE_ABOVE
check "no decorations" [ "$extents" = "0,0,0,0" ]
import -window root "$WORK/full.png"
corners="$(pixel "$WORK/full.png" 0 0) $(pixel "$WORK/full.png" $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1)))"
check "the background fills the screen, bar hidden ($corners)" [ "$corners" = "#FF0000 #FF0000" ]

check "Esc again gives back the earlier size and place" escape_until "$before"
check "no longer full screen" not contains "$state" _NET_WM_STATE_FULLSCREEN
check "still on top" contains "$state" _NET_WM_STATE_ABOVE
check "decorated again" [ "$extents" != "0,0,0,0" ]

report fullscreen_test
