#!/usr/bin/env bash
# The real program with whatever a command line may hold: any bytes, very long arguments,
# several arguments, and the toolkit's own options. Each start must come up and keep running,
# show the duration that only the first argument sets, read through the accessibility bus, and,
# when that is the two minutes of a start without arguments, look exactly as such a start does:
# the toolkit takes no option (-platform, -style, -reverse, ...) from the command line. Tarvik's
# own options (--help, an unknown one) end it at once with their text and status, no window.
# Usage: arguments_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"
install_app "$1" "$WORK/app"

long=$(head -c 131000 /dev/zero | tr "\\0" 9) # near the most one argument may hold
# shellcheck disable=SC1003 # the last byte is a backslash
bytes=$(printf '\001\002\377\376\033[31m%%s%%n\\')
printf 'QWidget { background: red; }\n' >"$WORK/red.qss"

# Starts Tarvik with the arguments, and leaves its window's picture in $WORK/$2.png and the time
# it shows in $WORK/shown. Fails when no window comes up or the program does not keep running.
run() {
    local name=$1
    shift
    "$WORK/app/Tarvik" "$@" >"$WORK/log" 2>&1 &
    local pid=$! id ok=0
    if id=$(find_window Tarvik) && read -r _ < <(settled_geometry "$id"); then
        import -window "$id" "$WORK/$name.png" && client time >"$WORK/shown" && kill -0 $pid && ok=1
    fi
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    [ $ok = 1 ] || { cat "$WORK/log"; return 1; }
}
looks_as_without_arguments() {
    [ "$(compare -metric AE "$WORK/reference.png" "$WORK/$1.png" null: 2>&1)" = 0 ]
}

run reference || { echo "FAIL: no window without arguments"; exit 1; }
check "without arguments it shows 00:02:00" [ "$(cat "$WORK/shown")" = 00:02:00 ]

rows=("binary bytes" "131000 digits" "several arguments" "empty argument" "many arguments"
      "-platform nosuch" "-style 5" "-stylesheet" "-reverse" "-qwindowtitle" "-display" "-session")
for name in "${rows[@]}"; do
    expected=00:02:00
    case $name in
    "binary bytes") args=("$bytes") ;;
    "131000 digits") args=("$long") ;;
    "several arguments") args=(5 abc "$bytes" -1) expected=00:05:00 ;;
    "empty argument") args=("") ;;
    "many arguments") mapfile -t args < <(seq 1 5000) && expected=00:01:00 ;;
    "-stylesheet") args=(-stylesheet "$WORK/red.qss") ;;
    "-qwindowtitle") args=(-qwindowtitle Other) ;;
    "-display") args=(-display :99) ;;
    "-session") args=(-session x) ;;
    *) read -ra args <<<"$name" ;;
    esac
    file=${name//[^a-z0-9]/_}
    started=0
    run "$file" "${args[@]}" && started=1
    check "starts with $name" [ $started = 1 ]
    [ $started = 1 ] || continue
    check "with $name it shows $expected" [ "$(cat "$WORK/shown")" = $expected ]
    [ $expected != 00:02:00 ] ||
        check "with $name it looks as without arguments" looks_as_without_arguments "$file"
done

# Tarvik's options: each start ends by itself (a window would keep it running) with its status,
# its text on its stream and nothing on the other, and leaves no window; without a display too,
# as the toolkit is not started for them.
says() {
    local status=$1 stream=$2 text=$3 got=0
    shift 3
    timeout 10 "$@" >"$WORK/stdout" 2>"$WORK/stderr" || got=$?
    local other=stdout
    [ "$stream" = stderr ] || other=stderr
    if [ "$got" != "$status" ] || not contains "$(cat "$WORK/$stream")" "$text" ||
        [ -s "$WORK/$other" ] || xdotool search --name '^Tarvik$' >/dev/null; then
        echo "status $got; stdout: $(cat "$WORK/stdout"); stderr: $(cat "$WORK/stderr")"
        return 1
    fi
}
option_rows=("--help" "--nonsense" "5 --nonsense" "--数学" "--help without a display")
for name in "${option_rows[@]}"; do
    display=()
    case $name in
    "--help"*) expected=(0 stdout "用法：Tarvik [分钟数] [选项]") ;;
    "5 --nonsense") expected=(2 stderr "未知的选项：--nonsense") ;;
    *) expected=(2 stderr "未知的选项：$name") ;;
    esac
    [ "$name" != "--help without a display" ] || display=(-u DISPLAY -u WAYLAND_DISPLAY)
    read -ra args <<<"${name% without a display}"
    check "$name says ${expected[2]} on ${expected[1]}, status ${expected[0]}, no window" \
        says "${expected[@]}" env "${display[@]}" "$WORK/app/Tarvik" "${args[@]}"
done

# The platform is still chosen through the environment, as for every Qt program.
QT_QPA_PLATFORM=offscreen "$WORK/app/Tarvik" >"$WORK/log" 2>&1 &
offscreen=$!
track $offscreen
no_x_window() { sleep 1 && kill -0 $offscreen && ! xdotool search --name '^Tarvik$' | grep -q .; }
check "QT_QPA_PLATFORM=offscreen runs it without a window on the X display" no_x_window
report arguments_test
