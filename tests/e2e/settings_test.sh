#!/usr/bin/env bash
# The real program under Xvfb and openbox: the Settings button opens the dialog, a new
# background colour is typed into the colour dialog and a new duration into the seconds field,
# OK saves both to config.ini and the window shows the new colour. While the dialog is open the
# main window leaves the top, and comes back there after.
# Usage: settings_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"

install_app "$1" "$WORK/app"
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
track $!

id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
read -r x y w h < <(settled_geometry "$id")
click_button "$id" $SETTINGS
dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
check "the main window leaves the top while the dialog is open" not has_state "$id" _NET_WM_STATE_ABOVE
check "the dialog stays on top" has_state "$dialog" _NET_WM_STATE_ABOVE

# The background swatch; then the colour dialog's HTML field (Alt+H) takes the colour.
click_swatch "$dialog" background
colours=$(find_window "选择颜色") || { echo "FAIL: no colour dialog"; exit 1; }
xdotool windowactivate --sync "$colours" key alt+h key ctrl+a type "#00ff00"
xdotool key Return
check "the colour dialog closes" wait_for 30 gone "$colours"

# The focus is back in the seconds field; Enter confirms the dialog with what was typed (the
# fields opened on the duration in force, two minutes: 00:02:45).
xdotool windowactivate --sync "$dialog" key ctrl+a type 45
xdotool key Return
check "the dialog closes" wait_for 30 gone "$dialog"

# The dialog is gone a moment before the save that follows it is done.
check "config.ini holds every key, with the new values" \
    wait_for 30 saved_as "$WORK/app/config.ini" $'\n' "" Tarvik=165 BGColor=65280
check "the main window is on top again" wait_for 30 has_state "$id" _NET_WM_STATE_ABOVE
green() { import -window root "$WORK/shot.png" && [ "$(pixel "$WORK/shot.png" $((x + 4)) $((y + 4)))" = "#00FF00" ]; }
check "the window shows the new background" wait_for 30 green

report settings_test
