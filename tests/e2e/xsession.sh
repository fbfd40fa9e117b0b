# Sourced by the end-to-end tests: a private X server with a window manager, stopped on exit.
# Sets DISPLAY and WORK (a scratch folder); `track PID` adds a process to stop at the end.
# XSCREEN, when set, is the screen's size and depth (1280x1024x24 by default).

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done

WORK=$(mktemp -d)
PIDS=()
track() { PIDS+=("$1"); }
stop_all() {
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null || true
        wait "${PIDS[i]}" 2>/dev/null || true
    done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap stop_all EXIT

Xvfb -displayfd 3 -screen 0 "${XSCREEN:-1280x1024x24}" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
track $!
wait_for 100 test -s "$WORK/display" || { echo "FAIL: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
openbox >"$WORK/openbox.log" 2>&1 &
track $!
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { echo "FAIL: openbox did not start"; exit 1; }

# The id of the visible window titled exactly $1, once it is mapped.
find_window() {
    local id=""
    wait_for 150 sh -c "xdotool search --onlyvisible --name '^$1\$' | head -n1 | grep -q ." || return 1
    xdotool search --onlyvisible --name "^$1\$" | head -n1
}

# Prints "X Y WIDTH HEIGHT" of a window's client area on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                             /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}

# Like window_geometry, once the window has held still for a moment: Tarvik's main window
# centres itself again when the window manager has put its frame round it.
settled_geometry() {
    local before after tries=20
    after=$(window_geometry "$1")
    while [ "$after" != "${before:-}" ] && [ $((tries -= 1)) -gt 0 ]; do
        before=$after
        sleep 0.2
        after=$(window_geometry "$1")
    done
    echo "$after"
}

# Prints "X Y WIDTH HEIGHT" of a window's outer frame, as the window manager drew it.
frame_geometry() {
    local extents x y w h l r t b
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    read -r x y w h < <(window_geometry "$1")
    IFS=, read -r l r t b <<<"$extents"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# The colour of one screen pixel as #RRGGBB, from a screenshot file.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
}
