#!/usr/bin/env bash
# The real program under Xvfb, read through the accessibility bus (AT-SPI) as a screen reader
# reads it: a client walks the program's windows and presses its buttons. The toolkit's own
# parts (the About box's button, the colour dialog) speak Chinese too.
# Usage: accessibility_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
track $!
find_window Tarvik >/dev/null || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }

client main || FAILED=$((FAILED + 1))
client about || FAILED=$((FAILED + 1))
client dialog || FAILED=$((FAILED + 1))
# A swatch is a label, with no action to press: the colour dialog is opened with the mouse.
dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
click_swatch "$dialog" background
client colour || FAILED=$((FAILED + 1))
client cancel || FAILED=$((FAILED + 1))
check "the dialog closes" wait_for 30 gone "$dialog"
client start || FAILED=$((FAILED + 1))
report accessibility_test
