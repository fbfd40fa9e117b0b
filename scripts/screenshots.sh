#!/usr/bin/env bash
# Starts the real program under Xvfb and openbox and saves pictures of it into docs/: the
# window counting down (docs/tarvik.png), the full-screen view (docs/tarvik-fullscreen.png, half
# size), the settings dialog (docs/tarvik-settings.png), and the window's bar on a screen at
# 200 % (docs/tarvik-bar-200.png).
source "$(dirname "$0")/setup.sh"
tarvik_setup xvfb openbox xdotool x11-utils imagemagick
source "$ROOT/tests/e2e/xsession.sh"
docs="$ROOT/docs"
mkdir -p "$docs" "$WORK/app" "$WORK/home"
export HOME="$WORK/home"
cp "$BUILD/app/Tarvik" "$WORK/app/Tarvik"
# Five minutes, with the default options (sound on: without a sound system here it only beeps).
printf '[main]\nTarvik=300\nEnableSound=1\n' >"$WORK/app/config.ini"
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "no Tarvik window" >&2; cat "$WORK/tarvik.log" >&2; exit 1; }
shot() { # WINDOW FILE: the window with its frame, once the pointer is out of the way
    xdotool mousemove 0 0
    sleep 0.3
    import -frame -window "$1" "$2"
}

click_button "$id" $START
sleep 2.3
shot "$id" "$docs/tarvik.png"

xdotool windowactivate --sync "$id" key Escape
sleep 1
import -window root -resize 50% "$docs/tarvik-fullscreen.png"
xdotool key Escape
sleep 1

click_button "$id" $SETTINGS
dialog=$(find_window 设置) || { echo "no settings dialog" >&2; exit 1; }
shot "$dialog" "$docs/tarvik-settings.png"
xdotool key Escape
kill $tarvik
wait $tarvik 2>/dev/null || true

# The bar at 200 %: the pictures drawn for that scale.
QT_SCALE_FACTOR=2 "$WORK/app/Tarvik" >"$WORK/tarvik-200.log" 2>&1 &
track $!
id=$(find_window Tarvik) || { echo "no Tarvik window at 200 %" >&2; exit 1; }
read -r _ _ w h < <(settled_geometry "$id")
xdotool mousemove 0 0
sleep 0.3
import -window "$id" -crop "${w}x130+0+$((h - 130))" +repage "$docs/tarvik-bar-200.png"
echo "Saved docs/tarvik.png, docs/tarvik-fullscreen.png, docs/tarvik-settings.png and docs/tarvik-bar-200.png"
