#!/usr/bin/env bash
# The count-down's progress on the taskbar, as a dock or task manager hears it: a private session
# bus with dbus-monitor listening for the launcher-entry protocol's signal
# (com.canonical.Unity.LauncherEntry.Update for application://com.brakmoor.Tarvik.desktop) while a
# three-second count-down is started, paused, resumed, runs out and is reset: counting from 0
# with rising progress, paused where it stood, counting on, urgent and full at the end, hidden
# after Reset; each step taken once the bus has heard the one before. A two-hour count-down,
# whose bar moves by a whole percent only every 72 s, tells it nothing on its first ticks. Then
# Tarvik without a session bus: it starts and counts, and asks for no bus: a stand-in
# dbus-launch first on PATH (which the bus library runs to start one) is never called, and
# Tarvik has no child process.
# Usage: taskbar_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"
install_app "$1" "$WORK/app"
printf '[main]\r\nTarvik=3\r\n' >"$WORK/app/config.ini"

start_bus "$WORK/bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"
dbus-monitor "type='signal',interface='com.canonical.Unity.LauncherEntry',member='Update'" \
    >"$WORK/monitor.txt" 2>&1 &
track $!
wait_for 50 grep -q 'member=NameAcquired' "$WORK/monitor.txt"

"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
settled_geometry "$id" >/dev/null
# Waits until the bus has heard $1 updates, or gives up (the check below says what came).
heard() { wait_for "${2:-50}" sh -c "[ \$(grep -c 'member=Update' '$WORK/monitor.txt') -ge $1 ]" || true; }
click_button "$id" $START # counting
heard 2                   # from 0, and the first second
click_button "$id" $START # paused just after it
heard 3
click_button "$id" $START # on again
heard 7 80                # two more seconds, 00:00:00 and the end a second after it
click_button "$id" $RESET
heard 8
kill $tarvik
wait $tarvik 2>/dev/null || true

# Each Update as "APPLICATION progress visible urgent", in order.
updates=$(awk '
    /member=Update/ { if (n++) print line; line = "" }
    /string "application:/ { gsub(/"/, "", $2); line = $2 }
    /string "progress"$/ { key = "p" } /string "progress-visible"/ { key = "v" } /string "urgent"/ { key = "u" }
    /variant/ { value[key] = $3; if (key == "u") line = line " " value["p"] " " value["v"] " " value["u"] }
    END { if (n) print line }' "$WORK/monitor.txt")
echo "what the bus heard:"
while read -r update; do echo "  $update"; done <<<"$updates"
app="application://com.brakmoor.Tarvik.desktop"
expected="$app 0 true false
$app 0.333333 true false
$app 0.333333 true false
$app 0.333333 true false
$app 0.666667 true false
$app 1 true false
$app 1 true true
$app 0 false false"
check "started, paused, on again, the end and Reset, in order, each said once" [ "$updates" = "$expected" ]

# A picture of the digits of window $id ($w x $h) as $WORK/NAME.png; whether they have changed
# since picture $1, taken again as $2.
digits() { import -window "$id" -crop "${w}x$((h - BAR_HEIGHT))+0+0" +repage "$WORK/$1.png"; }
changed() { digits "$2" && [ "$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true)" != 0 ]; }

# Two hours: the bar moves by a whole percent only every 72 s, so the ticks of its first seconds
# tell the bus nothing after the start.
printf '[main]\r\nTarvik=7200\r\n' >"$WORK/app/config.ini"
told_before=$(grep -c 'member=Update' "$WORK/monitor.txt")
"$WORK/app/Tarvik" >>"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
read -r x y w h < <(settled_geometry "$id")
digits long-0
click_button "$id" $START
check "it ticks once" wait_for 30 changed long-0 long-1
check "and again" wait_for 30 changed long-1 long-2
told=$(($(grep -c 'member=Update' "$WORK/monitor.txt") - told_before))
check "a two-hour count-down, two ticks on, has told the bus once ($told)" [ "$told" = 1 ]
kill $tarvik
wait $tarvik 2>/dev/null || true

# No session bus: nothing to say it to, and no bus is started for it.
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$WORK/runtime" "$WORK/stand-in"
chmod 700 "$WORK/runtime"
printf '#!/bin/sh\necho "$@" >>"%s"\nexit 1\n' "$WORK/dbus-launch.called" >"$WORK/stand-in/dbus-launch"
chmod +x "$WORK/stand-in/dbus-launch"
PATH="$WORK/stand-in:$PATH" XDG_RUNTIME_DIR="$WORK/runtime" "$WORK/app/Tarvik" >"$WORK/nobus.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/nobus.log"; exit 1; }
read -r x y w h < <(settled_geometry "$id")
digits before
click_button "$id" $START
check "without a session bus Tarvik counts" wait_for 30 changed before after
check "and asks for no bus: dbus-launch is not called" test ! -e "$WORK/dbus-launch.called"
check "and Tarvik started no process" [ -z "$(pgrep -P $tarvik)" ]
check "and says nothing of it" not grep -qi 'dbus' "$WORK/nobus.log"
kill $tarvik
wait $tarvik 2>/dev/null || true

report taskbar_test
