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

# Records one check: `check DESCRIPTION CONDITION`; `report NAME` ends the test with the tally.
PASSED=0
FAILED=0
check() {
    if eval "$2"; then
        echo "ok: $1"
        PASSED=$((PASSED + 1))
    else
        echo "FAIL: $1"
        FAILED=$((FAILED + 1))
    fi
}
report() {
    echo "$1: $PASSED passed, $FAILED failed"
    [ "$FAILED" = 0 ]
}
