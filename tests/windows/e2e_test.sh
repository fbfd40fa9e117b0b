#!/usr/bin/env bash
# shellcheck disable=SC2317 # the behaviours' helpers are called through check and wait_for
# Tarvik.exe as a Windows user has it: the deployed folder copied to a fresh folder and run there
# under Wine, on Xvfb with openbox, with a private PulseAudio daemon that Wine plays through; as
# the user nobody when this runs as root (tests/windows/wine.sh). The window, the colours and the
# duration of a config.ini written as a Windows editor writes it (CRLF), the duration of the
# first argument, counting, full screen, the six keys that OK saves, the error box of a failed
# save, the user's folder when the program's folder takes no file, and the cues in a recording
# of the null sink, with their lag behind the digits (bench/xdamage and bench/onsets of the
# host's build, in HOST_TOOLS). The borders and boxes of both windows as Windows keeps them
# (WINSTYLE lists them). No code is loaded from outside the program's folder: DLLs planted beside
# it (PLANTED_PLATFORM, a Qt platform plugin, and PLANTED_SOUND, a sound module, each leaving a
# file when loaded) stay unloaded. Wine reports no error about any of it (winecheck.sh).
# The window and the bar's pictures at 144 and 192 DPI. The count-down's progress on the taskbar
# button, as the taskbar's interface is told it
# (TASKBARLOG, a stand-in for it that logs each call, registered in its place for a while: Wine's
# own is a stub that names only its first call), and the screen held awake while it counts, as
# Wine's relay trace shows kernel32's power functions called.
# The room's count-down: a title, the stages' colours, the time over; the audience's view on a
# second monitor.
# When Explorer has restarted (TaskbarButtonCreated posted to the window by WINPOST) the
# taskbar's interface is made again and told the state anew.
# Each behaviour is a CTest entry of its own (tests/windows/CMakeLists.txt), named after the
# function below that checks it; `inputs`, their fixture, checks that what they use is there.
# A timer that the system refuses when a tick re-arms it (FAILTIMER, loaded into the running
# program by INJECT): said as the design says a timer refused at Start, and the next press of the
# button leaves a clean stop.
# An unknown option, also one in Chinese, which reaches the program through its wide command
# line: a message box that names it (its text read from the clipboard by WINCLIP, after Ctrl+C
# in the box), no main window, and the refusal's status. An exam file named in Chinese (--exam):
# read, and never written.
# The exam board: a set start, the board in full screen, a resumption after the process was
# killed, read from the window's digits and the record and progress beside config.ini.
# Usage: e2e_test.sh BEHAVIOUR DEPLOYED_FOLDER PATH_TO_LISTEN HOST_TOOLS WINSTYLE
#        PLANTED_PLATFORM PLANTED_SOUND TASKBARLOG WINPOST LOADPLANT FAILTIMER INJECT WINCLIP
behaviour=$1
shift
deployed=$1 listen=$2 host_tools=$3 winstyle=$4 planted_platform=$5 planted_sound=$6 taskbarlog=$7
winpost=$8 loadplant=$9 failtimer=${10} inject=${11} winclip=${12}

# The fixture: every program and folder that the behaviours use is there, so that a missing one
# is named once, not as a failure of each behaviour.
if [ "$behaviour" = inputs ]; then
    missing=0
    for input in "$deployed/Tarvik.exe" "$listen" "$host_tools/xdamage" "$host_tools/onsets" \
        "$winstyle" "$planted_platform" "$planted_sound" "$taskbarlog" "$winpost" "$loadplant" \
        "$failtimer" "$inject" "$winclip"; do
        [ -e "$input" ] || { echo "FAIL: $input is missing"; missing=1; }
    done
    exit $missing
fi
source "$(dirname "$0")/../e2e/xsession.sh"

# The daemon's socket where nobody, who runs Wine, reaches it.
source "$(dirname "$0")/../e2e/pulse.sh"
source "$(dirname "$0")/winapp.sh"
source "$(dirname "$0")/../e2e/barpictures.sh"
chmod 711 "$XDG_RUNTIME_DIR"

# A fresh copy of the deployed folder, owned by the user who runs it.
app="$WORK/app/Tarvik.exe"
fresh() {
    rm -rf "$WORK/app"
    cp -r "$deployed" "$WORK/app"
    chown -R "$user" "$WORK/app"
}
crlf_ini() { printf '%s\r\n' "$@" >"$WORK/app/config.ini"; chown "$user" "$WORK/app/config.ini"; }
# What Tarvik.exe says, from every start of the entry; its lines are counted from the start.
: >>"$WORK/tarvik.log"
# Wine's relay trace is asked for in this key, for the calls it names, and taken away again.
relay_key='HKCU\Software\Wine\Debug'
restore_relay() { "$wine_sh" reg delete "$relay_key" /v RelayInclude /f >/dev/null 2>&1 || true; }

# The window: its size, place, colours, borders and boxes, and the settings dialog's.
window() {
    fresh
    crlf_ini '[main]' 'Tarvik=90' 'BGColor=255' 'FColor=65280'
    start "$app"
    check "a window titled Tarvik" [ -n "$id" ]
    check "it stays on top" has_state "$id" _NET_WM_STATE_ABOVE
    read -r x y w h < <(window_geometry "$id")
    echo "window at $x,$y size ${w}x$h, frame $(frame_geometry "$id")"
    check "its client area is 425 x 185 at 96 DPI" [ "${w}x$h" = 425x185 ]
    # Centred as Windows sees the frame: its title bar is Wine's guess at the window manager's, a few
    # pixels short of openbox's, so the frame's middle is allowed 6 pixels up or down.
    check "the frame is centred on the screen" centred "$id" 6
    import -window "$id" "$WORK/colours.png"
    check "the background of config.ini (BGColor=255, red)" [ "$(pixel "$WORK/colours.png" 3 3)" = "#FF0000" ]
    green=$(convert "$WORK/colours.png" -crop 425x120+0+0 -fill black +opaque "#00FF00" -format "%[fx:mean*w*h]" info: | cut -d. -f1)
    check "the digits in its digit colour (FColor=65280, green): $green pixels" [ "${green:-0}" -gt 500 ]
    digits "$WORK/90.png"

    # The borders and boxes, as Windows keeps them (GetWindowLongW): "STYLE EXSTYLE" of the window
    # titled $1.
    styles_of() {
        "$wine_sh" "$winstyle" 2>>"$WORK/winstyle.log" | tr -d '\r' |
            awk -v title="$1" '{ t = $0; sub(/^[^ ]+ [^ ]+ /, "", t) } t == title { print $1, $2; exit }'
    }
    has_bits() { [ $((0x$1 & $2)) = $(($2)) ]; }
    WS_CAPTION=0x00C00000 WS_SYSMENU=0x00080000 WS_THICKFRAME=0x00040000
    WS_MINIMIZEBOX=0x00020000 WS_MAXIMIZEBOX=0x00010000 WS_EX_TOPMOST=0x00000008
    read -r style exstyle < <(styles_of Tarvik) || true
    echo "the main window's style ${style:-?}, extended ${exstyle:-?}"
    check "the main window has a caption and a system menu" has_bits "${style:-0}" $((WS_CAPTION | WS_SYSMENU))
    check "a sizeable border and a minimize box" has_bits "${style:-0}" $((WS_THICKFRAME | WS_MINIMIZEBOX))
    check "no maximize box" not has_bits "${style:-0}" $WS_MAXIMIZEBOX
    check "and it is topmost" has_bits "${exstyle:-0}" $WS_EX_TOPMOST
    click_button "$id" "$SETTINGS"
    dialog=$(find_window 设置) || dialog=
    read -r style exstyle < <(styles_of 设置) || true
    echo "the dialog's style ${style:-?}, extended ${exstyle:-?}"
    check "the dialog has a caption" has_bits "${style:-0}" $WS_CAPTION
    check "but no sizeable border" not has_bits "${style:-0}" $WS_THICKFRAME
    check "and no minimize or maximize box" not has_bits "${style:-0}" $((WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    type_key Escape
    check "Esc closes it" wait_for 50 gone "$dialog"
    stop
}

# Start counts, and Start again pauses.
counting() {
    fresh
    crlf_ini '[main]' 'Tarvik=90' 'BGColor=255' 'FColor=65280'
    start "$app"
    click_button "$id" $START
    sleep 1.2
    digits "$WORK/a.png"
    sleep 1.1
    digits "$WORK/b.png"
    check "Start counts: the digits change each second" not same "$WORK/a.png" "$WORK/b.png"
    click_button "$id" $START
    sleep 0.3
    digits "$WORK/c.png"
    sleep 1.2
    digits "$WORK/d.png"
    check "Start pauses: the digits stand" same "$WORK/c.png" "$WORK/d.png"
    stop
}

# The room's count-down: the title in the window's title, the digits' colour through the stages
# (white, amber from 3 s left, red from 1 s), and after the end the time over counting on.
stage() {
    fresh
    crlf_ini '[main]' 'Tarvik=5' 'FColor=16777215' '[stage]' 'WarnAt=3' 'UrgentAt=1' 'Overtime=1' \
        'Title=第二场'
    TARVIK_TITLE='第二场 - Tarvik' start "$app"
    check "the window is titled with the title" [ -n "$id" ]
    click_button "$id" $START
    # Which of the three colours the digits show, a sample each 0.2 s for 9 s.
    local histogram pair shown
    for _ in $(seq 45); do
        digits "$WORK/stage.png"
        histogram=$(convert "$WORK/stage.png" -format %c histogram:info:-)
        shown=-
        for pair in white:FFFFFF amber:FFBF00 red:FF0000; do
            if grep -q "#${pair#*:} " <<<"$histogram"; then shown=${pair%%:*}; fi
        done
        echo "$shown"
        sleep 0.2
    done >"$WORK/stages.txt"
    check "the digits are white, then amber, then red: $(uniq "$WORK/stages.txt" | paste -sd' ')" \
        [ "$(uniq "$WORK/stages.txt" | paste -sd' ')" = "white amber red" ]
    digits "$WORK/over-a.png"
    counts_on() { digits "$WORK/over-b.png" && ! same "$WORK/over-a.png" "$WORK/over-b.png"; }
    check "after the end the time over counts on" wait_for 30 counts_on
    stop
}

# The audience's view on two monitors as Wine sees them (RandR monitors, which Wine reads
# through Xinerama once told not to read RandR's outputs, of which Xvfb has one): Esc opens it
# over the second, the control window keeping its place and size; Esc closes it.
x11_key='HKCU\Software\Wine\X11 Driver'
restore_xrandr() { "$wine_sh" reg delete "$x11_key" /v UseXRandR /f >/dev/null 2>&1 || true; }
audience() {
    two_monitors
    at_exit restore_xrandr
    "$wine_sh" reg add "$x11_key" /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
    "$wine_sh" stop
    fresh
    crlf_ini '[main]' 'Tarvik=90' '[stage]' 'Audience=2'
    start "$app"
    xdotool windowmove --sync "$id" 40 60 >/dev/null 2>&1 || true
    local before view
    before=$(settled_geometry "$id")
    view_window() { xdotool search --onlyvisible --name '^Tarvik 观众屏幕$' | head -n1 | grep .; }
    press_until "$id" Escape view_window || true
    view=$(view_window) || view=
    check "Esc opens the audience's view" [ -n "$view" ]
    [ -n "$view" ] || { stop; return; }
    covers_monitor_2() { [ "$(window_geometry "$view")" = "$HALF_WIDTH 0 $HALF_WIDTH $SCREEN_HEIGHT" ]; }
    check "it covers the second monitor exactly" wait_for 50 covers_monitor_2
    check "the control window keeps its place and size" [ "$(settled_geometry "$id")" = "$before" ]
    press_until "$id" Escape not view_window || true
    check "Esc closes it" not view_window
    stop
}

# A timer refused when the second tick re-arms it: the error box of a timer refused at Start,
# the Start button left in its pause look and the digits standing, and the next press a clean
# stop (the bar as it was before Start).
refused_timer() {
    fresh
    crlf_ini '[main]' 'Tarvik=90'
    cp "$failtimer" "$WORK/failtimer.dll"
    chown "$user" "$WORK/failtimer.dll"
    # A Windows path, where the user who runs it may write: the DLL writes it with the C runtime.
    export FAILTIMER_MARK="Z:${WORK//\//\\}\\app\\failtimer.mark"
    TARVIK_TITLE=Tarvik start "$inject" "Z:${app//\//\\}" "Z:${WORK//\//\\}\\failtimer.dll"
    check "the DLL is in Tarvik.exe" wait_for 100 test -s "$WORK/app/failtimer.mark"
    # The bar, with the pointer away from it (a button under it is drawn raised).
    bar_shot() {
        xdotool mousemove 0 0
        sleep 0.4
        import -window "$id" -crop "425x$BAR_HEIGHT+0+$((185 - BAR_HEIGHT))" +repage "$1"
    }
    bar_shot "$WORK/bar-stopped.png"
    click_button "$id" $START
    box=$(find_box "$id") || box=
    check "the refused re-arm shows the error box" [ -n "$box" ]
    bar_shot "$WORK/bar-refused.png"
    check "the Start button keeps its pause look" not same "$WORK/bar-stopped.png" "$WORK/bar-refused.png"
    [ -z "$box" ] || press_until "$box" Return gone "$box" || true
    digits "$WORK/refused-a.png"
    sleep 1.2
    digits "$WORK/refused-b.png"
    check "no tick comes after it" same "$WORK/refused-a.png" "$WORK/refused-b.png"
    click_button "$id" $START
    bar_shot "$WORK/bar-after.png"
    check "the next press stops cleanly: the bar as before Start" same "$WORK/bar-stopped.png" "$WORK/bar-after.png"
    stop
}

# An option Tarvik does not know, in ASCII and in Chinese: its box, titled Tarvik as the main
# window is, names it, and is the only window titled Tarvik; Enter closes it, and Tarvik.exe
# ends by itself (a main window after the box would keep it running, until the bound's 124) with
# the refusal's status, 2.
command_line() {
    fresh
    local option status
    # The text of the box on the clipboard holds $1.
    copied() { "$wine_sh" "$winclip" >"$WORK/clip.txt" 2>>"$WORK/winclip.log" && contains "$(cat "$WORK/clip.txt")" "$1"; }
    for option in --nonsense --数学; do
        TARVIK_TITLE=Tarvik start_tarvik timeout 60 "$wine_sh" "$app" "$option"
        check "$option: one window titled Tarvik" \
            [ "$(xdotool search --onlyvisible --name '^Tarvik$' | wc -l)" = 1 ]
        check "a box, not the main window" [ "$(window_geometry "$id" | cut -d' ' -f3,4)" != "425 185" ]
        press_until "$id" ctrl+c copied "未知的选项：$option" || true
        check "its text names the option: $(tr -d '\r' <"$WORK/clip.txt" | grep -m1 选项 || true)" \
            copied "未知的选项：$option"
        press_until "$id" Return gone "$id" || true
        status=0
        wait "$tarvik" || status=$?
        check "Enter closes it, and Tarvik.exe ends by itself with status 2 ($status)" [ "$status" = 2 ]
    done
}

# --exam with a file named in Chinese, which reaches the program through its wide command line:
# its settings are taken, OK saves them into config.ini, and the exam file keeps its bytes and
# its time.
exam_file() {
    fresh
    crlf_ini '[main]' 'Tarvik=90'
    local exam="$WORK/app/数学.ini"
    printf '%s\r\n' '[main]' 'Tarvik=5400' '[exam]' 'Exam=1' 'Subject=数学' >"$exam"
    touch -d '2026-12-01 08:00:00' "$exam"
    cp -p "$exam" "$WORK/exam-before.ini"
    start "$app" --exam "Z:${exam//\//\\}"
    settings_ok
    check "OK closes the dialog" wait_for 50 gone "$dialog"
    holds() { tr -d '\r' <"$WORK/app/config.ini" | grep -qxF "$1"; }
    for line in Tarvik=5400 '[exam]' Exam=1 Subject=数学; do
        check "config.ini holds $line, from the exam file" wait_for 50 holds "$line"
    done
    unchanged() {
        cmp -s "$exam" "$WORK/exam-before.ini" &&
            [ "$(stat -c %Y "$exam")" = "$(stat -c %Y "$WORK/exam-before.ini")" ]
    }
    check "the exam file keeps its bytes and its time" unchanged
    stop
}

# The exam board in Tarvik.exe, on a morning's clock given from outside (libfaketime, through
# wine.sh's TARVIK_FAKETIME; Wine takes the host's time zone, not TZ): a 20 s exam with a 25 %
# row set to start at 09:00, Tarvik.exe started 20 s before (Wine may take many seconds to
# start on a busy machine). The window counts down to the set start; full screen shows the
# board, many lines, its clock changing each second; the start is kept and recorded at 09:00:00
# to the second. The Wine process killed with SIGKILL in the writing time and started again:
# the same start kept, "已恢复" recorded, and the window's digits each second of the standard
# row's last ones the very picture they were in the wait with as many seconds to the start (the
# true time left: the row's end less the clock). Then both rows' ends, and the record line for
# line.
exam() {
    fresh
    unset TZ
    local start offset second picture left up matched=0 compared=0 results="" taken distinct
    start=$(date -d '2027-01-04 09:00:00' +%s)
    offset=$((start - 20 - $(date +%s)))
    crlf_ini '[main]' 'Tarvik=20' '[exam]' 'Exam=1' 'Subject=数学' 'Room=第3考场' 'Extra=25' 'StartAt=09:00'
    # Tarvik.exe's clock, as seconds after 09:00:00.
    clock() { echo $(($(date +%s) + offset - start)); }
    # Sleeps until the middle of that clock's second $1 (at once when it is past).
    until_second() { sleep "$(awk -v now="$(date +%s.%N)" -v then="$((start + $1 - offset))" \
        'BEGIN { w = then + 0.5 - now; print (w > 0 ? w : 0) }')"; }
    # Tarvik.exe is the faketime wrapper's child: ended by its id, the wrapper then clears its state.
    end_exam() {
        local child
        child=$(pgrep -P "$tarvik" || true)
        [ -z "$child" ] || kill "$@" "$child" 2>/dev/null || true
        wait "$tarvik" 2>/dev/null || true
        wait_for 50 gone "$id" || true
    }
    at_exit end_exam
    TARVIK_FAKETIME="+$offset" start "$app"
    # The wait's digits, a picture a second from the second after the window came: wait.N.png
    # when N seconds were left.
    for second in $(seq $(($(clock) + 1)) -1); do
        until_second "$second"
        if [ "$(clock)" = "$second" ]; then digits "$WORK/wait.$((-second)).png"; fi
    done
    taken=$(find "$WORK" -maxdepth 1 -name 'wait.*.png' | wc -l)
    distinct=$(md5sum "$WORK"/wait.*.png 2>/dev/null | cut -d' ' -f1 | sort -u | wc -l)
    check "the window counts down to the set start: a picture each second, each new ($distinct of $taken)" \
        eval "[ $taken -ge 3 ] && [ $distinct = $taken ]"
    until_second 1
    kept_start() { tr -d '\r' <"$WORK/app/exam-progress.ini" | grep -qx "Start=$start"; }
    check "the start is kept at 09:00:00 to the second" kept_start
    # The board in full screen: its lines (bands of text across the screen), its clock ticking.
    press_until "$id" Escape has_state "$id" _NET_WM_STATE_FULLSCREEN || true
    import -window root "$WORK/board-a.png"
    bands() {
        convert "$1" -fill black -opaque "$(pixel "$1" 0 0)" -fill white +opaque black -scale "1x$SCREEN_HEIGHT!" \
            -depth 8 txt:- | awk -F'[(,)]' 'NR > 1 { ink = $3 > 0; if (ink && !was) n++; was = ink } END { print n }'
    }
    check "full screen shows the board: $(bands "$WORK/board-a.png") lines of text" [ "$(bands "$WORK/board-a.png")" -ge 6 ]
    ticked() { import -window root "$WORK/board-b.png" && not same "$WORK/board-a.png" "$WORK/board-b.png"; }
    check "and its clock ticks" wait_for 30 ticked
    press_until "$id" Escape not has_state "$id" _NET_WM_STATE_FULLSCREEN || true

    # Killed in the writing time, started again at once; its digits from the second after next.
    until_second 3
    end_exam -9
    TARVIK_FAKETIME="+$offset" start "$app"
    # The exam resumed takes full screen by itself (proven on X); back to the window, whose
    # digits are compared, when it is seen there.
    if wait_for 30 has_state "$id" _NET_WM_STATE_FULLSCREEN; then
        press_until "$id" Escape not has_state "$id" _NET_WM_STATE_FULLSCREEN || true
    fi
    up=$(clock)
    for second in $(seq $((up + 2)) 19); do
        until_second "$second"
        [ "$(clock)" = "$second" ] || continue
        left=$((20 - second))
        picture="$WORK/after.$left.png"
        digits "$picture"
        [ -e "$WORK/wait.$left.png" ] || continue
        compared=$((compared + 1))
        if same "$picture" "$WORK/wait.$left.png"; then
            matched=$((matched + 1)) results+=" $left"
        else
            results+=" ($left differs)"
        fi
    done
    check "after the kill (back at 09:00:$(printf %02d "$up")), each second the digits show the time left, the wait's picture of as many seconds:$results" \
        eval "[ $compared -ge 3 ] && [ $matched = $compared ]"
    check "the same start kept" kept_start
    until_second 26
    local recovered expected
    recovered=$(awk -F, '$3 == "已恢复" { print $2 }' "$WORK/app/exam-record.csv")
    check "the resumption recorded as Tarvik.exe came back ($recovered)" \
        awk -v at="$(date -d "2027-01-04 ${recovered:-00:00:00}" +%s)" -v start="$start" -v up="$up" \
        'BEGIN { exit !(at > start + 3 && at <= start + up) }'
    expected=$(printf '\xEF\xBB\xBF日期,时间,事件,考生组,科目,考场\r\n'
        for line in "09:00:00,开考," "09:00:00,开始作答," "$recovered,已恢复," "09:00:20,结束,标准" \
            "09:00:25,结束,延时25%" "09:00:25,考试结束,"; do
            printf '2027-01-04,%s,数学,第3考场\r\n' "$line"
        done)
    check "the record, line for line" [ "$(cat "$WORK/app/exam-record.csv")" = "$expected" ]
    [ "$(cat "$WORK/app/exam-record.csv")" = "$expected" ] || cat -A "$WORK/app/exam-record.csv"
    end_exam
}

# The remote in Tarvik.exe: its module loaded after the first paint, /api/v1/state answered on
# the loopback, a command taken with the control token and refused without one, and the events'
# WebSocket telling the state once its token came.
remote() {
    fresh
    local port control=CCCCCCCCCCCCCCCCCCCCCC view=VVVVVVVVVVVVVVVVVVVVVV
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    crlf_ini '[main]' 'Tarvik=90' '[remote]' 'Remote=1' "Port=$port" 'Bind=127.0.0.1' \
        "ControlToken=$control" "ViewToken=$view"
    start "$app"
    local base="http://127.0.0.1:$port/api/v1"
    ask() { curl -s -m 5 -o "$WORK/answer.json" -w '%{http_code}' "$@"; }
    answers() { [ "$(ask -H "Authorization: Bearer $view" "$base/state")" = 200 ]; }
    check "it answers /api/v1/state on the loopback" wait_for 300 answers
    check "the state is the window's: full, 90 s" grep -q '"phase":"full","remaining":90' "$WORK/answer.json"
    check "a command without a token: 401" [ "$(ask -X POST "$base/start")" = 401 ]
    check "the view token on a command: 403" [ "$(ask -X POST -H "Authorization: Bearer $view" "$base/start")" = 403 ]
    check "start with the control token: 200" [ "$(ask -X POST -H "Authorization: Bearer $control" "$base/start")" = 200 ]
    check "and it runs" grep -q '"phase":"running"' "$WORK/answer.json"
    told() {
        python3 - "$port" "$view" <<'PY'
import base64, os, socket, sys
port, token = int(sys.argv[1]), sys.argv[2].encode()
s = socket.create_connection(("127.0.0.1", port), timeout=5)
key = base64.b64encode(os.urandom(16)).decode()
s.sendall(("GET /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\n"
           "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
           % (port, key)).encode())
answer = b""
while b"\r\n\r\n" not in answer:
    answer += s.recv(4096)
mask = os.urandom(4)
s.sendall(bytes([0x81, 0x80 | len(token)]) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(token)))
frame = answer.split(b"\r\n\r\n", 1)[1]
while len(frame) < 4 or b'"phase"' not in frame:
    frame += s.recv(4096)
import hashlib
want = base64.b64encode(hashlib.sha1(key.encode() + b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11").digest())
sys.exit(0 if answer.startswith(b"HTTP/1.1 101") and want in answer and b'"phase":"running"' in frame else 1)
PY
    }
    check "the events' WebSocket tells the state once its token came" told
    stop
}

# Esc, typed as a person types: full screen over the whole screen, and back.
fullscreen() {
    fresh
    crlf_ini '[main]' 'Tarvik=90' 'BGColor=255' 'FColor=65280'
    start "$app"
    type_key Escape
    covers() { [ "$(window_geometry "$id")" = "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" ]; }
    check "Esc: full screen covering the screen" wait_for 50 covers
    type_key Escape
    as_designed() { [ "$(window_geometry "$id" | cut -d" " -f3,4)" = "425 185" ]; }
    check "Esc again: the window as it was" wait_for 50 as_designed
    stop
}

# Settings, then OK with Enter: every key, each line ended by CR LF.
settings_save() {
    fresh
    crlf_ini '[main]' 'Tarvik=90' 'BGColor=255' 'FColor=65280'
    start "$app"
    settings_ok
    check "OK closes the dialog" wait_for 50 gone "$dialog"
    # The dialog opens on the duration in force, which OK keeps untouched; the file's keys are
    # updated where they stand, the others added after them (sound off: the file has no such key).
    # The dialog is gone a moment before the save that follows it is done.
    saved() {
        saved_as "$WORK/app/config.ini" $'\r\n' "Tarvik BGColor FColor" Tarvik=90 BGColor=255 \
            FColor=65280 EnableSound=0
    }
    wait_for 50 saved || true
    check "OK saved every key, each line ended by CR LF" saved
    stop
}

# The duration: from config.ini, and from the first argument (minutes), which wins.
duration() {
    fresh
    crlf_ini '[main]' 'Tarvik=90' 'BGColor=255' 'FColor=65280'
    start "$app"
    digits "$WORK/90.png"
    stop
    crlf_ini '[main]' 'Tarvik=60'
    start "$app"
    digits "$WORK/60.png"
    stop
    crlf_ini '[main]' 'Tarvik=90'
    start "$app" 1
    digits "$WORK/arg1.png"
    stop
    check "config.ini's duration is shown (60 s and 90 s differ)" not same "$WORK/60.png" "$WORK/90.png"
    check "the first argument's duration wins over config.ini's (1 minute, as 60 s)" same "$WORK/60.png" "$WORK/arg1.png"
}

# A save that fails: its error box above the main window.
failed_save() {
    fresh
    crlf_ini '[main]' 'Tarvik=90'
    chown root "$WORK/app/config.ini" 2>/dev/null || true
    chmod 444 "$WORK/app/config.ini"
    start "$app"
    settings_ok
    box=$(find_box "$id") || box=
    check "a failed save shows an error box" [ -n "$box" ]
    if [ -n "$box" ]; then
        check "the box stands above the main window" [ "$(stacking_place "$box")" -gt "$(stacking_place "$id")" ]
        type_key Return
        check "Enter closes the box" wait_for 50 gone "$box"
    fi
    stop
}

# The program's folder takes no file and holds no config.ini: the user's folder in the prefix.
user_folder() {
    fresh
    rm -rf "$APPDATA/Tarvik" # the first save there, whatever an earlier run left in the prefix
    chown -R root "$WORK/app"
    chmod 755 "$WORK/app"
    start "$app"
    settings_ok
    appdata="$APPDATA/Tarvik/config.ini"
    check "OK saves into %APPDATA%\\Tarvik\\config.ini inside the prefix" wait_for 50 test -s "$appdata"
    check "the design's file, its six keys alone (the duration in force, two minutes)" \
        saved_as "$appdata" $'\r\n' "" Tarvik=120
    check "and not beside the program" [ ! -e "$WORK/app/config.ini" ]
    stop
}

# The plants: the program's own sound module missing (a partial unzip, a virus scanner's
# quarantine); a sound module in ..\lib\tarvik, a platform plugin in ..\plugins\platforms (where
# the toolkit's relocatable prefix points), and both in the working directory.
plant() {
    rm -rf "$WORK/plant"
    mkdir -p "$WORK/plant/lib/tarvik" "$WORK/plant/plugins/platforms" "$WORK/plant/cwd/platforms"
    cp -r "$deployed" "$WORK/plant/app"
    rm "$WORK/plant/app/tarvik-sound.dll"
    printf '%s\r\n' '[main]' 'Tarvik=90' 'EnableSound=1' >"$WORK/plant/app/config.ini"
    for place in lib/tarvik cwd; do cp "$planted_sound" "$WORK/plant/$place/tarvik-sound.dll"; done
    for place in plugins/platforms cwd cwd/platforms; do cp "$planted_platform" "$WORK/plant/$place/qwindows.dll"; done
    chown -R "$user" "$WORK/plant"
}

# No code from outside the program's folder: with DLLs planted around it, Tarvik starts and
# counts, says once that it has no module, and loads none.
code_places() {
    plant
    before=$(wc -l <"$WORK/tarvik.log")
    cd "$WORK/plant/cwd"
    start "$WORK/plant/app/Tarvik.exe"
    cd "$WORK"
    check "with DLLs planted around it, Tarvik starts" [ -n "$id" ]
    digits "$WORK/plant-a.png"
    click_button "$id" $START
    sleep 1.2
    digits "$WORK/plant-b.png"
    check "and counts" not same "$WORK/plant-a.png" "$WORK/plant-b.png"
    # Code inside Tarvik that loads a DLL by name (a shell extension, an input method, a hook) is
    # not given one from the working directory: the sound module, asked for by name in Tarvik.
    into=0
    "$wine_sh" "$loadplant" --into Tarvik.exe tarvik-sound.dll 2>>"$WORK/loadplant.log" || into=$?
    check "a DLL asked for by name inside Tarvik is not found in the working directory" [ "$into" = 1 ]
    stop
    check "it says once that it has no sound module" \
        [ "$(tail -n +$((before + 1)) "$WORK/tarvik.log" | grep -c 'no sound module')" = 1 ]
    loaded=$(cd "$WORK/plant" && find . -name '*.loaded' | sort | tr '\n' ' ')
    check "and no planted DLL was loaded${loaded:+ (but $loaded)}" [ -z "$loaded" ]
    # The control (LOADPLANT): each plant, loaded on purpose, leaves its mark (the toolkit's DLLs,
    # which the planted plugin needs, from the deployed folder).
    for plant in $(cd "$WORK/plant" && find . -name '*.dll' -not -path './app/*' | sort); do
        "$wine_sh" --deployed "Z:${deployed//\//\\}" "$loadplant" "Z:${WORK//\//\\}\\plant\\${plant#./}" 2>>"$WORK/loadplant.log" || true
        check "loaded on purpose, ${plant#./} leaves its mark" test -e "$WORK/plant/$plant.loaded"
        rm -f "$WORK/plant/$plant.loaded"
    done
    # And the same name, asked for in a program that keeps the working directory in its search order,
    # is the plant there.
    (cd "$WORK/plant/cwd" && "$wine_sh" --deployed "Z:${deployed//\//\\}" "$loadplant" tarvik-sound.dll 2>>"$WORK/loadplant.log") || true
    check "asked for by name elsewhere, the plant in the working directory is loaded" \
        test -e "$WORK/plant/cwd/tarvik-sound.dll.loaded"
    rm -f "$WORK/plant/cwd/tarvik-sound.dll.loaded"
}

# Nothing from the environment chooses Tarvik.exe's code or platform: the toolkit's plugin
# folders pointed at the planted platform plugins, then a platform that no Windows copy has, and
# a Wayland session's variables beside DISPLAY. Wine hands a variable QT_X to a Windows program
# only when it is set as WINEQT_X: what the program sees is read with cmd /c set.
environment() {
    fresh
    plant
    windows_sees() { "$wine_sh" cmd /c set 2>/dev/null | tr -d '\r' | grep -Fqx "$1"; }
    plant_path="Z:${WORK//\//\\}\\plant"
    export WINEQT_PLUGIN_PATH="$plant_path\\plugins" WINEQT_QPA_PLATFORM_PLUGIN_PATH="$plant_path\\cwd\\platforms"
    check "a Windows program sees QT_PLUGIN_PATH" windows_sees "QT_PLUGIN_PATH=$WINEQT_PLUGIN_PATH"
    check "and QT_QPA_PLATFORM_PLUGIN_PATH" \
        windows_sees "QT_QPA_PLATFORM_PLUGIN_PATH=$WINEQT_QPA_PLATFORM_PLUGIN_PATH"
    start "$WORK/plant/app/Tarvik.exe"
    digits "$WORK/paths-a.png"
    click_button "$id" $START
    counts_beside_plants() { digits "$WORK/paths-b.png" && not same "$WORK/paths-a.png" "$WORK/paths-b.png"; }
    check "with the plugin paths pointing at planted plugins, Tarvik counts" wait_for 30 counts_beside_plants
    stop
    loaded=$(cd "$WORK/plant" && find . -name '*.loaded' | sort | tr '\n' ' ')
    check "and loads none of them${loaded:+ (but $loaded)}" [ -z "$loaded" ]
    unset WINEQT_PLUGIN_PATH WINEQT_QPA_PLATFORM_PLUGIN_PATH
    export WINEQT_QPA_PLATFORM=xcb
    check "a Windows program sees QT_QPA_PLATFORM" windows_sees QT_QPA_PLATFORM=xcb
    start "$app"
    check "with QT_QPA_PLATFORM=xcb Tarvik starts" [ -n "$id" ]
    stop
    unset WINEQT_QPA_PLATFORM
    export WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland
    check "a Windows program sees WAYLAND_DISPLAY" windows_sees WAYLAND_DISPLAY=wayland-0
    start "$app"
    check "with WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland beside DISPLAY Tarvik starts" [ -n "$id" ]
    stop
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
}

# Screens at 150 % and 200 %: the prefix's LogPixels at 144 and 192 for a while. The window is
# that many times its design size, and the bar shows the generator's pictures for that scale.
scale() {
    normal_dpi() { "$wine_sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1; }
    at_exit normal_dpi
    for row in "144 1.5" "192 2"; do
        read -r dpi factor <<<"$row"
        "$wine_sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        "$wine_sh" stop
        fresh
        crlf_ini '[main]' 'Tarvik=600'
        start "$app"
        read -r _ _ w h < <(window_geometry "$id")
        expected="$(awk -v f="$factor" 'BEGIN { printf "%dx%d", 425 * f + 0.5, 185 * f + 0.5 }')"
        check "at $dpi DPI the window is $expected (${w}x$h)" [ "${w}x$h" = "$expected" ]
        xdotool mousemove 0 0
        sleep 0.5
        import -window "$id" "$WORK/dpi$dpi.png"
        bar_pictures "$WORK/dpi$dpi.png" "$factor" "$(dirname "$0")/../../resources/pictures"
        stop
    done
    normal_dpi
    "$wine_sh" stop
}

# The taskbar's progress and the screen's hold: a three-second count-down started, paused just
# after its first second, started again, run out, reset, started and ended with Exit, each step
# taken once the one before has been told to the taskbar. The taskbar's stand-in is registered
# for its class (CLSID_TaskbarList) for this run only. TBPF_NORMAL is 2, TBPF_PAUSED 8,
# TBPF_ERROR 4, TBPF_NOPROGRESS 0. The hold is read from Wine's relay trace of kernel32's power
# functions: Wine's power requests are stubs that fail, so the execution state stands in.
taskbar_and_hold() {
    taskbar_class='HKLM\Software\Classes\CLSID\{56FDF344-FD6D-11d0-958A-006097C9A090}\InprocServer32'
    rm -rf "$WORK/taskbar"
    mkdir -p "$WORK/taskbar"
    cp "$taskbarlog" "$WORK/taskbar/taskbarlog.dll"
    chown -R "$user" "$WORK/taskbar"
    told_log="$WORK/taskbar/taskbarlog.dll.log"
    own_taskbar=$("$wine_sh" reg query "$taskbar_class" /ve 2>/dev/null | tr -d '\r' | awk '/REG_SZ/ { print $NF }')
    restore_taskbar() {
        "$wine_sh" reg add "$taskbar_class" /ve /d "${own_taskbar:-C:\windows\system32\explorerframe.dll}" /f >/dev/null 2>&1
        restore_relay
    }
    at_exit restore_taskbar
    "$wine_sh" reg add "$taskbar_class" /ve /d "Z:${WORK//\//\\}\\taskbar\\taskbarlog.dll" /f >/dev/null 2>&1
    "$wine_sh" reg add "$relay_key" /v RelayInclude /f >/dev/null 2>&1 \
        /d 'kernel32.PowerCreateRequest;kernel32.PowerSetRequest;kernel32.PowerClearRequest;kernel32.SetThreadExecutionState;winmm.timeSetEvent;winmm.timeBeginPeriod'
    fresh
    crlf_ini '[main]' 'Tarvik=3'
    told() { grep -qx "$1" <(tr -d '\r' <"$told_log" 2>/dev/null | tail -n "${2:-1}"); }
    TARVIK_WINEDEBUG=+relay start "$app"
    click_button "$id" $START
    wait_for 50 told 'SetProgressValue 1 3' || true
    click_button "$id" $START
    wait_for 50 told 'SetProgressState 8' 2 || true
    click_button "$id" $START
    wait_for 80 told 'SetProgressState 4' 2 || true
    click_button "$id" $RESET
    wait_for 50 told 'SetProgressState 0' || true
    click_button "$id" $START
    wait_for 50 told 'SetProgressValue 0 3' || true
    "$wine_sh" "$winpost" Tarvik TaskbarButtonCreated 2>>"$WORK/winpost.log" || true
    wait_for 50 told 'HrInit' 3 || true
    click_button "$id" $EXIT
    wait $tarvik 2>/dev/null || true
    restore_taskbar
    told=$(tr -d '\r' <"$told_log" 2>/dev/null | paste -sd' ' | sed 's/SetProgress//g')
    echo "the taskbar was told: $told"
    check "counting green from 0 of 3, paused yellow where it stood, on again, red and full at the end, none after Reset, each state said once" \
        [ "${told%% HrInit*}" = "HrInit State 2 Value 0 3 Value 1 3 State 8 Value 1 3 State 2 Value 1 3 Value 2 3 Value 3 3 State 4 Value 3 3 State 0 State 2 Value 0 3" ]
    # (Wine's explorer also sends the message to the windows when a new Windows process starts, as
    # winpost is: the interface may be made again more than once.)
    again=${told#"${told%% HrInit*}"}
    check "after TaskbarButtonCreated the interface is made again and told the state anew" \
        [ -n "$(grep -xE '( HrInit State 2 Value 0 3)+' <<<"$again")" ]
    # "THREAD FUNCTION(ARGUMENT) = RESULT" for each call.
    holds=$(tr -d '\r' <"$WORK/tarvik.log" | awk '
        /:Call KERNEL32\.(Power|SetThreadExecutionState)/ {
            split($1, t, ":"); call = $2; sub(/^KERNEL32\./, "", call)
            sub(/^PowerCreateRequest\(.*/, "PowerCreateRequest", call); call = t[1] " " call }
        /:Ret  KERNEL32\.(Power|SetThreadExecutionState)/ { sub(/retval=/, "", $3); print call " = " $3 }')
    echo "the hold, as Wine's relay trace shows it:"
    while read -r hold; do echo "  $hold"; done <<<"$holds"
    first_thread=$(head -n1 <<<"$holds" | cut -d' ' -f1)
    calls_made=$(cut -d' ' -f2 <<<"$holds" | paste -sd' ')
    check "the power request is tried once, then the display and the system held at each Start, let go after Pause, at the end and at exit" \
        [ "$calls_made" = "PowerCreateRequest SetThreadExecutionState(80000003) SetThreadExecutionState(80000000) SetThreadExecutionState(80000003) SetThreadExecutionState(80000000) SetThreadExecutionState(80000003) SetThreadExecutionState(80000000)" ]
    check "all on one thread" [ "$(cut -d' ' -f1 <<<"$holds" | sort -u)" = "${first_thread:-none}" ]
    # The tick: the system's message timer, not a multimedia timer that would hold the whole system
    # at a 1 ms timer resolution while Tarvik counts.
    check "no timeSetEvent or timeBeginPeriod, at start or while it counts" \
        not grep -aqE ':Call winmm\.time(SetEvent|BeginPeriod)' "$WORK/tarvik.log"

}

# The cues, through Wine's sound driver into the null sink: a three-second count-down recorded
# from Start to the end cue; the lag of each cue behind its digits (xdamage) and of the start cue
# behind the click.
cues() {
    fresh
    crlf_ini '[main]' 'Tarvik=3' 'EnableSound=1'
    "$wine_sh" reg add "$relay_key" /v RelayInclude /f >/dev/null 2>&1 \
        /d 'winmm.PlaySoundW;winmm.waveOutOpen;winmm.waveOutClose'
    at_exit restore_relay
    before=$(wc -l <"$WORK/tarvik.log")
    TARVIK_WINEDEBUG=+relay start "$app"
    mkfifo "$WORK/recording"
    parec --latency-msec=2 -d tarvik_null.monitor --format=s16le --rate=44100 --channels=1 --raw |
        tee "$WORK/cues.raw" >"$WORK/recording" &
    track $!
    "$host_tools/onsets" <"$WORK/recording" >"$WORK/onsets" &
    track $!
    "$host_tools/xdamage" "$id" >"$WORK/damage" &
    track $!
    wait_for 50 grep -q ready "$WORK/damage"
    sleep 1
    read -r x y w h < <(settled_geometry "$id")
    clicked=$(date +%s%N)
    xdotool mousemove $((x + w / 2)) $((y + h - BAR_HEIGHT / 2)) click 1
    sleep 8
    stop
    restore_relay
    # The output kept open through the last seconds: opened (silent) at the first tick's cue, which
    # the engine announces, and closed once, seconds after the end cue.
    sound_calls=$(tail -n +$((before + 1)) "$WORK/tarvik.log" | tr -d '\r' |
        sed -n 's/.*:Call winmm\.\(PlaySoundW\|waveOutOpen\|waveOutClose\)(.*/\1/p' | paste -sd' ')
    echo "the sound calls: $sound_calls"
    check "one output kept open from the first tick's cue to seconds after the end cue" \
        [ "$sound_calls" = "PlaySoundW PlaySoundW waveOutOpen PlaySoundW PlaySoundW PlaySoundW waveOutClose" ]
    "$listen" "$WORK/cues.raw" >"$WORK/cues.txt"
    echo "sound at (s into the recording):"
    sed 's/^/  /' "$WORK/cues.txt"
    check "the start cue, the three ticks and the end cue are heard ($(wc -l <"$WORK/cues.txt") stretches)" \
        [ "$(wc -l <"$WORK/cues.txt")" -ge 4 ]
    lags=$(awk -v bar=$((185 - BAR_HEIGHT)) -v clicked="$clicked" '
        FNR == NR { onset[++no] = $1; next }
        NF >= 5 && $3 + $5 <= bar && $1 > clicked && $1 - last > 50e6 { digit[++nd] = $1; last = $1 }
        END {
            for (j = 1; j <= no; j++) if (onset[j] >= clicked) { printf "start %.1f", (onset[j] - clicked) / 1e6; break }
            for (i = 1; i <= nd; i++)
                for (j = 1; j <= no; j++)
                    if (onset[j] >= digit[i] - 50e6 && onset[j] < digit[i] + 250e6) { printf " %.1f", (onset[j] - digit[i]) / 1e6; break }
            print ""
        }' "$WORK/onsets" "$WORK/damage")
    echo "Start click → start cue heard, then each digit change → its cue heard, ms: $lags"
    # A tick that follows a late start cue without a gap is heard as its continuation, no onset of
    # its own: the start cue and two of the ticks at least.
    check "the start cue and the ticks are heard, each within 250 ms of its digits" \
        [ "$(echo "$lags" | wc -w)" -ge 4 ]
    # The same repaints, as ticks: how far each after the first lands from the first + n seconds.
    ticks=$(awk -v bar=$((185 - BAR_HEIGHT)) -v clicked="$clicked" '
        NF >= 5 && $3 + $5 <= bar && $1 > clicked && $1 - last > 50e6 { t[++n] = $1; last = $1 }
        END { for (i = 2; i <= n; i++) printf "%s%.1f", (i > 2 ? " " : ""), (t[i] - t[1] - (i - 1) * 1e9) / 1e6 }' \
        "$WORK/damage")
    echo "each tick after the first, ms off the first + n s: $ticks"
    on_the_seconds() { [ "$(wc -w <<<"$ticks")" -ge 2 ] && awk '{ for (i = 1; i <= NF; i++) if ($i < -20 || $i > 40) exit 1 }' <<<"$ticks"; }
    check "the ticks keep to the whole seconds, no build-up (each within -20 to 40 ms)" on_the_seconds

}

"$behaviour"

# The Wine server goes with this session's display.
"$wine_sh" stop
check "Wine reported no error about Tarvik's processes" "$(dirname "$0")/winecheck.sh" "$WORK"/*.log
report "windows_e2e_$behaviour"
