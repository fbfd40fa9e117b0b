#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest, in the private Wine prefix that TARVIK_WINEPREFIX
# names (made by scripts/test.sh). As root, the program runs as the user nobody, who owns that
# prefix: Wine run by root would write read-only files as root writes them.
# Usage: wine.sh [--deployed FOLDER] PROGRAM.exe [ARGUMENTS...]
#        wine.sh stop   (stops the prefix's Wine server, if it runs, and waits until it has ended)
# --deployed: the DLLs are taken from FOLDER (a Windows path) too.
set -euo pipefail
: "${TARVIK_WINEPREFIX:?the Wine prefix to run in (scripts/test.sh makes one)}"
run=(env WINEPREFIX="$TARVIK_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" HOME="$TARVIK_WINEPREFIX")
if [ "${1:-}" = --deployed ]; then
    run+=(WINEPATH="$2")
    shift 2
fi
if [ "$(id -u)" = 0 ]; then
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run[@]}")
fi
if [ "${1:-}" = stop ]; then
    "${run[@]}" wineserver -k 2>/dev/null || true
    exec "${run[@]}" wineserver -w
fi
exec "${run[@]}" wine "$@"
