#!/usr/bin/env bash
# Measures Tarvik against a minimal Qt Widgets program (build/bench/baseline) under Xvfb and
# openbox, with a private PulseAudio daemon: start-up, memory and its growth with use, CPU, tick
# accuracy, the cue's lag behind its digits and the cost of a cue request. Prints a Markdown
# table (also written to build/bench-results.md); where the private memory goes is written to
# build/bench-memory.md, and what held the worst loaded ticks to build/bench-ticks.md.
#
# Usage: scripts/bench.sh [--smoke]
#   --smoke  a few seconds of everything, to see that the benchmark works (its figures mean
#            nothing); uses the build in BENCH_BUILD as it is, without installing or building
# Environment: BENCH_RUNS (start-ups, 11), BENCH_SECONDS (CPU windows, 30), BENCH_TICKS (600),
# BENCH_TOGGLES (Start/Pause presses, 300), BENCH_OKS (settings dialog OKs, 60); BENCH_ROOM=1
# measures with every option of config.ini's [stage] on (the default: all off, as designed).
# Everything is seen from outside the program: its window's repaints through the X server's
# DAMAGE extension (bench/xdamage), its sound in a recording of the sound server (bench/onsets),
# its memory and CPU in /proc.
source "$(dirname "$0")/setup.sh"
runs=${BENCH_RUNS:-11} seconds=${BENCH_SECONDS:-30} ticks=${BENCH_TICKS:-600}
toggles=${BENCH_TOGGLES:-300} oks=${BENCH_OKS:-60} cue_runs=3 cue_duration=20 switch_seconds=20
if [ "${1:-}" = --smoke ]; then
    runs=2 seconds=2 ticks=3 toggles=4 oks=2 cue_runs=1 cue_duration=2 switch_seconds=2
    BUILD=${BENCH_BUILD:-$BUILD}
else
    install_missing xvfb openbox xdotool x11-utils imagemagick pulseaudio pulseaudio-utils heaptrack \
        curl iproute2
    # shellcheck disable=SC2119 # nothing to install beyond what building needs
    tarvik_setup >/dev/null
fi
tarvik_exe="$BUILD/app/Tarvik"
baseline_exe="$BUILD/bench/baseline"

source "$ROOT/tests/e2e/xsession.sh"
source "$ROOT/tests/e2e/pulse.sh"

install_app "$tarvik_exe" "$WORK/app"
# write_config FILE DURATION: config.ini with sound on, and with BENCH_ROOM=1 every option of
# [stage] on: both stages reached 1 and 2 s after Start (their cues, whose output is closed
# before the CPU windows begin), the time over, the flash, a title (Latin: the start-up probe
# reads WM_NAME), the end time.
main_title=Tarvik
[ "${BENCH_ROOM:-0}" = 1 ] && main_title='Midterm exam - Tarvik'
write_config() {
    printf '[main]\nTarvik=%s\nEnableSound=1\n' "$2" >"$1"
    [ "${BENCH_ROOM:-0}" = 1 ] || return 0
    printf '[stage]\nWarnAt=%s\nUrgentAt=%s\nOvertime=1\nFlash=1\nTitle=Midterm exam\nShowEnd=1\n' \
        $(($2 - 1)) $(($2 - 2)) >>"$1"
}
write_config "$WORK/app/config.ini" 7200

# "median (min–max)" of numbers, one a line.
summary() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f (%.1f–%.1f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f ×", a / b; else printf "—" }'; }
# Sorts a[1..n] in place, for awk programs (mawk has no asort).
AWK_SORT='function sort(a, n,   i, j, x) { for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x } }'
# For awk programs reading bench/xdamage's lines, with the variable bar set to the bar's top: a
# rectangle is of the display (on_digits) or of the bar (on_bar), or neither, as a repaint of the
# whole window is; burst(kind) says whether it starts a new repaint of that kind (the parts of one
# come within 50 ms).
# shellcheck disable=SC2016 # awk's fields, not the shell's
AWK_DAMAGE='function on_digits() { return NF >= 5 && $3 + $5 <= bar }
function on_bar() { return NF >= 5 && $3 >= bar }
function burst(kind,   fresh) { fresh = $1 - seen[kind] > 50e6; seen[kind] = $1; return fresh }'
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# CPU time of all of a process's threads in nanoseconds, from the scheduler's own accounts
# (finer than the 10 ms clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
rss_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
# Private memory: the anonymous pages (heap, stacks, arenas), KiB.
private_kb() { awk '$1 == "Anonymous:" { print $2 }' "/proc/$1/smaps_rollup"; }
now_ns() { date +%s%N; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# --- 1. Start-up: exec to mapped, and to drawn --------------------------------------------------
startup() { # TITLE PROGRAM [ARGUMENTS...] -> lines "mapped drawn sound-libraries-at-drawn"
    local i out pid
    for ((i = 0; i < runs; i++)); do
        out=$("$BUILD/bench/xstartup" "$@")
        pid=$(sed -n 2p <<<"$out")
        track "$pid"
        echo "$(sed -n 1p <<<"$out") $(sed -n 3p <<<"$out" | tr ' ' ,)"
        stop "$pid"
    done
}
startup "$main_title" "$WORK/app/Tarvik" >"$WORK/start-tarvik"
startup Baseline "$baseline_exe" >"$WORK/start-baseline"
startup Baseline "$baseline_exe" --captions >"$WORK/start-captions"
t_map=$(cut -d' ' -f1 "$WORK/start-tarvik" | median) b_map=$(cut -d' ' -f1 "$WORK/start-baseline" | median)
t_draw=$(cut -d' ' -f2 "$WORK/start-tarvik" | median) b_draw=$(cut -d' ' -f2 "$WORK/start-baseline" | median)
c_map=$(cut -d' ' -f1 "$WORK/start-captions" | median) c_draw=$(cut -d' ' -f2 "$WORK/start-captions" | median)
# The start-ups whose first paint found no sound library mapped.
t_lean=$(awk '$3 == "none"' "$WORK/start-tarvik" | wc -l)

# --- 2 and 3. Memory and CPU -----------------------------------------------------------------
cpu_over() { # PID -> CPU milliseconds used during the next $seconds
    local before
    before=$(cpu_ns "$1")
    sleep "$seconds"
    awk -v a="$before" -v b="$(cpu_ns "$1")" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}
# Wake-ups: the context switches of all the process's threads, voluntary or not, over 20 s.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches:/ { s += $2 } END { print s + 0 }'; }
switches_over() { # PID -> context switches during the next $switch_seconds
    local before
    before=$(switches "$1")
    sleep "$switch_seconds"
    echo $(($(switches "$1") - before))
}
"$WORK/app/Tarvik" >"$WORK/tarvik-cpu.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window "$main_title")
t_cpu_idle=$(cpu_over $tarvik)
click_button "$id" $START
sleep 3
t_rss3=$(rss_kb $tarvik VmRSS) t_private3=$(private_kb $tarvik)
# From 6 s after Start: the start cue (2.2 s) has ended and its output has been closed 2 s later,
# so that the window holds the ticks alone, as the baseline's does.
sleep 3
t_cpu_count=$(cpu_over $tarvik)
t_switches=$(switches_over $tarvik) # two hours to go: far from the last ten seconds
t_rss30=$(rss_kb $tarvik VmRSS)
t_peak=$(rss_kb $tarvik VmHWM)
xdotool windowactivate --sync "$id" key Escape # full screen, still counting
sleep 1
t_cpu_full=$(cpu_over $tarvik)
t_peak_full=$(rss_kb $tarvik VmHWM)
stop $tarvik

start_baseline() { # [OPTION]: starts the baseline, its pid in $baseline, and lets it settle
    "$baseline_exe" "$@" >/dev/null 2>&1 &
    baseline=$!
    track $baseline
    find_window Baseline >/dev/null
    sleep 3
}
start_baseline
b_rss3=$(rss_kb $baseline VmRSS) b_private3=$(private_kb $baseline)
b_cpu=$(cpu_over $baseline)
b_switches=$(switches_over $baseline)
b_rss30=$(rss_kb $baseline VmRSS)
b_peak=$(rss_kb $baseline VmHWM)
stop $baseline
start_baseline --captions
c_rss3=$(rss_kb $baseline VmRSS) c_private3=$(private_kb $baseline)
stop $baseline
start_baseline --fullscreen
b_cpu_full=$(cpu_over $baseline)
b_peak_full=$(rss_kb $baseline VmHWM)
stop $baseline

# --- 3b. The remote: CPU while counting with the server on and 20 pages watching ------------
# The same config.ini with [remote] on at 127.0.0.1; started by a command, CPU measured as above
# from 6 s after Start while the pages take every change and answer every ping.
remote_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
remote_control=CCCCCCCCCCCCCCCCCCCCCC remote_view=VVVVVVVVVVVVVVVVVVVVVV
mkdir -p "$WORK/remote"
install_app "$tarvik_exe" "$WORK/remote"
write_config "$WORK/remote/config.ini" 7200
printf '[remote]\nRemote=1\nPort=%s\nBind=127.0.0.1\nControlToken=%s\nViewToken=%s\n' \
    "$remote_port" "$remote_control" "$remote_view" >>"$WORK/remote/config.ini"
"$WORK/remote/Tarvik" >"$WORK/tarvik-remote.log" 2>&1 &
tarvik=$!
track $tarvik
find_window "$main_title" >/dev/null
wait_for 50 sh -c "ss -ltnH | grep -q '127.0.0.1:$remote_port '"
python3 "$ROOT/bench/pages.py" "$remote_port" "$remote_view" 20 $((seconds + 8)) >"$WORK/pages" &
pages=$!
track $pages
sleep 1
curl -s -X POST -H "Authorization: Bearer $remote_control" "http://127.0.0.1:$remote_port/api/v1/start" >/dev/null
sleep 6
t_cpu_remote=$(cpu_over $tarvik)
wait $pages || true
r_states=$(cat "$WORK/pages")
stop $tarvik

# --- 4. Memory with use ----------------------------------------------------------------------
# Start/Pause pressed $toggles times, then the settings dialog opened and closed with OK $oks
# times (OK stops the count-down), after a few of each to warm up; private memory before, between
# and after. In a folder of its own: each OK saves the dialog's 30 seconds into its config.ini.
install_app "$tarvik_exe" "$WORK/use"
cp "$WORK/app/config.ini" "$WORK/use/"
"$WORK/use/Tarvik" >/dev/null 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window "$main_title")
settings_ok() {
    click_button "$id" $SETTINGS
    local dialog
    dialog=$(find_window 设置)
    xdotool windowactivate --sync "$dialog" key Return
    wait_for 50 gone "$dialog"
}
press_start() { # N: presses Start N times, far enough apart not to make double-clicks
    click_button "$id" $START
    [ "$1" -gt 1 ] && xdotool click --repeat $(($1 - 1)) --delay 450 1
    return 0
}
press_start 4
settings_ok
sleep 1
m_before=$(private_kb $tarvik)
press_start "$toggles"
sleep 1
m_toggled=$(private_kb $tarvik)
for ((i = 0; i < oks; i++)); do settings_ok; done
sleep 1
m_after=$(private_kb $tarvik)
stop $tarvik

# The display's repaints are the damage above this line of the window (its design height, which
# it keeps in the normal view), the bar's below it.
DIGITS_BOTTOM=$((185 - BAR_HEIGHT))

# --- 5. Tick accuracy, from the X server's side -------------------------------------------------
# Start, pause after three ticks, resume half a second later, then $ticks seconds, with xdamage
# watching the window. A repaint of the display (above the bar) is a tick; one of the bar after a
# click is the press taking effect. Prints the first tick after Start and after the resume (ms
# late against a second after the press), the worst and the mean deviation of the following ticks
# from the first after the resume + n seconds, and the last one's; then the worst and mean
# lateness of bench/wakeups, a C program sleeping to each second meanwhile: what the machine
# itself allows under the same load. The damage lines stay in $WORK/damage-NAME.
ticks_run() {
    local damage="$WORK/damage-$1" clicks="$WORK/clicks-$1"
    "$BUILD/bench/wakeups" "$ticks" >"$WORK/wakeups-$1" &
    local floor=$!
    "$WORK/app/Tarvik" >/dev/null 2>&1 &
    local app=$!
    track $app
    local id h=$DIGITS_BOTTOM
    id=$(find_window "$main_title")
    "$BUILD/bench/xdamage" "$id" $app "$XVFB_PID" "$WM_PID" >"$damage" &
    local watcher=$!
    track $watcher
    wait_for 50 grep -q ready "$damage"
    sleep 0.5 # the first paint's damage is in by then
    now_ns >"$clicks"
    click_button "$id" $START
    sleep 3.5 # three ticks
    now_ns >>"$clicks"
    xdotool click 1
    sleep 0.5
    now_ns >>"$clicks"
    xdotool click 1
    sleep "$ticks.5"
    stop $app
    stop $watcher
    wait $floor
    awk -v bar=$h -v floor="$(cat "$WORK/wakeups-$1")" '
        '"$AWK_DAMAGE"'
        FNR == NR { click[++clicks] = $1; next }
        NF < 5 || $1 < click[1] { next }
        on_bar() { if (burst("bar")) bars[++nb] = $1; next }
        on_digits() && burst("digits") { digit[++nd] = $1 }
        END {
            # The press that took effect: the last repaint of the bar after the click and
            # before the next tick.
            for (i = 1; i <= nb; i++) {
                if (bars[i] > click[1] && bars[i] < digit[1]) start = bars[i]
                if (bars[i] > click[3] && bars[i] < click[3] + 500e6) resume = bars[i]
            }
            first = (digit[1] - start) / 1e6 - 1000
            for (i = 1; i <= nd && digit[i] < resume; i++) {}
            after = (digit[i] - resume) / 1e6 - 1000
            one = digit[i]; n = 0
            for (j = i + 1; j <= nd; j++) {
                n++; d = (digit[j] - one) / 1e6 - 1000 * n
                off = d < 0 ? -d : d
                if (off > worst) worst = off
                sum += d; last = d
            }
            printf "%.2f %.2f %.2f %.3f %.2f %d %s\n", first, after, worst, n ? sum / n : 0, last, n, floor
        }' "$clicks" "$damage"
}
# What held the worst tick of run $1: the deviation of each tick after the resume against the
# first + n seconds, and over the second before the worst one each process's main thread's time
# on a processor and waiting for one, beside the same over a median second.
held_report() {
    awk -v bar=$DIGITS_BOTTOM -v run="$1" '
        '"$AWK_SORT"'
        '"$AWK_DAMAGE"'
        FNR == NR { click[++clicks] = $1; next }
        !on_digits() || $1 < click[3] { next }
        burst("digits") { n++; t[n] = $1; for (k = 6; k <= 11; k++) v[n, k] = $k }
        END {
            for (i = 2; i <= n; i++) {
                d = (t[i] - t[1]) / 1e6 - 1000 * (i - 1); off = d < 0 ? -d : d
                if (off > worst) { worst = off; at = i; sign = d }
            }
            if (!at) exit
            printf "| %s | tick %d: %+.1f ms |", run, at - 1, sign
            for (p = 0; p < 3; p++) {
                r = (v[at, 6 + 2 * p] - v[at - 1, 6 + 2 * p]) / 1e6
                w = (v[at, 7 + 2 * p] - v[at - 1, 7 + 2 * p]) / 1e6
                m = 0
                for (i = 2; i <= n; i++) { rr[++m] = (v[i, 6 + 2 * p] - v[i - 1, 6 + 2 * p]) / 1e6; ww[m] = (v[i, 7 + 2 * p] - v[i - 1, 7 + 2 * p]) / 1e6 }
                sort(rr, m); sort(ww, m)
                printf " %.1f / %.1f (%.1f / %.1f) |", r, w, rr[int((m + 1) / 2)], ww[int((m + 1) / 2)]
            }
            printf "\n"
        }' "$WORK/clicks-$1" "$WORK/damage-$1"
}
read -r i_first i_after i_worst i_mean i_last i_n i_floor_worst i_floor_mean < <(ticks_run idle)
# Both cores busy: two busy loops, stopped by their process ids; three runs.
for core in 1 2; do
    sh -c 'while :; do :; done' &
    track $!
    load[core]=$!
done
for run in 1 2 3; do
    read -r first after worst mean last _ floor_worst floor_mean < <(ticks_run loaded$run)
    l_first[run]=$first l_after[run]=$after l_worst[run]=$worst l_mean[run]=$mean l_last[run]=$last
    l_floor_worst[run]=$floor_worst l_floor_mean[run]=$floor_mean
done
stop "${load[1]}"
stop "${load[2]}"
{
    echo "The worst tick of each run, against the first tick after the resume + n seconds, and in"
    echo "the second before it each process's main thread: ms on a processor / ms waiting for one"
    echo "(in brackets the same over a median second of the run)."
    echo
    echo "| Run | Worst tick | Tarvik | Xvfb | openbox |"
    echo "|---|---|---|---|---|"
    for run in idle loaded1 loaded2 loaded3; do held_report $run; done
} >"$BUILD/bench-ticks.md"

# --- 6. Digit change to cue heard, Start to cue heard ---------------------------------------------
# Sound on, $cue_duration seconds, $cue_runs count-downs (Reset, Start), each begun when the output has been
# closed after the last: the start cue opens it, it is closed again two seconds after the start
# cue and opened a tick before the first "sec". The null sink's monitor recorded at 2 ms latency
# into bench/onsets, the window watched by bench/xdamage, both on the real-time clock. Each
# repaint of the digits is matched with the first onset within 250 ms after it (those of the
# silent seconds have none); each click on Start (its time taken just before xdotool clicks) with
# the first onset after it.
install_app "$tarvik_exe" "$WORK/cue"
write_config "$WORK/cue/config.ini" $cue_duration
mkfifo "$WORK/recording"
parec --latency-msec=2 -d tarvik_null.monitor --format=s16le --rate=44100 --channels=1 --raw >"$WORK/recording" &
track $!
"$BUILD/bench/onsets" <"$WORK/recording" >"$WORK/onsets" &
track $!
"$WORK/cue/Tarvik" >/dev/null 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window "$main_title")
"$BUILD/bench/xdamage" "$id" >"$WORK/damage-cue" &
track $!
wait_for 50 grep -q ready "$WORK/damage-cue"
read -r x y w h < <(settled_geometry "$id")
bar_y=$((y + h - BAR_HEIGHT / 2))
sleep 3 # the module loaded and its output closed
for ((i = 0; i < cue_runs; i++)); do
    click_button "$id" $RESET
    sleep 0.5
    now_ns >>"$WORK/start-clicks"
    xdotool mousemove $((x + w / 2)) $bar_y click 1
    sleep $((cue_duration + 7)) # to the end a second after 00:00:00, its 2.4 s cue, the output closed
done
stop $tarvik
read -r start_lag_median start_lag_worst start_lag_n < <(awk '
    '"$AWK_SORT"'
    FNR == NR { onset[++no] = $1; next }
    { for (j = 1; j <= no; j++) if (onset[j] >= $1) { lag[++n] = (onset[j] - $1) / 1e6; break } }
    END { sort(lag, n); if (n) printf "%.1f %.1f %d\n", lag[int((n + 1) / 2)], lag[n], n; else print "— — 0" }
    ' "$WORK/onsets" "$WORK/start-clicks")
read -r cue_lag_median cue_lag_worst cue_lag_n < <(awk -v bar=$DIGITS_BOTTOM '
    '"$AWK_SORT"'
    '"$AWK_DAMAGE"'
    FNR == NR { onset[++no] = $1; next }
    on_digits() && burst("digits") { digit[++nd] = $1 }
    END {
        for (i = 1; i <= nd; i++)
            for (j = 1; j <= no; j++)
                if (onset[j] >= digit[i] - 50e6 && onset[j] < digit[i] + 250e6) { lag[++n] = (onset[j] - digit[i]) / 1e6; break }
        sort(lag, n)
        if (n) printf "%.1f %.1f %d\n", lag[int((n + 1) / 2)], lag[n], n; else print "— — 0"
    }' "$WORK/onsets" "$WORK/damage-cue")

# --- 7. A cue request on the UI thread --------------------------------------------------------
read -r cue_median cue_max < <("$BUILD/bench/cuecost")

# --- 8. Where the private memory goes -------------------------------------------------------------
# /proc/PID/smaps after 3 s counting, the private pages of each mapping (anonymous ones by their
# kind), Tarvik beside the baseline; then heaptrack's peak heap and its largest peak consumers
# over a start, 3 s counting and Exit.
smaps_private() { # PID -> lines "KiB mapping"
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]"; sub(/.*\//, "", name) }
         $1 == "Private_Clean:" || $1 == "Private_Dirty:" { kb[name] += $2 }
         END { for (m in kb) if (kb[m]) print kb[m], m }' "/proc/$1/smaps"
}
"$WORK/app/Tarvik" >/dev/null 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window "$main_title")
click_button "$id" $START
sleep 3
smaps_private $tarvik >"$WORK/smaps-tarvik"
stop $tarvik
start_baseline
smaps_private $baseline >"$WORK/smaps-baseline"
stop $baseline
heaptrack -o "$WORK/heap" "$WORK/app/Tarvik" >"$WORK/heaptrack.log" 2>&1 &
heaper=$!
track $heaper
id=$(find_window "$main_title")
click_button "$id" $START
sleep 3
click_button "$id" $EXIT
wait $heaper || true
heaptrack_print -f "$WORK"/heap.*zst --print-peaks 1 --print-allocators 0 --print-temporary 0 \
    --print-leaks 0 --peak-limit 12 >"$WORK/heap.txt" 2>&1 || true
{
    echo "Private pages by mapping after 3 s counting, KiB (the twelve largest in Tarvik; anonymous"
    echo "mappings as one row, as are all others):"
    echo
    echo "| Mapping | Tarvik | Baseline |"
    echo "|---|---|---|"
    awk 'FNR == NR { b[$2] = $1; next } { t[$2] = $1 }
         END {
             for (m in t) print t[m], (m in b ? b[m] : 0), m
             for (m in b) if (!(m in t)) print 0, b[m], m
         }' "$WORK/smaps-baseline" "$WORK/smaps-tarvik" | sort -rn |
        awk '{ if (NR <= 12) printf "| %s | %d | %d |\n", $3, $1, $2; else { rt += $1; rb += $2 } ; tt += $1; tb += $2 }
             END { printf "| all others | %d | %d |\n| **total** | **%d** | **%d** |\n", rt, rb, tt, tb }'
    echo
    echo "heaptrack, over a start, 3 s counting and Exit:"
    echo
    echo '```'
    grep -E "^(peak heap memory consumption|peak RSS|total memory leaked|calls to allocation functions)" "$WORK/heap.txt"
    awk '/^PEAK MEMORY CONSUMERS/ { on = 1; next } on && /^[0-9.]+[KMG]?B? peak memory consumed over/ { print; getline; print "   " $0 }' "$WORK/heap.txt" | head -24
    echo '```'
} >"$BUILD/bench-memory.md"

machine="$(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(free -g | awk '/Mem:/ { print $2 }') GiB"
# met or missed: `within VALUE LIMIT` (the value's size at most the limit); a ratio's value is
# its number.
within() { awk -v v="${1% ×}" -v l="$2" 'BEGIN { x = v < 0 ? -v : v; print (v == "—" ? "—" : x <= l ? "met" : "missed") }'; }
worst_of() { printf '%s\n' "$@" | awk '{ x = $1 < 0 ? -$1 : $1; if (x > m) m = x } END { print m }'; }
{
    echo "Measured $(date -u +%Y-%m-%d) on $machine; Xvfb with openbox, a private PulseAudio daemon;"
    echo "$runs start-ups each, CPU over ${seconds}-second windows, $ticks ticks idle and three times $ticks with"
    echo "both cores busy (the three loaded runs in order)."
    echo
    echo "| What | Tarvik | Baseline | Ratio | Target | |"
    echo "|---|---|---|---|---|---|"
    r=$(ratio "$t_map" "$b_map")
    echo "| start-up to mapped, ms | $(cut -d' ' -f1 "$WORK/start-tarvik" | summary) | $(cut -d' ' -f1 "$WORK/start-baseline" | summary) | $r | ≤ 1.15 × | $(within "$r" 1.15) |"
    r=$(ratio "$t_draw" "$b_draw")
    echo "| start-up to drawn, ms | $(cut -d' ' -f2 "$WORK/start-tarvik" | summary) | $(cut -d' ' -f2 "$WORK/start-baseline" | summary) | $r | ≤ 1.05 × | $(within "$r" 1.05) |"
    r=$(ratio "$t_map" "$c_map")
    echo "| start-up to mapped, against the baseline with a line of Chinese captions (\`--captions\`), ms | | $(cut -d' ' -f1 "$WORK/start-captions" | summary) | $r | ≤ 1.05 × | $(within "$r" 1.05) |"
    echo "| *for comparison:* start-up to drawn, against the baseline with captions, ms | | $(cut -d' ' -f2 "$WORK/start-captions" | summary) | $(ratio "$t_draw" "$c_draw") | | |"
    echo "| start-ups whose first paint found no sound library mapped (\`/proc/PID/maps\`) | $t_lean of $runs | | | all | $([ "$t_lean" = "$runs" ] && echo met || echo missed) |"
    r=$(ratio "$t_rss3" "$b_rss3")
    echo "| resident memory after 3 s counting, KiB | $t_rss3 | $b_rss3 | $r | ≤ 1.25 × | $(within "$r" 1.25) |"
    r=$(ratio "$t_rss30" "$b_rss30")
    echo "| resident memory after ${seconds} s more, KiB | $t_rss30 | $b_rss30 | $r | ≤ 1.25 × | $(within "$r" 1.25) |"
    r=$(ratio "$t_peak" "$b_peak")
    echo "| peak resident memory in the window, KiB | $t_peak | $b_peak | $r | ≤ 1.25 × | $(within "$r" 1.25) |"
    echo "| peak resident memory after full screen, KiB | $t_peak_full | $b_peak_full (full screen) | $(ratio "$t_peak_full" "$b_peak_full") | | |"
    r=$(ratio "$t_private3" "$b_private3")
    echo "| private (anonymous) memory after 3 s counting, KiB | $t_private3 | $b_private3 | $r | ≤ 1.4 × | $(within "$r" 1.4) |"
    echo "| *for comparison:* resident / private memory of the baseline with captions, KiB | | $c_rss3 / $c_private3 | $(ratio "$t_rss3" "$c_rss3") / $(ratio "$t_private3" "$c_private3") | | |"
    growth=$((m_after - m_before))
    echo "| private memory after $toggles Start/Pause and then $oks settings OKs, KiB more than before | +$((m_toggled - m_before)) after the presses, +$growth after the OKs | | | ≤ +100 | $(within $growth 100) |"
    echo "| CPU over ${seconds} s idle (not started), ms | $t_cpu_idle | — | — | | |"
    r=$(ratio "$t_cpu_count" "$b_cpu")
    echo "| CPU over ${seconds} s counting, from 6 s after Start, ms | $t_cpu_count | $b_cpu | $r | ≤ 1.05 × | $(within "$r" 1.05) |"
    r=$(ratio "$t_cpu_remote" "$t_cpu_count")
    echo "| CPU over ${seconds} s counting with the remote on and 20 pages watching ($r_states states sent), against it off, ms | $t_cpu_remote | $t_cpu_count (Tarvik, off) | $r | ≤ 1.2 × | $(within "$r" 1.2) |"
    r=$(ratio "$t_switches" "$b_switches")
    echo "| wake-ups over ${switch_seconds} s counting with sound on, outside the last ten seconds: context switches of all threads | $t_switches | $b_switches | $r | ≤ 1.1 × | $(within "$r" 1.1) |"
    r=$(ratio "$t_cpu_full" "$b_cpu_full")
    echo "| CPU over ${seconds} s counting in full screen, ms | $t_cpu_full | $b_cpu_full (full screen) | $r | ≤ 1.5 × | $(within "$r" 1.5) |"
    for what in first after worst last; do
        case $what in
        first) label="first tick after Start, ms late" i=$i_first values=("${l_first[@]}") ;;
        after) label="first tick after a resume, ms late" i=$i_after values=("${l_after[@]}") ;;
        worst) label="worst tick over $i_n ticks, against the first + n s, ms off" i=$i_worst values=("${l_worst[@]}") ;;
        last) label="last tick, ms off" i=$i_last values=("${l_last[@]}") ;;
        esac
        l=$(worst_of "${values[@]}")
        verdict=$([ "$(within "$i" 5)" = met ] && [ "$(within "$l" 10)" = met ] && echo met || echo missed)
        echo "| $label (idle / loaded) | $i / ${values[*]} | | | within 5 / 10 ms | $verdict |"
    done
    echo "| mean tick error, ms (idle / loaded) | $i_mean / ${l_mean[*]} | | | no build-up | |"
    echo "| *the machine itself:* a C program sleeping to each second meanwhile, ms late (worst / mean; idle, loaded) | $i_floor_worst / $i_floor_mean; $(for r in 1 2 3; do printf '%s / %s ' "${l_floor_worst[r]}" "${l_floor_mean[r]}"; done) | | | | |"
    verdict=$([ "$(within "$cue_lag_median" 30)" = met ] && [ "$(within "$cue_lag_worst" 60)" = met ] && echo met || echo missed)
    echo "| digit change → cue heard, ms (median / worst of $cue_lag_n) | $cue_lag_median / $cue_lag_worst | | | ≤ 30 / ≤ 60 | $verdict |"
    echo "| Start click → start cue heard, the output closed before, ms (median / worst of $start_lag_n) | $start_lag_median / $start_lag_worst | | | ≤ 60 worst | $(within "$start_lag_worst" 60) |"
    verdict=$(within "$cue_max" 1000)
    echo "| cue request on the UI thread, µs (median / worst of 200) | $cue_median / $cue_max | | | under 1000 | $verdict |"
} | tee "$BUILD/bench-results.md"
