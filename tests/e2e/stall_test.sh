#!/usr/bin/env bash
# The real program, stopped for five seconds (SIGSTOP, then SIGCONT) while it counts down, as a
# machine that stalls or sleeps stops it: the next tick shows the real time left, not five
# seconds more. The display is read through the accessibility bus.
# Usage: stall_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
"$WORK/app/Tarvik" 1 >"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
check "one minute to go" [ "$(client time)" = 00:01:00 ]

now() { date +%s.%N; }
click_button "$id" $START
started=$(now)
sleep 1.5
kill -STOP $tarvik
sleep 5
kill -CONT $tarvik
sleep 1.2

# The seconds shown, against the real seconds since Start while the display was read: within
# one second either way.
before=$(now)
shown=$(client time)
after=$(now)
echo "shows $shown, $(awk -v a="$started" -v b="$after" 'BEGIN { printf "%.1f", b - a }') s after Start"
in_time() {
    IFS=: read -r hh mm ss <<<"$shown"
    awk -v left=$((10#$hh * 3600 + 10#$mm * 60 + 10#$ss)) -v s="$started" -v b="$before" -v a="$after" \
        'BEGIN { exit !(left >= 60 - (a - s) - 1 && left <= 60 - (b - s) + 1) }'
}
check "after the stall the display shows the real time left" in_time
check "the program goes on running" kill -0 $tarvik

report stall_test
