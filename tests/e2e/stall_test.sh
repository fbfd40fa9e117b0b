#!/usr/bin/env bash
# The real program, stopped for five seconds (SIGSTOP, then SIGCONT) while it counts down, as a
# machine that stalls or sleeps stops it: the next tick shows the real time left, not five
# seconds more, and the digits change on the whole seconds after Start again (bench/xdamage). The
# display is read through the accessibility bus.
# Then a stall of about a second in a half-minute count-down (stopped 1.8 s after Start, going on
# at 2.85 s): the tick it held up comes late and the next on time, and neither takes a second
# before it is due, so that 5.25 s after Start the display shows 00:00:25.
# Usage: stall_test.sh PATH_TO_TARVIK PATH_TO_XDAMAGE
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
"$WORK/app/Tarvik" 1 >"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
check "one minute to go" [ "$(client time)" = 00:01:00 ]

now() { date +%s.%N; }
# The digits' repaints, stamped from outside (DAMAGE: the window's rectangles above the bar).
"$2" "$id" >"$WORK/damage" &
track $!
wait_for 50 grep -q ready "$WORK/damage"
click_button "$id" $START
started=$(now)
sleep 1.5
kill -STOP $tarvik
sleep 5
resumed=$(date +%s%N)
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
# The digits change on the whole seconds after Start (the first change's grid), before the stall
# and after it: the change when it goes on shows at once what the stall took, and every one after
# it comes back onto the grid, within 50 ms.
# The changes so far, each as "before:MS" or "after:MS" off the grid.
offsets_now() {
    awk -v bar=$((185 - BAR_HEIGHT)) -v resumed="$resumed" '
    NF >= 5 && $3 + $5 <= bar && $1 - last > 50e6 { t[++n] = $1; last = $1 }
    END {
        for (i = 2; i <= n; i++) {
            if (t[i] > resumed && !seen) { seen = 1; continue } # the change at the resumption
            d = (t[i] - t[1]) / 1e6 % 1000; if (d > 500) d -= 1000
            printf "%s%s%.0f", (out++ ? " " : ""), (t[i] > resumed ? "after:" : "before:"), d
        }
    }' "$WORK/damage"
}
# Two changes after the resumption's are what is looked at.
two_after() { [ "$(offsets_now | grep -o 'after:' | wc -l)" -ge 2 ]; }
wait_for 40 two_after || true
offsets=$(offsets_now)
echo "the digits' changes, ms off the grid of the first: $offsets"
on_the_grid() {
    [ "$(grep -o 'after:' <<<"$offsets" | wc -l)" -ge 2 ] &&
        awk '{ for (i = 1; i <= NF; i++) { split($i, f, ":"); if (f[2] < -50 || f[2] > 50) exit 1 } }' <<<"$offsets"
}
check "after the stall the digits change on the start's whole seconds again" on_the_grid
kill $tarvik
wait $tarvik 2>/dev/null || true

# Sleeps until $1 seconds after $started.
sleep_until() { sleep "$(awk -v s="$started" -v t="$1" -v n="$(now)" 'BEGIN { d = s + t - n; print (d > 0 ? d : 0) }')"; }
printf '[main]\nTarvik=30\n' >"$WORK/app/config.ini"
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
check "half a minute to go" wait_for 50 sh -c "[ \"\$(timeout 60 /usr/bin/python3 '$(dirname "$0")/accessibility.py' time)\" = 00:00:30 ]"
click_button "$id" $START
started=$(now)
sleep_until 1.8
kill -STOP $tarvik
sleep_until 2.85
kill -CONT $tarvik
sleep_until 5.25
shown=$(client time)
echo "shows $shown, $(awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }') s after Start"
check "after a stall of about a second no second is taken early" [ "$shown" = 00:00:25 ]

report stall_test
