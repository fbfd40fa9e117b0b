#!/usr/bin/env bash
# The audience's view on a desktop of two monitors (RandR monitors side by side, openbox), the
# real program watched from outside: with Audience=2 and the window on monitor 1, Esc opens a
# window that covers monitor 2 exactly, while the control window keeps its place, its size, its
# stacking above the others and the keyboard; its Start counts down in both, the same digits in
# the same second (read through the accessibility bus); a click on the view does nothing; Esc
# closes it. The projector unplugged while the view is shown closes the view, and the count-down
# goes on in the window. With Audience=3 the design's full screen comes on monitor 1.
# Usage: audience_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
two_monitors
audience_ini() { printf '[main]\nTarvik=600\n[stage]\nAudience=%s\n' "$1" >"$WORK/app/config.ini"; }
view_window() { xdotool search --onlyvisible --name '^Tarvik 观众屏幕$' | head -n1 | grep .; }
# Starts Tarvik with Audience=$1 and puts its window on monitor 1; its place in $before.
start_on_monitor_1() {
    audience_ini "$1"
    start_tarvik "$WORK/app/Tarvik"
    xdotool windowmove --sync "$id" 40 60 >/dev/null 2>&1 || true
    before=$(settled_geometry "$id")
}

start_on_monitor_1 2
read -r x _ w _ <<<"$before"
check "the window is on monitor 1 ($before)" [ $((x + w)) -le "$HALF_WIDTH" ]
check "it has the keyboard" wait_for 50 active "$id"
type_key Escape
view=$(wait_for 50 view_window && view_window) || view=
check "Esc opens the audience's view" [ -n "$view" ]
covers_monitor_2() { [ "$(window_geometry "$view")" = "$HALF_WIDTH 0 $HALF_WIDTH $SCREEN_HEIGHT" ]; }
check "it covers monitor 2 exactly" wait_for 50 covers_monitor_2
check "the control window keeps its place and size" [ "$(settled_geometry "$id")" = "$before" ]
check "and stays above the other windows" has_state "$id" _NET_WM_STATE_ABOVE
check "and is not in full screen" not has_state "$id" _NET_WM_STATE_FULLSCREEN
check "the keyboard stays where it was" active "$id"

click_button "$id" $START
running() { [ "$(client run)" = running ]; }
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

report audience_test
