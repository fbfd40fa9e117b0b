#!/usr/bin/env bash
# The screen held awake while the count-down runs, and only then, as the desktop sees it from
# outside the program:
# - no session bus: the X server's own screen saver, set to 3 seconds, stays off through 8
#   seconds of counting without input and comes on soon after Pause; the control, Tarvik shown
#   but not counting, lets it come on;
# - a private session bus with stand-ins for the desktop portal and for
#   org.freedesktop.ScreenSaver (inhibitors.py): the portal is asked, with the window's X id, the
#   idle flag and the reason, and each hold is let go after Pause, the end, Reset, the settings
#   dialog and exit, never two open; the ScreenSaver service is not asked;
# - only the ScreenSaver stand-in: it is asked, with the application's name and the reason;
# - a ScreenSaver service that answers only after the 2 s bound: its late hold given back;
# - a bus with neither: the X server's saver again;
# - where the desktop portal is installed, the real one with its GTK backend, which hands the hold
#   on to the ScreenSaver stand-in.
# The private buses start by activation only what a case names: what the machine has installed
# never answers in place of a stand-in.
# Usage: awake_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"
command -v xssstate >/dev/null || { echo "FAIL: xssstate is not installed (scripts/test.sh installs it)"; exit 1; }
install_app "$1" "$WORK/app"
stand_in="$(dirname "$0")/inhibitors.py"
reason=正在倒计时

saver_on() { [ "$(xssstate -s)" = on ]; }
# Succeeds when the X saver stays off for $1 tenths of a second.
stays_off() {
    local tries=$1
    while [ $((tries -= 1)) -ge 0 ]; do
        saver_on && return 1
        sleep 0.1
    done
}
# The X saver: on without a count-down, held off while one runs, on again after Pause. $1 is
# the saver's time-out in seconds, $2 how long the count-down runs, in tenths.
x_saver_round() {
    xset s "$1" 0
    start_tarvik "$WORK/app/Tarvik"
    check "$3: shown but not counting, the X saver comes on" wait_for $(($1 * 10 + 50)) saver_on
    click_button "$id" $START
    check "$3: counting without input, the X saver stays off" stays_off "$2"
    click_button "$id" $START
    check "$3: paused, the X saver comes on again" wait_for $(($1 * 10 + 50)) saver_on
    stop_tarvik
    xset s off
}

# Starts the stand-ins for the services named, after stopping those before, and sets `log`.
start_stand_ins() {
    if [ -n "${stand_ins:-}" ]; then
        kill "$stand_ins" 2>/dev/null || true
        wait "$stand_ins" 2>/dev/null || true
    fi
    stand_in_runs=$((${stand_in_runs:-0} + 1)) # a log of its own for each start
    log="$WORK/holds-$stand_in_runs-$1.log"
    /usr/bin/python3 "$stand_in" "$log" "$@" 2>>"$WORK/stand-in.log" &
    stand_ins=$!
    track $stand_ins
    wait_for 100 grep -qx ready "$log" || { echo "FAIL: the stand-ins did not start"; cat "$WORK/stand-in.log"; exit 1; }
}
# Waits until the stand-ins' log has $1 lines after "ready", or gives up (the checks say what came).
heard() { wait_for "${2:-50}" sh -c "[ \$(tail -n +2 '$log' | wc -l) -ge $1 ]" || true; }
# The first $1 calls heard, or their count so far when fewer.
calls() { tail -n +2 "$log" | head -n "$1"; }

printf '[main]\r\nTarvik=600\r\nEnableSound=0\r\n' >"$WORK/app/config.ini"
unset XDG_CURRENT_DESKTOP # the desktop this runs on: none but the cases' own
mkdir -p "$WORK/runtime"
chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
unset DBUS_SESSION_BUS_ADDRESS
x_saver_round 3 80 "no session bus"

start_bus "$WORK/bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus"

# Both stand-ins: the portal answers first. A three-second count-down: Start, Pause, Start and
# its end, Start and Reset, Start and the settings dialog (cancelled), Start and Exit.
printf '[main]\r\nTarvik=3\r\nEnableSound=0\r\n' >"$WORK/app/config.ini"
start_stand_ins portal screensaver
start_tarvik "$WORK/app/Tarvik"
window=$(printf 'x11:%x' "$id")
click_button "$id" $START
heard 1
click_button "$id" $START
heard 2
click_button "$id" $START
heard 3
heard 4 80 # the end, three or four seconds on
click_button "$id" $RESET
click_button "$id" $START
heard 5
click_button "$id" $RESET
heard 6
click_button "$id" $START
heard 7
click_button "$id" $SETTINGS
heard 8
dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
xdotool windowactivate --sync "$dialog" key Escape
wait_for 30 gone "$dialog" || true
click_button "$id" $START
heard 9
click_button "$id" $EXIT
heard 10
wait $tarvik 2>/dev/null || true
echo "what the stand-ins heard:"
calls 10 | sed 's/^/  /'
inhibit="portal.Inhibit $window 8 $reason open=1"
expected="$inhibit
portal.Close open=0
$inhibit
portal.Close open=0
$inhibit
portal.Close open=0
$inhibit
portal.Close open=0
$inhibit"
check "the portal: held at each Start, let go after Pause, the end, Reset and the dialog" \
    [ "$(calls 9)" = "$expected" ]
check "and at exit, or when Tarvik left the bus" \
    grep -qxE '(portal.Close|gone) open=0' <(calls 10 | tail -n1)
check "nothing more, and never two holds" [ "$(tail -n +2 "$log" | grep -cv 'open=[01]$')" = 0 ]

# On KDE Plasma the portal is asked for the suspend hold too, which its backend holds the idle
# sleep by.
start_stand_ins portal
XDG_CURRENT_DESKTOP=KDE start_tarvik "$WORK/app/Tarvik"
click_button "$id" $START
heard 1
stop_tarvik
check "on KDE the portal is asked to hold idle (8) and suspend (4)" \
    [ "$(calls 1 | cut -d' ' -f1,3)" = "portal.Inhibit 12" ]

# Only the ScreenSaver service.
start_stand_ins screensaver
start_tarvik "$WORK/app/Tarvik"
click_button "$id" $START
heard 1
click_button "$id" $START
heard 2
stop_tarvik
check "without the portal the ScreenSaver service holds it, and lets go after Pause" \
    [ "$(calls 2)" = "screensaver.Inhibit Tarvik $reason open=1
screensaver.UnInhibit open=0" ]

# A ScreenSaver service that answers 3 s late: after 2 s the X server's saver is held instead,
# and the late hold, when its answer comes, is given back at once: one hold while counting, and
# after Pause none (the X saver comes on again).
start_stand_ins screensaver-late
xset s 4 0 # longer than the 2 s after which the X server is asked
printf '[main]\r\nTarvik=600\r\nEnableSound=0\r\n' >"$WORK/app/config.ini"
start_tarvik "$WORK/app/Tarvik"
click_button "$id" $START
heard 2 60
check "a late ScreenSaver hold is given back as soon as its answer comes, while it counts" \
    [ "$(calls 2 | sed 's/ .* open=/ open=/')" = $'screensaver.Inhibit open=1\nscreensaver.UnInhibit open=0' ]
check "the X server's saver holds the screen meanwhile" stays_off 40
click_button "$id" $START
check "after Pause nothing holds it: the X saver comes on" wait_for 90 saver_on
stop_tarvik
xset s off

# A bus with neither service: the X server's saver.
kill "$bus_pid"
start_bus "$WORK/bus2"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus2"
printf '[main]\r\nTarvik=600\r\nEnableSound=0\r\n' >"$WORK/app/config.ini"
x_saver_round 2 50 "a session bus without the services"

# The real desktop portal, where it is installed, with its GTK backend, as on a GNOME desktop: it
# takes Tarvik's hold and hands it on to the ScreenSaver service (the stand-in), and lets go of
# it after Pause.
if [ -x /usr/libexec/xdg-desktop-portal ] && [ -x /usr/libexec/xdg-desktop-portal-gtk ]; then
    kill "$bus_pid"
    start_bus "$WORK/bus3" org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk \
        org.freedesktop.impl.portal.PermissionStore
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/bus3" XDG_CURRENT_DESKTOP=GNOME
    start_stand_ins screensaver
    start_tarvik "$WORK/app/Tarvik"
    click_button "$id" $START
    heard 1 150 # the portal and its backend are started on the first call
    click_button "$id" $START
    heard 2
    stop_tarvik
    # The services that the bus started for the portal, stopped with it.
    for service in $(pgrep -P "$bus_pid" || true); do track "$service"; done
    check "the real portal takes the hold, hands it to the ScreenSaver service, lets go after Pause" \
        [ "$(calls 2 | cut -d' ' -f1)" = $'screensaver.Inhibit\nscreensaver.UnInhibit' ]
else
    echo "(no desktop portal installed here: the case against the real one is left out)"
fi

report awake_test
