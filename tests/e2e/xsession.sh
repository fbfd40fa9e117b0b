# shellcheck shell=bash
# Sourced by the end-to-end tests: a private X server with a window manager, stopped on exit.
# Sets DISPLAY and WORK (a scratch folder); `track PID` adds a process to stop at the end.
# XSCREEN, when set, is the screen's size and depth (1280x1024x24 by default), XVFB_OPTIONS more
# of the X server's options (as words: "-extension MIT-SCREEN-SAVER"); SCREEN_WIDTH and
# SCREEN_HEIGHT are its size; XVFB_PID and WM_PID the X server's and the window manager's ids.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

XSCREEN=${XSCREEN:-1280x1024x24}
# shellcheck disable=SC2034 # for the tests that source this, as the constants below
SCREEN_WIDTH=${XSCREEN%%x*}
SCREEN_HEIGHT=${XSCREEN#*x}
SCREEN_HEIGHT=${SCREEN_HEIGHT%%x*}
# An X server resets when its last client leaves, and a client that connects meanwhile is refused
# ("unable to open display"): openbox, connecting while xprop polls for it, now and then was.
# With -noreset the server never resets; once openbox is up it never would (openbox stays).
# shellcheck disable=SC2086 # the options are words
Xvfb -displayfd 3 -screen 0 "$XSCREEN" -nolisten tcp -noreset ${XVFB_OPTIONS:-} 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
XVFB_PID=$!
track $XVFB_PID
wait_for 100 test -s "$WORK/display" || { echo "FAIL: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
DISPLAY=":$(head -n1 "$WORK/display")"
export DISPLAY
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
track $WM_PID
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    {
        echo "FAIL: openbox did not start ($(kill -0 $WM_PID 2>/dev/null && echo running || echo exited);" \
            "the X server $(kill -0 $XVFB_PID 2>/dev/null && echo running || echo exited))"
        cat "$WORK/openbox.log" "$WORK/xvfb.log"
        exit 1
    }

# Tarvik's main window: a bar along its bottom, 65 pixels high, with five 40-pixel buttons in a
# row centred on Start.
BAR_HEIGHT=65
# shellcheck disable=SC2034
ABOUT=0 SETTINGS=1 START=2 RESET=3 EXIT=4
# start_tarvik COMMAND...: starts Tarvik (or what runs it) with the environment as it stands,
# its output added to $WORK/tarvik.log; its id in $tarvik, its main window's in $id, once the
# window has settled. The window is the one titled TARVIK_TITLE, by default Tarvik.
start_tarvik() {
    "$@" >>"$WORK/tarvik.log" 2>&1 &
    tarvik=$!
    track $tarvik
    id=$(find_window "${TARVIK_TITLE:-Tarvik}") || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
    settled_geometry "$id" >/dev/null
}
stop_tarvik() {
    kill "$tarvik" 2>/dev/null || true
    wait "$tarvik" 2>/dev/null || true
}

# Clicks button $2 (one of the five above) of Tarvik's main window $1.
click_button() {
    local x y w h
    read -r x y w h < <(settled_geometry "$1")
    xdotool mousemove $((x + w / 2 + ($2 - START) * 40)) $((y + h - BAR_HEIGHT / 2)) click 1
}

# Clicks swatch $2 (background or digits) of the settings dialog $1, which opens the colour
# dialog: the middle of the swatch as the dialog lays it out.
click_swatch() {
    local dx dy row
    read -r dx dy _ _ < <(window_geometry "$1")
    case $2 in
    background) row=73 ;;
    digits) row=109 ;;
    *) echo "click_swatch: no swatch $2" >&2; return 2 ;;
    esac
    xdotool mousemove $((dx + 211)) $((dy + row)) click 1
}

# The id of the visible window titled exactly $1, once it is mapped.
find_window() {
    wait_for 150 sh -c "xdotool search --onlyvisible --name '^$1\$' | head -n1 | grep -q ." || return 1
    xdotool search --onlyvisible --name "^$1\$" | head -n1
}

# Prints the id of a visible window titled Tarvik other than the main window $1: a message box,
# which has the program's title; fails when there is none.
message_box() { xdotool search --onlyvisible --name '^Tarvik$' | grep -vx "$1" | head -n1 | grep .; }
# The same, once the box is up.
find_box() { wait_for 50 message_box "$1" && message_box "$1"; }

# Where a window stands in the window manager's stacking order, counted from the bottom.
stacking_place() {
    xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' |
        awk -v want="$(printf '0x%x' "$1")" '$0 == want { print NR; exit }'
}
# Window $1 has the focus.
active() { xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf '0x%x' "$1")\$"; }
# Types key $1 as a person does: pressed, and released a moment later.
type_key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

# Prints "X Y WIDTH HEIGHT" of a window's client area on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                             /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}

# Like window_geometry, once the window has held still for a moment: Tarvik's main window
# centres itself again when the window manager has put its frame round it.
settled_geometry() {
    local before after tries=20
    after=$(window_geometry "$1")
    while [ "$after" != "${before:-}" ] && [ $((tries -= 1)) -gt 0 ]; do
        before=$after
        sleep 0.2
        after=$(window_geometry "$1")
    done
    echo "$after"
}

# The frame of window $1, title bar and all, is centred on the screen: its middle within 2
# pixels of the screen's across, and within $2 pixels (2 unless given) up or down.
centred() {
    local fx fy fw fh
    read -r fx fy fw fh < <(frame_geometry "$1")
    near $((fx + fw / 2)) $((SCREEN_WIDTH / 2)) 2 && near $((fy + fh / 2)) $((SCREEN_HEIGHT / 2)) "${2:-2}"
}
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# Prints "X Y WIDTH HEIGHT" of a window's outer frame, as the window manager drew it.
frame_geometry() {
    local extents x y w h l r t b
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    read -r x y w h < <(window_geometry "$1")
    IFS=, read -r l r t b <<<"$extents"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# Succeeds when window $1 has the window manager's state $2 (_NET_WM_STATE_ABOVE, ...).
has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "$2"; }
# Succeeds once window $1 is no longer on the screen.
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Makes the screen a desktop of two monitors side by side, each half of it, as RandR tells them
# (and the window manager and Wine read them through Xinerama): "left", the primary, and
# "right"; HALF_WIDTH is each one's width. `unplug_right` takes the right one away, as a
# projector unplugged, and `plug_right` brings it back.
HALF_WIDTH=$((SCREEN_WIDTH / 2))
two_monitors() {
    xrandr --setmonitor left "$HALF_WIDTH/254x$SCREEN_HEIGHT/286+0+0" screen >/dev/null
    plug_right
}
plug_right() { xrandr --setmonitor right "$HALF_WIDTH/254x$SCREEN_HEIGHT/286+$HALF_WIDTH+0" none >/dev/null; }
unplug_right() { xrandr --delmonitor right >/dev/null; }

# The colour of one screen pixel as #RRGGBB, from a screenshot file.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
}

# start_bus SOCKET [SERVICE...]: a private session bus listening on SOCKET, which starts by
# activation only the installed services named (their .service files, "ca.desrt.dconf"), none
# else; its id in $bus_pid, tracked.
start_bus() {
    local socket=$1 services="$WORK/bus-services.$RANDOM" name
    shift
    mkdir -p "$services"
    for name in "$@"; do cp "/usr/share/dbus-1/services/$name.service" "$services/"; done
    sed "s|SERVICE_FOLDER|$services|" "$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" >"$services.conf"
    dbus-daemon --config-file="$services.conf" --fork --address="unix:path=$socket" --print-pid=3 \
        3>"$WORK/bus.pid"
    bus_pid=$(cat "$WORK/bus.pid")
    track "$bus_pid"
}
