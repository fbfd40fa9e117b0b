#!/usr/bin/env bash
# Runs a Qt test program under Wine (wine.sh --checked) and prints its log. The Qt test library's output
# reaches no pipe from Wine, so the log goes to a file, printed once the program has ended.
# Usage: qtest.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
chmod 666 "$log" # Wine may run the program as nobody
status=0
"$(dirname "$0")/wine.sh" --checked "$1" -o "Z:$log,txt" "${@:2}" || status=$?
cat "$log"
exit $status
