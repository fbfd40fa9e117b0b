#!/usr/bin/env bash
# Reads the logs of programs run under Wine (wine.sh, with Wine's error messages on) and fails on
# every error Wine reported (a line with ":err:"), but for the few below, which are Wine's own
# and say nothing about Tarvik's processes. Windows itself would refuse what the others report:
# a C runtime call it does not have (err:msvcrt), a DLL or entry point that is missing
# (err:module), an exception nobody handled (err:seh).
# Usage: winecheck.sh LOG...   (prints the lines it fails on)
set -euo pipefail

# Each pattern (an extended regular expression) with why it is Wine's own.
wines_own=(
    # Debian's wine64 comes without its 32-bit half; Tarvik and its tests are 64-bit throughout.
    ':err:wineboot:.*syswow64'
    # winemenubuilder is turned off (wine.sh), so that Wine adds nothing to the desktop's menus.
    ':err:wineboot:process_run_key .*winemenubuilder'
    # Wine's programs (wineboot, the services) started without a display: its X11 driver is
    # asked for one that the caller did not set, on purpose (scripts/test.sh's prefix set-up).
    ':err:winediag:nodrv_CreateWindow'
    ':err:systray:initialize_systray'
    ':err:ole:.*(apartment_get_local_server_stream|CoGetClassObject|StdMarshalImpl|get_local_server_stream)'
)

allowed=$(printf '%s\n' "${wines_own[@]}" | paste -sd'|')
status=0
for log in "$@"; do
    [ -f "$log" ] || continue
    if found=$(tr -d '\r' <"$log" | grep -a ':err:' | grep -aEv "$allowed"); then
        echo "Wine reported errors in $log:"
        printf '%s\n' "$found" | sort | uniq -c | sed 's/^/  /'
        status=1
    fi
done
exit $status
