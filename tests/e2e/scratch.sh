# shellcheck shell=bash
# Sourced by the end-to-end tests: a scratch folder WORK, and `track PID` for each process the
# test starts, all stopped by their ids on exit (the last started first), then WORK removed.

WORK=$(mktemp -d)
PIDS=()
track() { PIDS+=("$1"); }
# `at_exit COMMAND` runs COMMAND (a function's name) on exit, before the processes are stopped,
# whichever way the test ends: for settings a test changed outside WORK.
AT_EXIT=()
at_exit() { AT_EXIT+=("$1"); }
stop_all() {
    local i
    for ((i = ${#AT_EXIT[@]} - 1; i >= 0; i--)); do
        "${AT_EXIT[i]}" || true
    done
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null || true
        wait "${PIDS[i]}" 2>/dev/null || true
    done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap stop_all EXIT
# install_app EXE FOLDER: the program in FOLDER as the portable bundle holds it: the executable,
# named Tarvik, and the sound and remote modules built beside it (the remote's where it is built).
install_app() {
    mkdir -p "$2"
    cp "$1" "$2/Tarvik"
    cp "$(dirname "$1")/tarvik-sound.so" "$2/"
    if [ -f "$(dirname "$1")/tarvik-remote.so" ]; then cp "$(dirname "$1")/tarvik-remote.so" "$2/"; fi
}
