#!/usr/bin/env bash
# An X server without the MIT-SCREEN-SAVER extension (as ssh -X with untrusted forwarding, and
# some VNC and remote-desktop servers, give it) and no session bus: nothing can hold the screen
# awake, and Tarvik counts all the same through Start, Pause and Start, saying so once on
# standard error.
# Usage: nosaver_test.sh PATH_TO_TARVIK
XVFB_OPTIONS="-extension MIT-SCREEN-SAVER"
source "$(dirname "$0")/xsession.sh"
check "the X server offers no MIT-SCREEN-SAVER" not sh -c 'xdpyinfo | grep -q MIT-SCREEN-SAVER'
install_app "$1" "$WORK/app"
printf '[main]\nTarvik=600\nEnableSound=0\n' >"$WORK/app/config.ini"
unset DBUS_SESSION_BUS_ADDRESS
start_tarvik "$WORK/app/Tarvik"
digits() { timeout 10 import -window "$id" -crop "425x$((185 - BAR_HEIGHT))+0+0" +repage "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# Succeeds once the digits differ from picture $1.
changed_from() { digits "$WORK/now.png" && not same "$1" "$WORK/now.png"; }
digits "$WORK/before.png"
click_button "$id" $START
check "Start: it counts" wait_for 30 changed_from "$WORK/before.png"
check "and the program goes on running" kill -0 "$tarvik"
click_button "$id" $START
digits "$WORK/paused.png"
click_button "$id" $START
check "Pause and Start again: it counts on" wait_for 30 changed_from "$WORK/paused.png"
check "it says once that nothing keeps the screen awake" \
    [ "$(grep -c 'nothing here keeps the screen awake' "$WORK/tarvik.log")" = 1 ]
check "and the X connection never broke" not grep -q 'X11 connection broke' "$WORK/tarvik.log"
stop_tarvik
report nosaver_test
