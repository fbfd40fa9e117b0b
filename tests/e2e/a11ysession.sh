# shellcheck shell=bash
# Sourced by the end-to-end tests that read Tarvik through the accessibility bus (AT-SPI), as a
# screen reader does: a private X session (xsession.sh), a private session bus and the
# accessibility bus launcher, all stopped on exit. `client COMMAND` runs accessibility.py.

source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-daemon dbus-send /usr/bin/python3 $launcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' ||
    { echo "FAIL: python3-gi and gir1.2-atspi-2.0 are not installed (scripts/test.sh installs them)"; exit 1; }

# The launcher starts the accessibility bus, and that bus the registry: at the end they are
# tracked too, after the launcher, so that each is stopped before the process that started it.
track_descendants() {
    local child
    for child in $(pgrep -P "$1" || true); do
        track "$child"
        track_descendants "$child"
    done
}

export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/session-bus"
# The launcher keeps the screen reader's flag in the desktop's settings (dconf).
start_bus "$WORK/session-bus" ca.desrt.dconf 2>"$WORK/dbus.log"
wait_for 50 test -S "$WORK/session-bus" || { echo "FAIL: no session bus"; cat "$WORK/dbus.log"; exit 1; }
$launcher --launch-immediately >"$WORK/launcher.log" 2>&1 &
launcher_pid=$!
track $launcher_pid
trap 'track_descendants $launcher_pid; stop_all' EXIT
a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"; }
wait_for 50 a11y org.a11y.Bus.GetAddress || { echo "FAIL: no accessibility bus"; cat "$WORK/launcher.log"; exit 1; }
# What a screen reader does when it starts: tell the toolkits that one is listening.
a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null

client() { timeout 60 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibility.py" "$@"; }
