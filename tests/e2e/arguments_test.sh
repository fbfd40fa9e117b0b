#!/usr/bin/env bash
# The real program with whatever a command line may hold: any bytes, very long arguments,
# several arguments. Each start must come up and keep running; only the first argument counts.
# Usage: arguments_test.sh PATH_TO_TARVIK
set -euo pipefail
source "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
cp "$1" "$work/Tarvik"
export QT_QPA_PLATFORM=offscreen

long=$(head -c 131000 /dev/zero | tr "\\0" 9) # near the most one argument may hold
bytes=$(printf '\001\002\377\376\033[31m%%s%%n\\')
starts() {
    "$work/Tarvik" "$@" >"$work/log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    # Still running after a second: it came up and stays up.
    if ! wait_for 10 sh -c "! kill -0 $pid"; then
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        return 0
    fi
    cat "$work/log"
    return 1
}
for name in "binary bytes" "131000 digits" "several arguments" "empty argument" "many arguments"; do
    case $name in
    "binary bytes") args=("$bytes") ;;
    "131000 digits") args=("$long") ;;
    "several arguments") args=(5 abc "$bytes" -1) ;;
    "empty argument") args=("") ;;
    "many arguments") mapfile -t args < <(seq 1 5000) ;;
    esac
    check "starts with $name" 'starts "${args[@]}"'
done
report arguments_test
