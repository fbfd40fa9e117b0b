#!/usr/bin/env bash
# The real program while its sound server goes away and comes back, as PulseAudio does when it
# crashes or is restarted: a private daemon with a null sink is killed by its process id 0.05,
# 0.3 and 1.2 seconds into the start cue, and once during the last seconds' ticks. Each time
# Tarvik goes on running and counting; a new daemon is started, and the next cue is recorded
# from its null sink's monitor. Whatever the sound stack says about it is said once.
# Usage: soundserver_test.sh PATH_TO_TARVIK PATH_TO_LISTEN
source "$(dirname "$0")/xsession.sh"
tarvik_exe=$1
listen=$2
source "$(dirname "$0")/pulse.sh"

# Records the null sink's monitor into $1.raw until the daemon goes; leaves the id in $recorder.
record() {
    parec --latency-msec=20 -d tarvik_null.monitor --format=s16le --rate=44100 --channels=1 --raw \
        >"$1.raw" 2>/dev/null &
    recorder=$!
    track $recorder
    wait_for 100 test -s "$1.raw"
}
# Kills the daemon, and with it the recording; succeeds when the recording heard a cue.
kill_server() {
    kill "-${2:-TERM}" "$PULSE_PID"
    wait "$PULSE_PID" 2>/dev/null || true
    wait "$recorder" 2>/dev/null || true
    [ -n "$1" ] || return 0
    "$listen" "$1.raw" >"$1.txt"
    [ -s "$1.txt" ]
}
# The digits change: two screenshots of the window 1.2 s apart differ.
counting() {
    kill -0 "$tarvik" || return 1
    timeout 10 import -window "$id" "$WORK/a.png" && sleep 1.2 &&
        timeout 10 import -window "$id" "$WORK/b.png" &&
        [ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)" != 0 ]
}
# Qt's sound backend connects again a few seconds after its server failed.
reconnect_delay=3.5

install_app "$tarvik_exe" "$WORK/app"
printf '[main]\nTarvik=600\nEnableSound=1\n' >"$WORK/app/config.ini"
"$WORK/app/Tarvik" 2>"$WORK/tarvik.err" &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; exit 1; }
sleep 1 # the sound module loads a moment after the first paint

record "$WORK/first"
click_button "$id" $START
sleep 0.05
kill_server "" KILL
check "killed 0.05 s into the start cue: Tarvik goes on running" kill -0 $tarvik
check "and counting" counting
for at in 0.3 1.2; do
    start_pulse
    sleep $reconnect_delay
    record "$WORK/at$at"
    click_button "$id" $START # pause
    click_button "$id" $START # and the start cue again
    sleep "$at"
    check "the start cue is heard from the new server" kill_server "$WORK/at$at"
    check "killed $at s into the start cue: Tarvik goes on running" kill -0 $tarvik
    check "and counting" counting
done
kill $tarvik
wait $tarvik 2>/dev/null || true

# The last seconds: the server goes at the tick that shows 7 and comes back.
start_pulse
printf '[main]\nTarvik=14\nEnableSound=1\n' >"$WORK/app/config.ini"
"$WORK/app/Tarvik" 2>"$WORK/tarvik2.err" &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; exit 1; }
sleep 1
record "$WORK/ticks"
click_button "$id" $START
sleep 7.3
check "the ticks are heard" kill_server "$WORK/ticks"
check "killed during the last seconds: Tarvik goes on running" kill -0 $tarvik
check "and counting" counting
start_pulse
record "$WORK/back"
sleep 7 # the rest of the ticks and the end cue
kill $tarvik
check "the last ticks and the end cue are heard from the new server" kill_server "$WORK/back"
echo "heard from the new server at:"
sed 's/^/  /' "$WORK/back.txt"

for run in tarvik tarvik2; do
    echo "standard error of $run:"
    sed 's/^/  /' "$WORK/$run.err"
    check "$run said nothing more than once" [ "$(sort "$WORK/$run.err" | uniq -d | wc -l)" = 0 ]
done

report soundserver_test
