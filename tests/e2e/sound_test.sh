#!/usr/bin/env bash
# The real program's sound cues through a real sound server: a private PulseAudio daemon with a
# null sink, whose monitor is recorded while Tarvik counts down three seconds from its Start
# button. With sound on: "ready" at Start, "sec" on each of the three ticks, "end" a second after
# 00:00:00, silence between. With sound off: silence throughout. With the warning stages at 2 and
# 1 seconds left: their own cues on those ticks in place of "sec". The sound module is not mapped
# when the digits are first drawn, and is a moment later; without a module that loads, one line
# on standard error names where it was looked for and every cue rings the X server's bell.
# Usage: sound_test.sh PATH_TO_TARVIK PATH_TO_LISTEN PATH_TO_BELLS PATH_TO_XSTARTUP
source "$(dirname "$0")/xsession.sh"
tarvik_exe=$1
listen=$2
bells=$3
xstartup=$4

source "$(dirname "$0")/pulse.sh"

now() { date +%s.%N; }

# Runs a three-second count-down with config.ini's [main] EnableSound=$1 (and its [stage] lines
# $3, when given) and records it into $2.raw; prints the time from the start of the recording
# to the click on Start.
record_run() {
    local dir
    dir="$WORK/app-$(basename "$2")"
    install_app "$tarvik_exe" "$dir"
    printf '[main]\nTarvik=3\nEnableSound=%s\n[stage]\n%b' "$1" "${3:-}" >"$dir/config.ini"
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
check "the sound module loaded without a word" [ ! -s "$WORK/on.log" ]

# The stages' cues: warn on the tick that leaves 2 s, urgent on the one that leaves 1, each a
# stretch of its own longer than a tick's and shorter than the second between them.
offset=$(record_run 1 "$WORK/stages" 'WarnAt=2\nUrgentAt=1\n') || exit 1
"$listen" "$WORK/stages.raw" >"$WORK/stages.txt"
echo "the stages: Start clicked at ${offset}s; sound at:"
sed 's/^/  /' "$WORK/stages.txt"
verdict=$(awk '
    { from[NR] = $1; to[NR] = $2 }
    END {
        if (NR != 5) { print "expected 5 stretches (ready, warn, urgent, sec, end), heard " NR; exit }
        t0 = from[1]
        split("ready warn urgent sec end", name)
        for (i = 2; i <= 5; i++) {
            d = from[i] - t0 - (i - 1)
            if (d < -0.1 || d > 0.1) { print name[i] " off its tick by " d "s"; exit }
        }
        for (i = 2; i <= 3; i++)
            if (to[i] - from[i] < 0.45 || to[i] - from[i] > 0.9) {
                print name[i] " lasted " to[i] - from[i] "s, not a stage cue"; exit
            }
        if (to[4] - from[4] > 0.35) { print "sec lasted " to[4] - from[4] "s"; exit }
        print "ok"
    }' "$WORK/stages.txt")
check "ready, warn at 2 s left, urgent at 1 s, sec at 0, then the end ($verdict)" [ "$verdict" = ok ]

offset=$(record_run 0 "$WORK/off") || exit 1
"$listen" "$WORK/off.raw" >"$WORK/off.txt"
check "sound off records silence" [ ! -s "$WORK/off.txt" ]
check "the silent recording really ran" [ "$(stat -c %s "$WORK/off.raw")" -gt $((44100 * 2 * 6)) ]

# The start-up: the sound libraries that the program has mapped when its digits are first seen
# drawn, and two seconds later.
install_app "$tarvik_exe" "$WORK/app-start"
printf '[main]\nEnableSound=1\n' >"$WORK/app-start/config.ini"
"$xstartup" Tarvik "$WORK/app-start/Tarvik" >"$WORK/start.txt"
app=$(sed -n 2p "$WORK/start.txt")
track "$app"
echo "sound libraries mapped at the first paint: $(sed -n 3p "$WORK/start.txt")"
check "no sound library is mapped when the digits are first drawn" [ "$(sed -n 3p "$WORK/start.txt")" = none ]
check "the sound module and Qt Multimedia are mapped a moment later" \
    wait_for 50 sh -c "grep -q tarvik-sound.so /proc/$app/maps && grep -q libQt6Multimedia /proc/$app/maps"
kill "$app"

# Without a module that loads: the bell for each of the four cues of a two-second run, and one
# line on standard error that names the path.
"$bells" >"$WORK/bells.txt" &
track $!
wait_for 50 grep -q ready "$WORK/bells.txt"
for module in missing broken; do
    dir="$WORK/app-$module"
    mkdir "$dir"
    cp "$tarvik_exe" "$dir/Tarvik"
    [ $module = missing ] || echo "not a module" >"$dir/tarvik-sound.so"
    printf '[main]\nTarvik=2\nEnableSound=1\n' >"$dir/config.ini"
    before=$(grep -c bell "$WORK/bells.txt" || true)
    "$dir/Tarvik" 2>"$WORK/$module.err" &
    app=$!
    track $app
    id=$(find_window Tarvik)
    click_button "$id" $START
    wait_for 60 sh -c "[ \$(grep -c bell '$WORK/bells.txt') -ge $((before + 4)) ]"
    sleep 0.5
    kill $app
    wait $app 2>/dev/null || true
    echo "module $module: $(cat "$WORK/$module.err")"
    check "module $module: the bell for ready, two secs and the end" \
        [ "$(grep -c bell "$WORK/bells.txt")" -eq $((before + 4)) ]
    check "module $module: said once on standard error" [ "$(wc -l <"$WORK/$module.err")" -eq 1 ]
    check "module $module: the line names the path" grep -qF "$dir/tarvik-sound.so" "$WORK/$module.err"
done

report sound_test
