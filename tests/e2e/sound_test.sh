#!/usr/bin/env bash
# The real program's sound cues through a real sound server: a private PulseAudio daemon with a
# null sink, whose monitor is recorded while Tarvik counts down three seconds from its Start
# button. With sound on: "ready" at Start, "sec" on each of the three ticks, "end" a second after
# 00:00:00, silence between. With sound off: silence throughout.
# Usage: sound_test.sh PATH_TO_TARVIK PATH_TO_LISTEN
source "$(dirname "$0")/xsession.sh"
tarvik_exe=$1
listen=$2

source "$(dirname "$0")/pulse.sh"

now() { date +%s.%N; }

# Runs a three-second count-down with EnableSound=$1 and records it into $2.raw; prints the
# time from the start of the recording to the click on Start.
record_run() {
    local dir="$WORK/app-$1"
    mkdir "$dir"
    cp "$tarvik_exe" "$dir/Tarvik"
    printf '[main]\nTarvik=3\nEnableSound=%s\n' "$1" >"$dir/config.ini"
    parec --latency-msec=20 -d tarvik_null.monitor --format=s16le --rate=44100 --channels=1 --raw \
        >"$2.raw" 2>"$2.parec.log" &
    local recorder=$!
    track $recorder
    # The recorder takes a moment before samples flow; the recording's time starts with them.
    wait_for 100 test -s "$2.raw" || { echo "FAIL: the recorder records nothing" >&2; return 1; }
    local started
    started=$(now)
    "$dir/Tarvik" >"$2.log" 2>&1 &
    local app=$!
    track $app
    local id
    id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window" >&2; return 1; }
    click_button "$id" $START
    local clicked
    clicked=$(now)
    sleep 7 # three ticks, the end a second later, and the 2.4 s end cue
    kill "$app"
    wait "$app" 2>/dev/null || true
    sleep 0.3 # what the recorder still holds
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    awk -v a="$started" -v b="$clicked" 'BEGIN { printf "%.2f\n", b - a }'
}

offset=$(record_run 1 "$WORK/on") || exit 1
"$listen" "$WORK/on.raw" >"$WORK/on.txt"
echo "sound on: Start clicked at ${offset}s; sound at:"
sed 's/^/  /' "$WORK/on.txt"

# Compares the stretches of sound against the cues' schedule, relative to the first onset.
verdict=$(awk -v click="$offset" '
    { from[NR] = $1; to[NR] = $2 }
    END {
        if (NR != 5) { print "expected 5 stretches of sound (ready, sec x3, end), heard " NR; exit }
        t0 = from[1]
        if (t0 - click < -0.15 || t0 - click > 0.6) { print "ready came " t0 - click "s after the click"; exit }
        if (to[1] - t0 < 0.4 || to[1] > t0 + 0.95) { print "ready lasted " to[1] - t0 "s, or ran into the first tick"; exit }
        for (i = 2; i <= 4; i++) {
            d = from[i] - t0 - (i - 1)
            if (d < -0.1 || d > 0.1) { print "sec " i - 1 " off its tick by " d "s"; exit }
            if (to[i] - from[i] > 0.35) { print "sec " i - 1 " lasted " to[i] - from[i] "s"; exit }
        }
        d = from[5] - t0 - 4
        if (d < -0.1 || d > 0.1) { print "end off by " d "s (due one second after 00:00:00)"; exit }
        if (to[5] - from[5] < 1.5) { print "end lasted only " to[5] - from[5] "s"; exit }
        print "ok"
    }' "$WORK/on.txt")
check "ready, a sec on each tick and the end, in time, with silence between ($verdict)" [ "$verdict" = ok ]
check "the recorder captured the whole run" [ "$(stat -c %s "$WORK/on.raw")" -gt $((44100 * 2 * 6)) ]

offset=$(record_run 0 "$WORK/off") || exit 1
"$listen" "$WORK/off.raw" >"$WORK/off.txt"
check "sound off records silence" [ ! -s "$WORK/off.txt" ]
check "the silent recording really ran" [ "$(stat -c %s "$WORK/off.raw")" -gt $((44100 * 2 * 6)) ]

report sound_test
