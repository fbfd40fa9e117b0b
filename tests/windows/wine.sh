#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest, in the private Wine prefix that TARVIK_WINEPREFIX
# names (made by scripts/test.sh). As root, the program runs as the user nobody, who owns that
# prefix: Wine run by root would write read-only files as root writes them. Wine's error
# messages are on (and the channels TARVIK_WINEDEBUG adds), for winecheck.sh to read.
# TARVIK_FAKETIME, when set, is a time of day given to the program from outside: libfaketime's
# offset ("+86400"), through faketime's wrapper run as the prefix's user, so that its shared
# state is that user's and gone when the program ends, however it ends.
# Usage: wine.sh [--deployed FOLDER] [--checked] PROGRAM.exe [ARGUMENTS...]
#        wine.sh stop   (stops the prefix's Wine server, if it runs, waits until it has ended, and
#                        stops what is left of the prefix's processes)
# --deployed: the DLLs are taken from FOLDER (a Windows path) too.
# --checked: waits for the program, then prints what it wrote to standard error and fails, as
#   winecheck.sh does, when Wine reported an error; otherwise the program takes this process's
#   place (to be stopped by its id) and its log is the caller's to check.
set -euo pipefail
: "${TARVIK_WINEPREFIX:?the Wine prefix to run in (scripts/test.sh makes one)}"
debug="err+all,fixme-all${TARVIK_WINEDEBUG:+,$TARVIK_WINEDEBUG}"
run=(env WINEPREFIX="$TARVIK_WINEPREFIX" WINEDEBUG="$debug" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" HOME="$TARVIK_WINEPREFIX")
if [ "${1:-}" = --deployed ]; then
    run+=(WINEPATH="$2")
    shift 2
fi
if [ "$(id -u)" = 0 ]; then
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run[@]}")
fi
if [ "${1:-}" = stop ]; then
    "${run[@]}" wineserver -k 2>/dev/null || true
    status=0
    "${run[@]}" wineserver -w || status=$?
    # A Wine process still starting when its server is told to end can miss the word and wait
    # for ever, with no server left to end it (seen: winedevice.exe from wineboot, one stop in
    # six): the prefix's processes left are stopped by their ids.
    for environ in /proc/[0-9]*/environ; do
        grep -qzx "WINEPREFIX=$TARVIK_WINEPREFIX" "$environ" 2>/dev/null || continue
        pid=${environ#/proc/}
        kill -9 "${pid%/environ}" 2>/dev/null || true
    done
    exit $status
fi
if [ -n "${TARVIK_FAKETIME:-}" ]; then
    run+=(FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "$TARVIK_FAKETIME")
fi
if [ "${1:-}" != --checked ]; then
    exec "${run[@]}" wine "$@"
fi
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"${run[@]}" wine "$@" 2>"$log" || status=$?
cat "$log" >&2
"$(dirname "$0")/winecheck.sh" "$log" >&2 || { [ $status != 0 ] || status=125; }
exit $status
