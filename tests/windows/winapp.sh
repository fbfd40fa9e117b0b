# shellcheck shell=bash
# Sourced by the Windows end-to-end tests after xsession.sh: Tarvik.exe under Wine (wine.sh), in
# the prefix that TARVIK_WINEPREFIX names, as the user who owns it; its window and its settings
# dialog. `user` is that user, who owns what Tarvik.exe writes.
: "${TARVIK_WINEPREFIX:?the Wine prefix to run in (scripts/test.sh makes one)}"
wine_sh="$(dirname "${BASH_SOURCE[0]}")/wine.sh"
chmod 711 "$WORK"
user=$(stat -c %U "$TARVIK_WINEPREFIX")
# The user's own folder in the prefix, %APPDATA%, for the tests that source this.
# shellcheck disable=SC2034
APPDATA="$TARVIK_WINEPREFIX/drive_c/users/$user/AppData/Roaming"
# Wine's server may still serve another display: this session gets a server of its own.
"$wine_sh" stop

# start EXE [ARGUMENTS...]: starts Tarvik.exe; its id in $tarvik, its window's in $id
# (start_tarvik, xsession.sh).
start() { start_tarvik "$wine_sh" "$@"; }
# shellcheck disable=SC2154 # id is set by start_tarvik
stop() {
    stop_tarvik
    wait_for 50 gone "$id" || true
}
# A picture of the digits, the client area above the bar, into file $1.
digits() { import -window "$id" -crop "425x$((185 - BAR_HEIGHT))+0+0" +repage "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
# Settings, and OK with Enter; the dialog's id in $dialog.
settings_ok() {
    click_button "$id" "$SETTINGS"
    dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    type_key Return
}
# press_until WINDOW KEY CONDITION...: types KEY into WINDOW, again (ten times at most, 5 s
# apart) until CONDITION holds: a window that Wine has only just shown, on a busy machine, may
# not take keys yet. Only for a key that has nothing left to do once its work is done, as it may
# come twice. When it never takes, the windows on the screen are listed.
press_until() {
    local window=$1 key=$2 try shown
    shift 2
    for try in $(seq 10); do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        type_key "$key"
        wait_for 50 "$@" && return 0
        echo "(no effect yet after $key, try $try)"
    done
    echo "the windows shown, with the active one $(xdotool getactivewindow 2>/dev/null || echo none):"
    for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  $shown \"$(xdotool getwindowname "$shown" 2>/dev/null)\""
    done
    return 1
}
