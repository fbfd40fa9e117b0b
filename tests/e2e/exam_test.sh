#!/usr/bin/env bash
# The exam board of the real program, read from outside: its lines through the accessibility bus
# (examboard.py, watching them all the while), its cues in a recording of a private PulseAudio
# daemon's null sink, its record and progress from the files beside config.ini. An exam of 20 s
# with a 50 % row, a 10 s announcement and 5 s of reading, set to start at 09:00 on a Monday in
# Shanghai's time zone: Tarvik is given that morning's clock from outside (libfaketime, an offset
# that brings 09:00 ten seconds after the start; the boot clock and the timers untouched). The
# wait, the start at 09:00:00 to the second, reading then writing with the start cue, the
# announcement with the warning cue, the standard row ended while the other counts, both ends
# with the end cue, "考试结束，请立即停笔"; killed with SIGKILL in the writing time and started
# again: "已恢复", the same ends and the true time left; the board's clock against the system's
# all the while, and every row's time left its end less that clock. Alt+F4 asks
# "确定要退出考试吗？", and Enter (its default, No) leaves the exam running. The board in full
# screen, in the wait and with three notices on show, reaches no edge of the screen and cuts no
# line (the second picture is kept as $EXAM_BOARD_PICTURE when that is set). Then the record,
# line for line.
# Usage: exam_test.sh PATH_TO_TARVIK PATH_TO_LISTEN
source "$(dirname "$0")/a11ysession.sh"
source "$(dirname "$0")/pulse.sh"
listen=$2
command -v faketime >/dev/null || { echo "FAIL: faketime is not installed (scripts/test.sh installs it)"; exit 1; }

install_app "$1" "$WORK/app"
cat >"$WORK/app/config.ini" <<'EOF'
[main]
Tarvik=20
EnableSound=1
[exam]
Exam=1
Subject=数学
Room=第3考场
Reading=5
Extra=50
Announce=10
StartAt=09:00
EOF

export TZ=Asia/Shanghai
at() { date -d "2027-01-04 $1" +%s; } # UTC seconds of a time of that Monday
START=$(at 09:00:00)
# Tarvik's clock: this one moved on by a whole number of seconds, so that it reads 08:59:50 now.
OFFSET=$(($(at 08:59:50) - $(date +%s)))
fake_now() { awk -v now="$(date +%s.%N)" -v offset="$OFFSET" 'BEGIN { printf "%.3f\n", now + offset }'; }
# Waits until Tarvik's clock reads $1 (HH:MM:SS) or later.
until_clock() {
    local wait
    wait=$(awk -v now="$(fake_now)" -v then="$(at "$1")" 'BEGIN { w = then - now; print (w > 0 ? w : 0) }')
    sleep "$wait"
}
# Tarvik runs as the child of faketime's wrapper, which clears libfaketime's shared state when
# its child ends, however it ends: so Tarvik itself is ended, by its id, and the wrapper waited for.
# In the sanitizers' build, libfaketime is loaded before AddressSanitizer's runtime, which that
# runtime refuses unless told that the order is meant.
run_tarvik() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 start_tarvik faketime -f "+$OFFSET" "$WORK/app/Tarvik"
}
program() { pgrep -P "$tarvik"; }
end_tarvik() {
    local child
    child=$(program) || child=
    [ -z "$child" ] || kill "$@" "$child" 2>/dev/null || true
    wait "$tarvik" 2>/dev/null || true
}
at_exit end_tarvik
full_screen() {
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    type_key Escape
    wait_for 50 has_state "$id" _NET_WM_STATE_FULLSCREEN
}
examboard=$(dirname "$0")/examboard.py
board() { timeout 30 /usr/bin/python3 "$examboard" "$@"; }
# Line $1 of the board shows $2 now.
shows() { board texts | grep -qx "$1"$'\t'"$2"; }
# Line $1 of the board has shown text $2 (a pattern).
has_shown() { grep -q "	$1	$2" "$log"; }
log="$WORK/board.log"
# The board's lines as they changed: "SECONDS TEXT" of line $1, SECONDS Tarvik's clock's.
seen() { awk -F'\t' -v line="$1" '$2 == line && $3 != "" { print $1, $3 }' "$log"; }
# The first time line $1 showed text $2 (a pattern), as seconds after 09:00:00.
first_seen() {
    awk -F'\t' -v line="$1" -v text="$2" -v start="$START" \
        '$2 == line && $3 ~ text { printf "%.3f\n", $1 - start; exit }' "$log"
}
# The first time left that line $1 showed after the restart is its row's end, $2 seconds after
# 09:00:00, less the clock when it was seen: within that second.
true_left() {
    awk -F'\t' -v from="$((START + 12))" -v line="$1" -v end="$((START + $2))" '
        $1 > from && $2 == line { split($3, t, ":"); due = end - (t[1] * 3600 + t[2] * 60 + t[3])
                                  found = $3 ~ /^[0-9:]+$/ && $1 >= due && $1 < due + 1; exit }
        END { exit !found }' "$log"
}
# uncut WHEN [FILE]: the board in full screen now, as a picture (copied to FILE when given):
# nothing of it reaches the screen's edges, and no line is cut, each line's glyphs clear of its
# label's top and bottom.
uncut() {
    local picture="$WORK/board.png" background edges cut_lines="" line x y w h
    import -window root "$picture"
    [ -z "${2:-}" ] || cp "$picture" "$2"
    background=$(pixel "$picture" 0 0)
    # The pixels not of the background in the part X Y WIDTH HEIGHT of the picture.
    inked() {
        convert "$picture" -crop "$3x$4+$1+$2" +repage -fill black -opaque "$background" \
            -fill white +opaque black -format "%[fx:round(mean*w*h)]" info:
    }
    edges=$(convert "$picture" -fill black -opaque "$background" -fill white +opaque black \
        -fill black -draw "rectangle 16,16 $((SCREEN_WIDTH - 17)),$((SCREEN_HEIGHT - 17))" \
        -format "%[fx:round(mean*w*h)]" info:)
    check "$1: the board keeps 16 pixels clear at every edge of the screen ($edges pixels not the background)" \
        [ "${edges:-1}" = 0 ]
    while read -r line x y w h; do
        [ "$(inked "$x" "$y" "$w" 1)$(inked "$x" $((y + h - 1)) "$w" 1)" = 00 ] || cut_lines+=" $line"
    done < <(board boxes)
    check "$1: no line is cut at its top or bottom (cut:${cut_lines:- none})" [ -z "$cut_lines" ]
}
# Seconds $1 came 0 to 0.6 s after second $2: a change the program makes 10 ms into its second,
# seen through the bus.
on_second() { awk -v seen="$1" -v due="$2" 'BEGIN { exit !(seen != "" && seen >= due && seen < due + 0.6) }'; }

parec --latency-msec=20 -d tarvik_null.monitor --format=s16le --rate=44100 --channels=1 --raw \
    >"$WORK/cues.raw" 2>"$WORK/parec.log" &
track $!
wait_for 100 test -s "$WORK/cues.raw" || { echo "FAIL: the recorder records nothing"; exit 1; }
recorded=$(fake_now) # Tarvik's clock when the recording begins

run_tarvik
/usr/bin/python3 "$examboard" watch 60 "$OFFSET" >"$log" 2>"$WORK/watch.log" &
watcher=$!
track $watcher
check "the main window counts down to the set start: $(board texts | grep digits || true)" \
    wait_for 50 shows digits '00:00:0[0-9]'
check "Esc: full screen, with the board" full_screen
wait_for 30 has_shown state 距离开考 || true
echo "the board at $(date -d "@$(fake_now)" +%T): $(board texts | paste -sd'|')"
check "the heading, the date and the set start's wait" \
    eval "has_shown heading '数学  第3考场$' && has_shown date '2027年1月4日 星期一$' &&
          has_shown state '距离开考 00:00:0[0-9]$'"
uncut "in the wait"

# The start at 09:00:00, the reading time, then the writing time from 09:00:05.
until_clock 09:00:07
check "reading begins at 09:00:00 ($(first_seen state 阅读时间) s)" on_second "$(first_seen state '^阅读时间 00:00:05$')" 0
check "with the start time shown ($(seen start | head -n1))" [ "$(first_seen start '^开考 09:00$')" != "" ]
check "writing begins at 09:00:05 ($(first_seen state 考试进行中) s)" on_second "$(first_seen state '^考试进行中$')" 5
check "the progress is kept beside config.ini" grep -q "^Start=$START" "$WORK/app/exam-progress.ini"

# Killed in the writing time, and started again three seconds later.
until_clock 09:00:09
end_tarvik -9
until_clock 09:00:12
run_tarvik
# An exam resumed is the room's at once: full screen by itself, nobody at the laptop.
resumed_full() { wait_for 50 has_state "$id" _NET_WM_STATE_FULLSCREEN; }
check "started again, in full screen by itself" resumed_full
until_clock 09:00:16
resumed=$(first_seen notices 已恢复)
check "the board says 已恢复 ($resumed s)" [ -n "$resumed" ]
check "the rows' ends are as before: $(board texts | grep -E '^end' | paste -sd' ')" \
    eval "shows end0 '结束 09:00:25' && shows end1 '结束 09:00:35'"
check "and the true time left: $(awk -F'\t' -v from="$((START + 12))" \
    '$1 > from && $2 ~ /^left/ && n++ < 2 { printf " %s", $3 }' "$log") at ${resumed:-?} s" \
    eval "true_left left0 25 && true_left left1 35"
check "the announcement at 09:00:15 ($(first_seen notices '距离考试结束还有 10 秒') s)" \
    on_second "$(first_seen notices '^距离考试结束还有 10 秒')" 15

# Alt+F4 while the room writes: asked, and No (the default) keeps the exam.
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
xdotool key alt+F4 || true
check "Alt+F4 asks 确定要退出考试吗？" wait_for 50 board box 确定要退出考试吗？
box=$(message_box "$id") || box=
check "in a box of its own" [ -n "$box" ]
[ -z "$box" ] || xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
type_key Return
check "Enter answers No: the box closes" wait_for 50 not board box 确定要退出考试吗？
check "and the window stays, in full screen" has_state "$id" _NET_WM_STATE_FULLSCREEN
check "Tarvik runs on" program

# Full screen with both rows and three notices, on the standard row's end: as in the wait.
until_clock 09:00:27
uncut "with three notices, after the standard row's end" "${EXAM_BOARD_PICTURE:-}"

until_clock 09:00:37
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
check "the standard row ends at 09:00:25 ($(first_seen left0 已结束) s)" on_second "$(first_seen left0 '^已结束$')" 25
# shellcheck disable=SC2016 # awk's fields
check "while the 50% row counts on, 00:00:09 to 00:00:01" \
    [ "$(awk -F'\t' -v from="$((START + 25))" -v to="$((START + 35))" \
        '$2 == "left1" && $1 > from && $1 < to { printf "%s ", $3 }' "$log")" = \
        "$(printf '00:00:%02d ' 10 9 8 7 6 5 4 3 2 1)" ]
check "its announcement at 09:00:25 ($(first_seen notices '延时50%：距离考试结束还有 10 秒') s)" \
    on_second "$(first_seen notices '延时50%：距离考试结束还有 10 秒')" 25
check "the 50% row ends at 09:00:35 ($(first_seen left1 已结束) s)" on_second "$(first_seen left1 '^已结束$')" 35
check "考试结束，请立即停笔 at 09:00:35" on_second "$(first_seen state '^考试结束，请立即停笔$')" 35

# The clock, the wait and every row's time left, against the system's clock: each text seen
# within the second it names (a time left is its row's end less the clock, the wait the set
# start less it), before and after the restart.
lags=$(awk -F'\t' -v start="$START" '
    function seconds(text, t) { sub(/^[^0-9]*/, "", text); split(text, t, ":"); return t[1] * 3600 + t[2] * 60 + t[3] }
    { due = "" }
    $3 == "" { next }
    $2 == "clock" { due = start + seconds($3) - 9 * 3600 }
    $2 == "state" && $3 ~ /^距离开考/ { due = start - seconds($3) }
    $2 ~ /^left[01]$/ && $3 ~ /^[0-9:]+$/ && $1 >= start { due = start + ($2 == "left0" ? 25 : 35) - seconds($3) }
    due != "" { lag = $1 - due; if (n++ == 0 || lag < min) min = lag; if (n == 1 || lag > max) max = lag }
    END { printf "%d %.3f %.3f\n", n, min, max }' "$log")
read -r lines min max <<<"$lags"
echo "the clock, the wait and the times left: $lines texts, each seen $min to $max s into its second"
check "they keep to the system's clock, to the second" \
    awk -v n="$lines" -v min="$min" -v max="$max" 'BEGIN { exit !(n >= 80 && min >= 0 && max < 1) }'

# The cues: the start cue as writing begins, the warning cue at each announcement, the end cue
# at each end (the standard row's end and the 50 % row's announcement in one second).
"$listen" "$WORK/cues.raw" >"$WORK/cues.txt"
onsets=$(awk -v at="$recorded" -v start="$START" '{ printf "%s%.2f", (NR > 1 ? " " : ""), at + $1 - start }' "$WORK/cues.txt")
echo "sound began at (s after 09:00:00): $onsets"
check "sound at 09:00:05, 15, 25 and 35 and never else" \
    awk -v onsets="$onsets" 'BEGIN { n = split(onsets, t, " "); split("5 15 25 35", due, " ")
        if (n != 4) exit 1
        for (i = 1; i <= 4; i++) if (t[i] < due[i] - 0.3 || t[i] > due[i] + 0.3) exit 1 }'

end_tarvik
# The resumption is recorded at the first look of the new start, on its second: from 09:00:12,
# when it was started, to the second the board was first seen saying so.
recovered_at=$(awk -F, '$3 == "已恢复" { print $2 }' "$WORK/app/exam-record.csv")
check "the resumption recorded at $recovered_at" \
    awk -v at="$(at "${recovered_at:-00:00:00}")" -v from="$((START + 12))" -v seen="$START" -v r="${resumed:-0}" \
    'BEGIN { exit !(at >= from && at <= seen + r) }'
expected=$(printf '\xEF\xBB\xBF日期,时间,事件,考生组,科目,考场\r\n'
    for line in "09:00:00,开考," "09:00:05,开始作答," "$recovered_at,已恢复," \
        "09:00:15,距离考试结束还有 10 秒,标准" \
        "09:00:25,延时50%：距离考试结束还有 10 秒,延时50%" "09:00:25,结束,标准" "09:00:35,结束,延时50%" \
        "09:00:35,考试结束,"; do
        printf '2027-01-04,%s,数学,第3考场\r\n' "$line"
    done)
check "the record, line for line" [ "$(cat "$WORK/app/exam-record.csv")" = "$expected" ]
[ "$(cat "$WORK/app/exam-record.csv")" = "$expected" ] || cat -A "$WORK/app/exam-record.csv"
[ "$FAILED" = 0 ] || { echo "the board's changes:"; cat "$log"; }
report exam_test
