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

# The config.ini that a save writes, built from the program's table of keys, which the build
# writes into the build tree (tests/settings-keys.txt, "SECTION NAME DESIGN-VALUE READ-DEFAULT" a
# line) and the test's TARVIK_SETTINGS_KEYS names. `saved_ini NEWLINE KEPT [NAME=VALUE...]` prints
# [main] with the keys named in KEPT first (those the file held before, in its order, which a save
# updates in place), then its others in the table's order, then each other section that has a
# key not at its read default after a blank line (a save leaves the others out of a file that
# lacks them); each key at its design value unless given, each line ended by NEWLINE.
saved_ini() {
    local newline=$1 kept=$2 section name value default pair last=
    shift 2
    local -A values=() defaults=() sections=() written=([main]=1)
    local -a order=()
    while read -r section name value default; do
        [ "${section:0:1}" = "#" ] && continue
        values[$name]=$value
        defaults[$name]=$default
        sections[$name]=$section
        order+=("$name")
    done <"${TARVIK_SETTINGS_KEYS:?the build tree\'s tests/settings-keys.txt}"
    for pair in "$@"; do
        [ -n "${values[${pair%%=*}]+set}" ] || { echo "saved_ini: no key ${pair%%=*}" >&2; return 2; }
        values[${pair%%=*}]=${pair#*=}
    done
    for name in "${order[@]}"; do
        [ "${values[$name]}" = "${defaults[$name]}" ] || written[${sections[$name]}]=1
    done
    for name in "${order[@]}"; do
        section=${sections[$name]}
        [ -n "${written[$section]+set}" ] || continue
        if [ "$section" != "$last" ]; then
            [ -z "$last" ] || printf '%s' "$newline"
            printf '[%s]%s' "$section" "$newline"
            if [ "$section" = main ]; then
                for pair in $kept; do printf '%s=%s%s' "$pair" "${values[$pair]}" "$newline"; done
            fi
            last=$section
        fi
        [[ $section = main && " $kept " == *" $name "* ]] ||
            printf '%s=%s%s' "$name" "${values[$name]}" "$newline"
    done
}
# `saved_as FILE NEWLINE KEPT [NAME=VALUE...]`: file FILE is, byte for byte, what saved_ini
# prints; else both are shown.
saved_as() {
    local file=$1
    shift
    cmp -s "$file" <(saved_ini "$@") && return 0
    echo "config.ini: $(printf '%q' "$(cat "$file")")"
    echo "expected:   $(printf '%q' "$(saved_ini "$@")")"
    return 1
}
# The names of config.ini's keys in the order a save writes them.
saved_keys() { saved_ini $'\n' "" | grep -F '=' | cut -d= -f1; }
