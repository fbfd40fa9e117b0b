#!/usr/bin/env bash
# Measures Tarvik against a minimal Qt Widgets program (build/bench/baseline) under Xvfb and
# openbox, with a private PulseAudio daemon: start-up, memory, CPU, tick accuracy and the cost of
# a cue request. Prints a Markdown table (also written to build/bench-results.md).
#
# Usage: scripts/bench.sh [--smoke]
#   --smoke  a few seconds of everything, to see that the benchmark works (its figures mean
#            nothing); uses the build in BENCH_BUILD as it is, without installing or building
# Environment: BENCH_RUNS (start-ups, 11), BENCH_SECONDS (CPU windows, 30), BENCH_TICKS (600).
# Tick times come from Tarvik's trace option (TARVIK_TRACE=file: each start, pause and tick with
# the monotonic clock), which only appends a line to a file; nothing else changes.
source "$(dirname "$0")/setup.sh"
runs=${BENCH_RUNS:-11} seconds=${BENCH_SECONDS:-30} ticks=${BENCH_TICKS:-600}
if [ "${1:-}" = --smoke ]; then
    runs=2 seconds=2 ticks=3
    BUILD=${BENCH_BUILD:-$BUILD}
else
    install_missing xvfb openbox xdotool x11-utils imagemagick pulseaudio pulseaudio-utils libx11-dev
    # shellcheck disable=SC2119 # nothing to install beyond what building needs
    tarvik_setup >/dev/null
fi
tarvik_exe="$BUILD/app/Tarvik"
baseline_exe="$BUILD/bench/baseline"

source "$ROOT/tests/e2e/xsession.sh"
source "$ROOT/tests/e2e/pulse.sh"

mkdir "$WORK/app"
cp "$tarvik_exe" "$WORK/app/Tarvik"
printf '[main]\nTarvik=7200\nEnableSound=1\n' >"$WORK/app/config.ini"

# "median (min–max)" of numbers, one a line.
summary() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f (%.1f–%.1f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f ×", a / b; else printf "—" }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# CPU time of all of a process's threads in nanoseconds, from the scheduler's own accounts
# (finer than the 10 ms clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
rss_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# --- 1. Start-up: exec to mapped, and to drawn --------------------------------------------------
startup() { # TITLE PROGRAM [ARGUMENTS...] -> lines "mapped drawn"
    local i out pid
    for ((i = 0; i < runs; i++)); do
        out=$("$BUILD/bench/xstartup" "$@")
        pid=$(sed -n 2p <<<"$out")
        track "$pid"
        sed -n 1p <<<"$out"
        stop "$pid"
    done
}
startup Tarvik "$WORK/app/Tarvik" >"$WORK/start-tarvik"
startup Baseline "$baseline_exe" >"$WORK/start-baseline"
startup Baseline "$baseline_exe" --captions >"$WORK/start-captions"
t_map=$(cut -d' ' -f1 "$WORK/start-tarvik" | median) b_map=$(cut -d' ' -f1 "$WORK/start-baseline" | median)
t_draw=$(cut -d' ' -f2 "$WORK/start-tarvik" | median) b_draw=$(cut -d' ' -f2 "$WORK/start-baseline" | median)

# --- 2 and 3. Memory and CPU -----------------------------------------------------------------
cpu_over() { # PID -> CPU milliseconds used during the next $seconds
    local before
    before=$(cpu_ns "$1")
    sleep "$seconds"
    awk -v a="$before" -v b="$(cpu_ns "$1")" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}
"$WORK/app/Tarvik" >"$WORK/tarvik-cpu.log" 2>&1 &
tarvik=$!
track $tarvik
id=$(find_window Tarvik)
t_cpu_idle=$(cpu_over $tarvik)
click_button "$id" $START
sleep 3
t_rss3=$(rss_kb $tarvik VmRSS)
t_cpu_count=$(cpu_over $tarvik)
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
b_rss3=$(rss_kb $baseline VmRSS)
b_cpu=$(cpu_over $baseline)
b_rss30=$(rss_kb $baseline VmRSS)
b_peak=$(rss_kb $baseline VmHWM)
stop $baseline
start_baseline --captions
c_rss3=$(rss_kb $baseline VmRSS)
stop $baseline
start_baseline --fullscreen
b_cpu_full=$(cpu_over $baseline)
b_peak_full=$(rss_kb $baseline VmHWM)
stop $baseline

# --- 4. Tick accuracy ----------------------------------------------------------------------
# Start, pause after three ticks, resume half a second later, then $ticks ticks. Prints the
# first tick after Start and after the resume (ms late against one second), and the worst and
# the mean deviation of the following ticks from resume + n seconds, and the last one's; then
# the worst and mean lateness of bench/wakeups, a C program sleeping to each second meanwhile:
# what the machine itself allows under the same load.
ticks_run() {
    local trace="$WORK/trace-$1"
    : >"$trace"
    "$BUILD/bench/wakeups" "$ticks" >"$WORK/wakeups-$1" &
    local floor=$!
    TARVIK_TRACE="$trace" "$WORK/app/Tarvik" >/dev/null 2>&1 &
    local app=$!
    track $app
    local id
    id=$(find_window Tarvik)
    click_button "$id" $START
    wait_for 60 sh -c "[ \$(grep -c tick '$trace') -ge 3 ]"
    xdotool click 1
    sleep 0.5
    xdotool click 1
    wait_for $(((ticks + 8) * 10)) sh -c "[ \$(grep -c tick '$trace') -ge $((ticks + 3)) ]"
    stop $app
    wait $floor
    awk -v floor="$(cat "$WORK/wakeups-$1")" '
        $2 == "start" && !started { start = $1; started = 1; next }
        $2 == "tick" && !resumed && !first { first = ($1 - start) / 1e6 - 1000 }
        $2 == "start" && started { resume = $1; resumed = 1; n = 0; next }
        $2 == "tick" && resumed {
            n++; d = ($1 - resume) / 1e6 - 1000 * n
            if (n == 1) after = d
            off = d < 0 ? -d : d
            if (off > worst) worst = off
            sum += d; last = d
        }
        END { printf "%.2f %.2f %.2f %.3f %.2f %d %s\n", first, after, worst, sum / n, last, n, floor }' "$trace"
}
read -r i_first i_after i_worst i_mean i_last i_n i_floor_worst i_floor_mean < <(ticks_run idle)
# Both cores busy: two busy loops, stopped by their process ids.
for core in 1 2; do
    sh -c 'while :; do :; done' &
    track $!
    load[core]=$!
done
read -r l_first l_after l_worst l_mean l_last _ l_floor_worst l_floor_mean < <(ticks_run loaded)
stop "${load[1]}"
stop "${load[2]}"

# --- 5. A cue request on the UI thread --------------------------------------------------------
read -r cue_median cue_max < <("$BUILD/bench/cuecost")

machine="$(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(free -g | awk '/Mem:/ { print $2 }') GiB"
{
    echo "Measured $(date -u +%Y-%m-%d) on $machine; Xvfb with openbox, a private PulseAudio daemon;"
    echo "$runs start-ups each, CPU over ${seconds}-second windows, $ticks ticks."
    echo
    echo "| What | Tarvik | Baseline | Ratio | Target |"
    echo "|---|---|---|---|---|"
    echo "| start-up to mapped, ms | $(cut -d' ' -f1 "$WORK/start-tarvik" | summary) | $(cut -d' ' -f1 "$WORK/start-baseline" | summary) | $(ratio "$t_map" "$b_map") | ≤ 1.25 × |"
    echo "| start-up to drawn, ms | $(cut -d' ' -f2 "$WORK/start-tarvik" | summary) | $(cut -d' ' -f2 "$WORK/start-baseline" | summary) | $(ratio "$t_draw" "$b_draw") | ≤ 1.25 × |"
    echo "| resident memory after 3 s counting, KiB | $t_rss3 | $b_rss3 | $(ratio "$t_rss3" "$b_rss3") | ≤ 1.3 × |"
    echo "| resident memory after ${seconds} s more, KiB | $t_rss30 | $b_rss30 | $(ratio "$t_rss30" "$b_rss30") | ≤ 1.3 × |"
    echo "| peak resident memory in the window, KiB | $t_peak | $b_peak | $(ratio "$t_peak" "$b_peak") | ≤ 1.3 × |"
    echo "| peak resident memory after full screen, KiB | $t_peak_full | $b_peak_full (full screen) | $(ratio "$t_peak_full" "$b_peak_full") | |"
    echo "| *for comparison:* start-up to mapped / drawn, ms, of the baseline with a line of Chinese captions (\`--captions\`) | | $(cut -d' ' -f1 "$WORK/start-captions" | summary) / $(cut -d' ' -f2 "$WORK/start-captions" | summary) | $(ratio "$t_map" "$(cut -d' ' -f1 "$WORK/start-captions" | median)") / $(ratio "$t_draw" "$(cut -d' ' -f2 "$WORK/start-captions" | median)") | |"
    echo "| *for comparison:* resident memory of the baseline with captions, KiB | | $c_rss3 | $(ratio "$t_rss3" "$c_rss3") | |"
    echo "| CPU over ${seconds} s idle (not started), ms | $t_cpu_idle | — | — | |"
    echo "| CPU over ${seconds} s counting, ms | $t_cpu_count | $b_cpu | $(ratio "$t_cpu_count" "$b_cpu") | ≤ 1.5 × |"
    echo "| CPU over ${seconds} s counting in full screen, ms | $t_cpu_full | $b_cpu_full (full screen) | $(ratio "$t_cpu_full" "$b_cpu_full") | ≤ 1.5 × |"
    echo "| first tick after Start, ms late (idle / loaded) | $i_first / $l_first | | | within 5 ms |"
    echo "| first tick after a resume, ms late (idle / loaded) | $i_after / $l_after | | | within 5 ms |"
    echo "| worst tick over $i_n ticks, ms off (idle / loaded) | $i_worst / $l_worst | | | within 5 ms |"
    echo "| mean tick error, ms (idle / loaded) | $i_mean / $l_mean | | | no build-up |"
    echo "| last tick, ms off (idle / loaded) | $i_last / $l_last | | | no build-up |"
    echo "| *the machine itself:* a C program sleeping to each second meanwhile, ms late (worst / mean; idle, loaded) | $i_floor_worst / $i_floor_mean; $l_floor_worst / $l_floor_mean | | | |"
    echo "| cue request on the UI thread, µs (median / worst of 200) | $cue_median / $cue_max | | | under 1000 |"
} | tee "$BUILD/bench-results.md"
