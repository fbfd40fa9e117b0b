# shellcheck shell=bash
# Sourced by the end-to-end tests: waiting for a condition, and a tally of checks.

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
    local tries=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Records one check: `check DESCRIPTION COMMAND [ARGUMENTS...]` runs the command and counts
# whether it succeeded; `report NAME` ends the test with the tally.
PASSED=0
FAILED=0
check() {
    local description=$1
    shift
    if "$@"; then
        echo "ok: $description"
        PASSED=$((PASSED + 1))
    else
        echo "FAIL: $description"
        FAILED=$((FAILED + 1))
    fi
}

# The sizes that picture $1 is drawn at ("play", "icon", "theme"), from the one table of them.
picture_sizes() {
    awk -v name="$1" '$1 == name { $1 = ""; print substr($0, 2) }' \
        "$(dirname "${BASH_SOURCE[0]}")/../../resources/picturesizes.txt"
}

# Succeeds when the command that follows fails.
not() { ! "$@"; }
# Succeeds when the text $1 contains $2.
contains() { [[ $1 == *"$2"* ]]; }
report() {
    echo "$1: $PASSED passed, $FAILED failed"
    [ "$FAILED" = 0 ]
}
