#!/usr/bin/env bash
# The font that Tarvik carries: the same window on every machine. The main window (00:02:05),
# the settings dialog and the About box are pictured with this machine's fonts (Chinese ones
# among them), then again with fontconfig limited to DejaVu (a configuration of the test's own
# that keeps the system's rendering rules): the same pixels, so no caption is a box and the
# digits keep their width. And the longest durations fit: at 999:59:59 the background shows at
# both ends of the digits, in the window and in full screen.
# Usage: fonts_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"
install_app "$1" "$WORK/app"
mkdir -p "$WORK/fontcache"
cat >"$WORK/dejavu.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$WORK/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
check "fontconfig so limited sees no Chinese font" \
    [ -z "$(FONTCONFIG_FILE="$WORK/dejavu.conf" fc-list :lang=zh-cn family)" ]
check "and DejaVu" [ -n "$(FONTCONFIG_FILE="$WORK/dejavu.conf" fc-list 'DejaVu Sans')" ]

# pictures NAME: the window, the settings dialog and the About box, into NAME-*.png.
pictures() {
    local dialog box
    xdotool mousemove 0 0 # no button under the pointer
    start_tarvik "$WORK/app/Tarvik"
    import -window "$id" "$WORK/$1-window.png"
    click_button "$id" $SETTINGS
    dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
    sleep 0.3 # its first paint
    import -window "$dialog" "$WORK/$1-dialog.png"
    xdotool windowactivate --sync "$dialog" key Escape
    wait_for 30 gone "$dialog" || true
    click_button "$id" $ABOUT
    box=$(find_window 关于) || { echo "FAIL: no About box"; exit 1; }
    sleep 0.3
    import -window "$box" "$WORK/$1-about.png"
    xdotool windowactivate --sync "$box" key Return
    stop_tarvik
}
printf '[main]\nTarvik=125\nEnableSound=0\n' >"$WORK/app/config.ini"
pictures chinese
FONTCONFIG_FILE="$WORK/dejavu.conf" pictures dejavu
# The dialog's text cursor may blink between the two pictures: a few pixels, where a caption
# drawn as boxes is hundreds.
for part in "window 0" "dialog 40" "about 0"; do
    read -r part allowed <<<"$part"
    off=$(compare -metric AE "$WORK/chinese-$part.png" "$WORK/dejavu-$part.png" null: 2>&1 || true)
    check "with DejaVu alone, the $part is drawn as with the Chinese fonts ($off pixels off)" \
        [ "${off%%.*}" -le "$allowed" ]
done

# The digits' row: the columns that are not all background, as "FIRST LAST" of WIDTH.
digits_span() {
    convert "$1" -crop "$2" +repage -fuzz 10% -trim -format '%X %w %W' info: |
        awk '{ x = $1 + 0; print x, x + $2 - 1, $3 }'
}
fits() {
    local first last width
    read -r first last width < <(digits_span "$@")
    echo "the digits span columns $first to $last of $width"
    [ "$first" -gt 0 ] && [ "$last" -lt $((width - 1)) ]
}
printf '[main]\nTarvik=3599999\nEnableSound=0\nHideTool=1\n' >"$WORK/app/config.ini"
FONTCONFIG_FILE="$WORK/dejavu.conf" start_tarvik "$WORK/app/Tarvik"
import -window "$id" "$WORK/longest.png"
check "999:59:59 fits the window" fits "$WORK/longest.png" "425x$((185 - BAR_HEIGHT))+0+0"
type_key Escape
wait_for 50 has_state "$id" _NET_WM_STATE_FULLSCREEN || true
sleep 0.3
import -window root "$WORK/longest-full.png"
check "and the full screen" fits "$WORK/longest-full.png" "${SCREEN_WIDTH}x${SCREEN_HEIGHT}+0+0"
stop_tarvik

report fonts_test
