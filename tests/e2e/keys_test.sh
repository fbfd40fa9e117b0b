#!/usr/bin/env bash
# The real program under Xvfb and openbox, keys typed as a person types them (press, a pause,
# release): a dialog that closes on Esc's or Enter's press leaves the release to the main window,
# which must not act on it a second time. Esc in Settings, on About and on an error box, in both
# views; Enter on Settings' OK, on About and on an error box in full screen; with the count-down
# stopped and running. After each, the view and the run state are what they were (Settings
# itself pauses the count-down). The run state is read through the accessibility bus.
# Usage: keys_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
mkdir "$WORK/app/config.ini" # a folder where the file would be: every save fails, with its box
"$WORK/app/Tarvik" 10 >"$WORK/tarvik.log" 2>&1 &
track $!
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }

view() { if has_state "$id" _NET_WM_STATE_FULLSCREEN; then echo full; else echo normal; fi; }
run_state() { client run; }
# Opens a window with button $1 and waits for window $2 to have the focus; prints its id.
open_with() {
    local win
    click_button "$id" "$1"
    win=$(find_window "$2") || return 1
    wait_for 50 active "$win" || return 1
    echo "$win"
}

# case NAME BUTTON WINDOW KEYS... : opens WINDOW (设置, 关于) with BUTTON, types KEYS in it; when
# Settings' OK is typed, the save fails and its error box comes up, closed by the last key.
# Then the view and the run state must be as expected: EXPECT_VIEW EXPECT_RUN set before.
typed_case() {
    local name=$1 button=$2 title=$3 win key
    shift 3
    win=$(open_with "$button" "$title") || { check "$name: $title opens" false; return; }
    for key in "$@"; do
        if [ "$key" = box ]; then
            win=$(find_box "$id") || { check "$name: the error box opens" false; return; }
            wait_for 50 active "$win" || true
            continue
        fi
        type_key "$key"
    done
    check "$name: the window closes" wait_for 30 gone "$win"
    sleep 0.5 # long enough for a release that acted to show
    check "$name: the view is still $EXPECT_VIEW" [ "$(view)" = "$EXPECT_VIEW" ]
    check "$name: the count-down is still $EXPECT_RUN" [ "$(run_state)" = "$EXPECT_RUN" ]
}

check "the count-down is stopped at first" [ "$(run_state)" = stopped ]
EXPECT_VIEW=normal EXPECT_RUN=stopped
typed_case "Esc in Settings, normal view" $SETTINGS 设置 Escape
typed_case "Esc on About, normal view" $ABOUT 关于 Escape
# Tab to "hide the bar in full screen" and clear it: the bar stays in full screen, and the OK's
# save fails.
typed_case "Esc on the error box, normal view" $SETTINGS 设置 Tab Tab Tab space Return box Escape

type_key Escape
check "Esc switches to full screen" wait_for 30 has_state "$id" _NET_WM_STATE_FULLSCREEN
EXPECT_VIEW=full
typed_case "Esc in Settings, full screen" $SETTINGS 设置 Escape
typed_case "Esc on About, full screen" $ABOUT 关于 Escape
typed_case "Enter on About, full screen" $ABOUT 关于 Return
typed_case "Enter on Settings' OK, then Esc on the error box, full screen" $SETTINGS 设置 Return box Escape
typed_case "Enter on Settings' OK and on the error box, full screen" $SETTINGS 设置 Return box Return

click_button "$id" $START
running() { [ "$(run_state)" = running ]; }
check "Start runs the count-down" wait_for 30 running
EXPECT_RUN=running
typed_case "Esc on About, full screen, running" $ABOUT 关于 Escape
typed_case "Enter on About, full screen, running" $ABOUT 关于 Return
EXPECT_RUN=stopped
typed_case "Enter on Settings' OK, full screen, running (Settings pauses)" $SETTINGS 设置 Return box Return

type_key Escape
check "Esc switches back to the normal view" wait_for 30 not has_state "$id" _NET_WM_STATE_FULLSCREEN
click_button "$id" $START
EXPECT_VIEW=normal EXPECT_RUN=running
typed_case "Esc on About, normal view, running" $ABOUT 关于 Escape
EXPECT_RUN=stopped
typed_case "Esc in Settings, normal view, running (Settings pauses)" $SETTINGS 设置 Escape

report keys_test
