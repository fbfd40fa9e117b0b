#!/usr/bin/env bash
# Reads the logs of programs run under Wine (wine.sh, with Wine's error messages on) and fails on
# every error Wine reported (a line with "err:" after its thread's number, or at its start), but for the few below, which are Wine's own
# and say nothing about Tarvik's processes. Windows itself would refuse what the others report:
# a C runtime call it does not have (err:msvcrt), a DLL or entry point that is missing
# (err:module), an exception nobody handled (err:seh).
# Usage: winecheck.sh LOG...   (prints the lines it fails on)
set -euo pipefail

# Each pattern (an extended regular expression) with why it is Wine's own.
wines_own=(
    # winemenubuilder is turned off (wine.sh), so that Wine adds nothing to the desktop's menus;
    # wineboot says so when it makes or updates the prefix.
    ':err:wineboot:process_run_key .*winemenubuilder'
    # Wine's loader, now and then, cannot start a new process (its shared user data clashes with
    # what the address space holds): before any code of the program runs. The tests that start
    # processes try again (tests/core/ChildProcess.cpp).
    '^err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data'
)

allowed=$(printf '%s\n' "${wines_own[@]}" | paste -sd'|')
status=0
for log in "$@"; do
    [ -f "$log" ] || continue
    if found=$(tr -d '\r' <"$log" | grep -aE '(^|:)err:' | grep -aEv "$allowed"); then
        echo "Wine reported errors in $log:"
        printf '%s\n' "$found" | sort | uniq -c | sed 's/^/  /'
        status=1
    fi
done
exit $status
