#!/usr/bin/env bash
# The audience's view on a desktop of two monitors (RandR monitors side by side, openbox), the
# real program watched from outside: with Audience=2 the window starts wholly on monitor 1,
# centred on it, not across the seam; put across the seam by hand, Esc opens a window that covers
# monitor 2 exactly and moves the control window wholly onto monitor 1, where its Start and Reset
# answer a click. With the window on monitor 1, Esc leaves the control window its place, its
# size, its stacking above the others and the keyboard; its Start counts down in both, the same
# digits in the same second (read through the accessibility bus); a click on the view does
# nothing; Esc closes it. The projector unplugged while the view is shown closes the view, and
# the count-down goes on in the window. With Audience=3 the design's full screen comes on
# monitor 1. With Audience=1, the primary, the window starts wholly on monitor 2 and stays there
# when the view covers monitor 1; with monitor 1 the only one, Esc gives the design's full screen.
# Usage: audience_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
two_monitors
audience_ini() { printf '[main]\nTarvik=600\n[stage]\nAudience=%s\n' "$1" >"$WORK/app/config.ini"; }
view_window() { xdotool search --onlyvisible --name '^Tarvik 观众屏幕$' | head -n1 | grep .; }
# Puts the window at $1 $2, and its place, once settled, in $before.
move_to() {
    xdotool windowmove --sync "$id" "$1" "$2" >/dev/null 2>&1 || true
    before=$(settled_geometry "$id")
}
# Starts Tarvik with Audience=$1 and puts its window on monitor 1.
start_on_monitor_1() {
    audience_ini "$1"
    start_tarvik "$WORK/app/Tarvik"
    move_to 40 60
}
# The frame of window $1 stands wholly on monitor $2 (1, the left one, or 2).
on_monitor() {
    local fx fy fw fh left=$((($2 - 1) * HALF_WIDTH))
    read -r fx fy fw fh < <(frame_geometry "$1")
    [ "$fx" -ge "$left" ] && [ $((fx + fw)) -le $((left + HALF_WIDTH)) ] &&
        [ "$fy" -ge 0 ] && [ $((fy + fh)) -le "$SCREEN_HEIGHT" ]
}
# The same, and its middle within 2 pixels of the monitor's, across and up and down.
centred_on_monitor() {
    local fx fy fw fh
    on_monitor "$1" "$2" || return 1
    read -r fx fy fw fh < <(frame_geometry "$1")
    near $((fx + fw / 2)) $((($2 - 1) * HALF_WIDTH + HALF_WIDTH / 2)) 2 &&
        near $((fy + fh / 2)) $((SCREEN_HEIGHT / 2)) 2
}
covers_monitor() {
    [ "$(window_geometry "$view")" = "$((($1 - 1) * HALF_WIDTH)) 0 $HALF_WIDTH $SCREEN_HEIGHT" ]
}
running() { [ "$(client run)" = running ]; }
# settled_shot LEFT FILE: a picture of the monitor whose left edge is LEFT, once two in a row
# agree (the last paint done).
shot_of() { import -window root -crop "${HALF_WIDTH}x$SCREEN_HEIGHT+$1+0" +repage "$2"; }
same_twice() {
    shot_of "$1" "$2" && shot_of "$1" "$2.again.png" &&
        [ "$(compare -metric AE "$2" "$2.again.png" null: 2>&1)" = 0 ]
}
settled_shot() { wait_for 50 same_twice "$1" "$2" || true; }
full_time() { [ "$(client time)" = 00:10:00 ]; }

audience_ini 2
start_tarvik "$WORK/app/Tarvik"
check "Audience=2: the window starts wholly on monitor 1, centred on it ($(frame_geometry "$id"))" \
    wait_for 30 centred_on_monitor "$id" 1
move_to $((HALF_WIDTH - 200)) 60
check "put across the seam by hand ($before)" not on_monitor "$id" 1
type_key Escape
view=$(wait_for 50 view_window && view_window) || view=
check "Esc opens the audience's view" [ -n "$view" ]
check "it covers monitor 2 exactly" wait_for 50 covers_monitor 2
check "and the control window stands wholly on monitor 1" wait_for 50 on_monitor "$id" 1
type_key Return
check "Enter starts the count-down" wait_for 50 running
check "the digits count" wait_for 50 not full_time
click_button "$id" $START
check "where its Start answers a click: it pauses" wait_for 50 not running
click_button "$id" $RESET
check "and so does its Reset: the full time again" wait_for 50 full_time
check "the view is still open" view_window
type_key Escape
check "Esc closes it" wait_for 50 not view_window

move_to 40 60
read -r x _ w _ <<<"$before"
check "the window is on monitor 1 ($before)" [ $((x + w)) -le "$HALF_WIDTH" ]
check "it has the keyboard" wait_for 50 active "$id"
type_key Escape
view=$(wait_for 50 view_window && view_window) || view=
check "Esc opens the audience's view" [ -n "$view" ]
check "it covers monitor 2 exactly" wait_for 50 covers_monitor 2
check "the control window keeps its place and size" [ "$(settled_geometry "$id")" = "$before" ]
check "and stays above the other windows" has_state "$id" _NET_WM_STATE_ABOVE
check "and is not in full screen" not has_state "$id" _NET_WM_STATE_FULLSCREEN
check "the keyboard stays where it was" active "$id"

click_button "$id" $START
check "its Start counts down" wait_for 50 running
counted() { local now; now=$(client shown) && [ "$(grep -c . <<<"$now")" = 2 ] && ! grep -q '00:10:00' <<<"$now"; }
wait_for 50 counted || true
shown=$(client shown | sort)
echo "$shown"
check "both windows show the same digits in the same second" \
    [ "$(wc -l <<<"$shown") $(cut -f2 <<<"$shown" | sort -u | wc -l)" = "2 1" ]
check "and they count" not grep -q '00:10:00' <<<"$shown"
read -r vx vy _ _ < <(window_geometry "$view")
xdotool mousemove $((vx + 100)) $((vy + 100)) click 1
sleep 0.3
check "a click on the view leaves the keyboard with the control window" active "$id"
check "and does nothing else" [ -n "$(view_window)" ]
xdotool mousemove 0 0
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
type_key Escape
check "Esc closes the view" wait_for 50 not view_window
check "the control window is as it was" [ "$(settled_geometry "$id")" = "$before" ]

# The projector unplugged while the view is shown.
type_key Escape
check "Esc opens it again" wait_for 50 view_window
unplug_right
check "unplugging its monitor closes the view" wait_for 50 not view_window
first=$(client time)
moved_on() { [ "$(client time)" != "$first" ]; }
check "the count-down goes on ($first)" wait_for 50 moved_on
check "in the window, as it was" [ "$(settled_geometry "$id")" = "$before" ]
stop_tarvik
check "the choice is kept" grep -qx 'Audience=2' "$WORK/app/config.ini"

# A monitor that is not there: the design's full screen, on the window's own monitor.
plug_right
start_on_monitor_1 3
type_key Escape
check "Audience=3 on two monitors: the design's full screen" \
    wait_for 50 has_state "$id" _NET_WM_STATE_FULLSCREEN
on_monitor_1() { [ "$(window_geometry "$id")" = "0 0 $HALF_WIDTH $SCREEN_HEIGHT" ]; }
check "on monitor 1" wait_for 50 on_monitor_1
check "and no audience's view" not view_window
# What the room sees is drawn by one face: the audience's view on monitor 2 is, pixel for pixel,
# the design's full screen on monitor 1.
settled_shot 0 "$WORK/full.png"
stop_tarvik
start_on_monitor_1 2
type_key Escape
view=$(wait_for 50 view_window && view_window) || view=
check "the view opens on monitor 2" wait_for 50 covers_monitor 2
settled_shot "$HALF_WIDTH" "$WORK/view.png"
check "the audience's view is the design's full screen, pixel for pixel" \
    [ "$(compare -metric AE "$WORK/full.png" "$WORK/view.png" null: 2>&1)" = 0 ]
stop_tarvik

# The primary chosen: the window starts on the other monitor, and the view leaves it there.
audience_ini 1
start_tarvik "$WORK/app/Tarvik"
check "Audience=1: the window starts wholly on monitor 2, centred on it ($(frame_geometry "$id"))" \
    wait_for 30 centred_on_monitor "$id" 2
before=$(settled_geometry "$id")
type_key Escape
view=$(wait_for 50 view_window && view_window) || view=
check "Esc opens the view over monitor 1" wait_for 50 covers_monitor 1
check "and the control window keeps its place on monitor 2" [ "$(settled_geometry "$id")" = "$before" ]
stop_tarvik

# The primary the only monitor: a view there would hide the window, so Esc gives the design's
# full screen.
unplug_right
start_tarvik "$WORK/app/Tarvik"
type_key Escape
check "Audience=1 on one monitor: the design's full screen" \
    wait_for 50 has_state "$id" _NET_WM_STATE_FULLSCREEN
check "on it" wait_for 50 on_monitor_1
check "and no audience's view" not view_window
stop_tarvik

report audience_test
