#!/usr/bin/env bash
# The real program on a screen scaled to 150 % and 200 % (QT_SCALE_FACTOR), and at 100 %: the
# window is that many times its design size, and each picture of the bar on screen is the
# generator's picture drawn for that scale (PICTURES, the committed files), not the 32-pixel
# picture scaled up; at 100 % it is the 32-pixel design picture itself.
# Usage: scale_test.sh PATH_TO_TARVIK PICTURES
source "$(dirname "$0")/xsession.sh"
install_app "$1" "$WORK/app"
pictures=$2
printf '[main]\r\nTarvik=600\r\n' >"$WORK/app/config.ini" # the design's light sky blue

source "$(dirname "$0")/barpictures.sh"

for factor in 1 1.5 2; do
    QT_SCALE_FACTOR=$factor "$WORK/app/Tarvik" >"$WORK/tarvik-$factor.log" 2>&1 &
    tarvik=$!
    track $tarvik
    id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik-$factor.log"; exit 1; }
    read -r _ _ w h < <(settled_geometry "$id")
    expected="$(awk -v f="$factor" 'BEGIN { printf "%dx%d", 425 * f + 0.5, 185 * f + 0.5 }')"
    check "at $factor times: the window is ${expected} (${w}x$h)" [ "${w}x$h" = "$expected" ]
    xdotool mousemove 0 0 # no plate under the pointer
    sleep 0.3
    import -window "$id" "$WORK/shot-$factor.png"
    bar_pictures "$WORK/shot-$factor.png" "$factor" "$pictures"
    kill $tarvik
    wait $tarvik 2>/dev/null || true
done

report scale_test
