#!/usr/bin/env bash
# The real program under Xvfb and openbox: a save that fails shows its error box above the main
# window, which stays on top, in the normal view and in full screen. The box belongs to the main
# window, Enter closes it, and the main window is on top again.
# Usage: errorbox_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"

install_app "$1" "$WORK/app"
mkdir "$WORK/app/config.ini" # a folder where the file would be: every save fails
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
track $!

id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }

# Window $1 is transient for window $2.
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$2")\$"; }

# Settings, then OK with the keyboard; the arguments are keys typed into the dialog before Enter.
save_through_dialog() {
    click_button "$id" $SETTINGS
    dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; return 1; }
    xdotool windowactivate --sync "$dialog" key --delay 50 "$@" Return
}

failed_save() {
    local view=$1
    box=$(find_box "$id") || { echo "FAIL: no error box $view"; FAILED=$((FAILED + 1)); return; }
    check "the box $view belongs to the main window" transient_for "$box" "$id"
    check "the box $view stands above the main window" [ "$(stacking_place "$box")" -gt "$(stacking_place "$id")" ]
    check "the box $view has the focus" active "$box"
    xdotool key Return
    check "Enter closes the box $view" wait_for 30 gone "$box"
    check "the main window is on top again $view" wait_for 30 has_state "$id" _NET_WM_STATE_ABOVE
}

# The bar stays in full screen once "hide the bar" is off (Tab to it from the seconds field).
save_through_dialog Tab Tab Tab space
failed_save "in the normal view"

xdotool windowactivate --sync "$id" key Escape
check "Esc switches to full screen" wait_for 30 has_state "$id" _NET_WM_STATE_FULLSCREEN
save_through_dialog
failed_save "in full screen"
check "the main window is still in full screen" has_state "$id" _NET_WM_STATE_FULLSCREEN

report errorbox_test
