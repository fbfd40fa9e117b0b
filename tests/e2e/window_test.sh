#!/usr/bin/env bash
# The real program under Xvfb, started from a copy of its folder with a config.ini and an argument:
# the window shows the configured colours and duration, asks to stay on top, counts down with
# sound on although there is no sound server at all, and closes; and it starts centred on a
# desktop of two monitors.
# Usage: window_test.sh PATH_TO_TARVIK
XSCREEN=1920x1080x24
source "$(dirname "$0")/xsession.sh"

install_app "$1" "$WORK/app"
printf '[main]\r\nTarvik=600\r\nBGColor=255\r\nFColor=0\r\nEnableSound=1\r\n' >"$WORK/app/config.ini"
cp "$WORK/app/config.ini" "$WORK/config.before"

# Started from another folder: the file beside the executable counts, not the working directory.
(cd / && PULSE_SERVER="unix:$WORK/no-such-socket" exec "$WORK/app/Tarvik" 5) >"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik

id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
# Once the window manager has framed it.
check "the frame is centred on the screen" wait_for 30 centred "$id"
read -r x y w h < <(window_geometry "$id")
echo "window $id at $x,$y size ${w}x$h, frame $(frame_geometry "$id")"

check "client area is 425 x 185" [ "${w}x$h" = 425x185 ]
check "asked to stay on top" has_state "$id" _NET_WM_STATE_ABOVE

# Waits for the first paint: the window's top-left pixel leaves the screen's black.
shot() { import -window root "$WORK/shot.png" && [ "$(pixel "$WORK/shot.png" $((x + 4)) $((y + 4)))" != "#000000" ]; }
wait_for 50 shot || true
check "background is the configured red" [ "$(pixel "$WORK/shot.png" $((x + 4)) $((y + 4)))" = "#FF0000" ]
check "the bar has the same colour" [ "$(pixel "$WORK/shot.png" $((x + 4)) $((y + h - 4)))" = "#FF0000" ]
black=$(convert "$WORK/shot.png" -crop "${w}x$((h - BAR_HEIGHT))+$x+$y" -depth 8 txt:- | grep -c '#000000' || true)
check "black digits are drawn ($black pixels)" [ "$black" -gt 2000 ]

# Start: the digits change within the next seconds, sounds or no sounds.
cp "$WORK/shot.png" "$WORK/before.png"
click_button "$id" $START
changed() {
    import -window root "$WORK/shot.png" &&
        [ "$(compare -metric AE -crop "${w}x$((h - BAR_HEIGHT))+$x+$y" "$WORK/before.png" "$WORK/shot.png" null: 2>&1)" != 0 ]
}
check "Start counts down without a sound server" wait_for 30 changed
check "the program is still running" kill -0 $tarvik

# Closing through the window manager (its Alt+F4, a real key press) ends the program, and
# nothing is written.
xdotool windowactivate --sync "$id"
xdotool key alt+F4
check "closing ends the program" wait_for 50 sh -c "! kill -0 $tarvik"
check "config.ini is untouched" cmp -s "$WORK/app/config.ini" "$WORK/config.before"

# A desktop of two monitors, as RandR tells them: the window is centred on the desktop as before,
# and nothing moves it while it paints (the toolkit would warn of a recursive repaint).
two_monitors
check "the X server has two monitors" [ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ]
for run in 1 2 3; do
    "$WORK/app/Tarvik" >"$WORK/monitors$run.log" 2>&1 &
    tarvik=$!
    track $tarvik
    id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/monitors$run.log"; exit 1; }
    check "start $run on two monitors: the frame is centred on the desktop" wait_for 30 centred "$id"
    kill $tarvik
    wait $tarvik 2>/dev/null || true
    check "and the toolkit says nothing of painting" not grep -E 'repaint|QPainter|paintEngine' "$WORK/monitors$run.log"
done

report window_test
