#!/usr/bin/env bash
# The real program on a Wayland desktop: a headless weston with XWayland in a private runtime
# folder. Without QT_QPA_PLATFORM it runs through XWayland, as an X11 window titled "Tarvik" (where
# the desktops' window managers keep it on top), also at twice the scale; with
# QT_QPA_PLATFORM=wayland the user's choice stands; with an X display that cannot be reached it
# falls back to Wayland. weston's own X window manager does not keep
# _NET_WM_STATE, so stay-on-top itself is proven under openbox by the other tests.
# Usage: wayland_test.sh PATH_TO_TARVIK
set -euo pipefail
source "$(dirname "$0")/checks.sh"
for tool in weston Xwayland xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done

source "$(dirname "$0")/scratch.sh"

mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run" WAYLAND_DISPLAY=tarvik-test HOME="$WORK"
unset QT_QPA_PLATFORM DISPLAY XDG_SESSION_TYPE
weston --backend=headless-backend.so --xwayland --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    --width=1920 --height=1080 >"$WORK/weston.log" 2>&1 &
track $!
wait_for 100 grep -q "xserver listening on display" "$WORK/weston.log" ||
    { echo "FAIL: weston did not start with XWayland"; cat "$WORK/weston.log"; exit 1; }
DISPLAY=$(grep -o "xserver listening on display :[0-9]*" "$WORK/weston.log" | grep -o ":[0-9]*$")
export DISPLAY
echo "weston on $WAYLAND_DISPLAY, XWayland on $DISPLAY"

# Starts Tarvik ($1) with the variables that follow; leaves its process id in $tarvik.
start() {
    local program=$1
    shift
    env "$@" "$program" >"$WORK/tarvik.log" 2>&1 &
    tarvik=$!
    track "$tarvik"
}
x_window() { xdotool search --onlyvisible --name '^Tarvik$' 2>/dev/null | head -n1 | grep -q .; }
uses() { grep -q "$1" "/proc/$tarvik/maps"; }
stop() { kill "$tarvik" 2>/dev/null || true; wait "$tarvik" 2>/dev/null || true; }
# The warning is written a moment after the Wayland platform is mapped (later still under the
# sanitizers): once it is there, it must be there once.
said_once() {
    wait_for 50 grep -q "cannot stay on top" "$1" && [ "$(grep -c "cannot stay on top" "$1")" = 1 ]
}

start "$1"
check "without QT_QPA_PLATFORM it runs as an X11 window titled Tarvik on XWayland" wait_for 100 x_window
check "through the X11 platform" uses libqxcb
check "not the Wayland one" not uses libqwayland
size() {
    local id
    id=$(xdotool search --onlyvisible --name '^Tarvik$' | head -n1)
    [ -n "$id" ] && xwininfo -id "$id" | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w "x" h}'
}
check "its client area is 425 x 185" [ "$(size)" = 425x185 ]
stop

start "$1" QT_SCALE_FACTOR=2
check "at twice the scale" wait_for 100 x_window
check "its client area is 850 x 370" [ "$(size)" = 850x370 ]
stop

start "$1" QT_QPA_PLATFORM=wayland
check "QT_QPA_PLATFORM=wayland: the Wayland platform is loaded" wait_for 100 uses libqwayland
check "and no X11 window appears" not wait_for 10 x_window
stop

# XWayland gone, or a DISPLAY left from elsewhere: the X11 platform does not start, Wayland does.
start "$1" DISPLAY=:77
check "with an X display that cannot be reached it runs on Wayland" wait_for 100 uses libqwayland
check "and goes on running there" kill -0 "$tarvik"
check "and says once that the window cannot stay on top" said_once "$WORK/tarvik.log"
stop

env -u DISPLAY "$1" >"$WORK/nox.log" 2>&1 &
tarvik=$!
track "$tarvik"
check "without XWayland it runs on Wayland" wait_for 100 uses libqwayland
check "and says once that the window cannot stay on top" said_once "$WORK/nox.log"
stop

report wayland_test
