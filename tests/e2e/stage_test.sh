#!/usr/bin/env bash
# The room's count-down, the real program under Xvfb and openbox, watched from outside: a
# 12-second count-down with WarnAt=8, UrgentAt=4, Overtime, Flash, a title and the end time, in
# full screen. The digits' colour is read from the screen's pixels, the texts from the
# accessibility bus as a screen reader reads them: white down to 00:00:09, amber from 00:00:08,
# red from 00:00:04; "时间到了", then "-00:00:01" and "-00:00:02" a second apart; the title above
# the digits and in the window's title; the end time against the clock; the background lit red
# for half of each second after the end; the minute keys in the time over; the screen held while
# the time over counts (the X server's saver, at 6 s, stays off) and let go after Pause.
# Usage: stage_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"

install_app "$1" "$WORK/app"
cat >"$WORK/app/config.ini" <<'EOF'
[main]
Tarvik=12
[stage]
WarnAt=8
UrgentAt=4
Overtime=1
Flash=1
Title=第二场 · 决赛
ShowEnd=1
EOF
command -v xssstate >/dev/null || { echo "FAIL: xssstate is not installed (scripts/test.sh installs it)"; exit 1; }
saver_on() { [ "$(xssstate -s)" = on ]; }
xset s 6 0
"$WORK/app/Tarvik" >"$WORK/tarvik.log" 2>&1 &
track $!
id=$(find_window '第二场 · 决赛 - Tarvik') ||
    { echo "FAIL: no window titled with the title"; cat "$WORK/tarvik.log"; exit 1; }
check "the window's title carries the title" \
    contains "$(xprop -id "$id" _NET_WM_NAME)" '"第二场 · 决赛 - Tarvik"'

type_key Escape
check "Esc switches to full screen" wait_for 30 has_state "$id" _NET_WM_STATE_FULLSCREEN
client texts >"$WORK/stopped.txt"
check "the title is above the digits in full screen" grep -qx '第二场 · 决赛' "$WORK/stopped.txt"
check "no end time while stopped" not grep -q '^结束时间' "$WORK/stopped.txt"

# What the screen shows, sampled from the start: "CLOCK BACKGROUND DIGITS", the background's
# colour at the left of the digits and which of the three digit colours the middle of the screen
# holds (white, amber, red, joined by commas; "-" for none), each sample stamped with the clock.
colours() {
    local shot=$WORK/shot.png at histogram digits pair
    while :; do
        at=$(date +%s.%N)
        import -silent -window root \
            -crop "640x200+$((SCREEN_WIDTH / 2 - 320))+$((SCREEN_HEIGHT / 2 - 100))" "$shot" ||
            continue
        histogram=$(convert "$shot" -format %c histogram:info:-)
        digits=
        for pair in white:FFFFFF amber:FFBF00 red:FF0000; do
            if grep -q "#${pair#*:} " <<<"$histogram"; then digits+=${digits:+,}${pair%%:*}; fi
        done
        echo "$at $(convert "$shot" +repage -crop 1x1+2+2 -depth 8 txt:- |
            grep -o '#[0-9A-F]\{6\}' | head -n1) ${digits:--}"
        sleep 0.1
    done
}
colours >"$WORK/colours.txt" &
track $!
client watch 21 >"$WORK/texts.txt" &
watcher=$!
track $watcher
wait_for 100 test -s "$WORK/texts.txt" || true # the watcher has the display
started=$(date +%s)
type_key Return # Enter starts in full screen
client texts >"$WORK/running.txt"
end=$(grep -m1 '^结束时间' "$WORK/running.txt" || true)
# Started at $started with 12 s to go: under a minute, the end time shows its seconds.
expected_end() { date -d "@$((started + 12 + $1))" +'结束时间 %H:%M:%S'; }
check "the end time is the clock time 12 s after Start ($end)" \
    sh -c "[ '$end' = '$(expected_end 0)' ] || [ '$end' = '$(expected_end 1)' ]"
wait "$watcher" || true

# When text $1 first showed, in the watcher's clock; "" when never.
shown_at() { awk -v t="$1" '$2 == t { print $1; exit }' "$WORK/texts.txt"; }
# The digits' colours in the samples taken while text $1 showed, away from its edges: one line
# for each that was seen.
colours_of() {
    local from to
    from=$(shown_at "$1")
    to=$(awk -v f="$from" '$1 > f { print $1; exit }' "$WORK/texts.txt")
    [ -n "$from" ] && [ -n "$to" ] || return 0
    awk -v f="$from" -v t="$to" '$1 > f + 0.15 && $1 < t - 0.15 { print $3 }' \
        "$WORK/colours.txt" | sort -u
}
for step in 00:00:09=white 00:00:08=amber 00:00:05=amber 00:00:04=red 00:00:01=red; do
    seen=$(colours_of "${step%=*}" | paste -sd' ')
    check "at ${step%=*} the digits are ${step#*=} (seen: $seen)" [ "$seen" = "${step#*=}" ]
done
for text in 时间到了 -00:00:01 -00:00:02; do
    check "\"$text\" is shown after the end" [ -n "$(shown_at "$text")" ]
done
one=$(shown_at -00:00:01) two=$(shown_at -00:00:02)
check "the time over counts a second a second" \
    awk -v a="$one" -v b="$two" 'BEGIN { exit !(b - a > 0.8 && b - a < 1.2) }'

# The flash: from the end, the background's samples turn red and back once a second.
ended=$(shown_at 时间到了)
flips=$(awk -v f="$ended" '$1 >= f && $1 < f + 4 { if (NR > 1 && $2 != last) n++; last = $2 } END { print n + 0 }' "$WORK/colours.txt")
reds=$(awk -v f="$ended" '$1 >= f && $1 < f + 4 && $2 == "#FF0000"' "$WORK/colours.txt" | wc -l)
check "the background flashes red after the end ($reds red samples, $flips changes in 4 s)" \
    sh -c "[ $reds -gt 0 ] && [ $flips -ge 5 ] && [ $flips -le 9 ]"
# shellcheck disable=SC2016 # awk's fields
check "before the end it never flashed" \
    not awk -v f="$ended" '$1 < f - 0.1 && $2 == "#FF0000" { found = 1 } END { exit !found }' "$WORK/colours.txt"

# The minute keys in the time over: a minute more, then one less.
# shellcheck disable=SC2053 # $1 is a pattern
shows() { [[ $(client time) == $1 ]]; }
type_key plus
check "+ adds a minute to the time over ($(client time))" wait_for 30 shows '-00:01:*'
type_key minus
check "- takes it away again" wait_for 30 shows '-00:00:*' 
check "it still counts, the Start button offering to pause" [ "$(client run)" = running ]

# Idle for longer than the saver's 6 s while the time over counts: the screen stays on.
held=1
for _ in $(seq 80); do
    if saver_on; then held=0; break; fi
    sleep 0.1
done
check "the screen is held while the time over counts" [ $held = 1 ]
type_key Return # Enter pauses in full screen
check "Pause holds the time over" [ "$(client run)" = stopped ]
check "and lets go of the screen: the X saver comes on" wait_for 120 saver_on

report stage_test
