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
sky="#33CCFF"

# Where picture $2 fits best in picture $1, as "OFF X Y": how many of its pixels differ there.
fit() {
    compare -metric AE -fuzz 3% -subimage-search "$1" "$2" null: 2>&1 | tr '@,' '  ' |
        awk '{ print $1, $2, $3 }' || true
}
# How many pixels differ between picture $2 and the piece of picture $1 at X $3, Y $4.
off_at() {
    convert "$1" -crop "$(identify -format '%wx%h' "$2")+$3+$4" +repage "$WORK/piece.png"
    compare -metric AE -fuzz 3% "$WORK/piece.png" "$2" null: 2>&1 || true
}
on_sky() { convert -size "$2x$2" "xc:$sky" \( "$1" -resize "$2x$2!" -filter point \) -composite "$3"; }

for row in "1 32" "1.5 48" "2 64"; do
    read -r factor size <<<"$row"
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
    # The buttons from left to right, 40 x 60 at design size along the bar's top, 2 pixels down.
    for button in "0 about" "1 setting" "2 play" "3 reset" "4 close"; do
        read -r place picture <<<"$button"
        convert "$WORK/shot-$factor.png" -crop "$(awk -v f="$factor" -v i="$place" \
            'BEGIN { printf "%dx%d+%d+%d", 44 * f, 64 * f, (110 + 40 * i) * f, 120 * f }')" +repage \
            "$WORK/bar-$factor-$picture.png"
        drawn="$pictures/$picture.bmp"
        [ "$size" = 32 ] || drawn="$pictures/$picture-$size.bmp"
        on_sky "$drawn" "$size" "$WORK/drawn.png"
        on_sky "$pictures/$picture.bmp" "$size" "$WORK/scaled.png"
        read -r off x y < <(fit "$WORK/bar-$factor-$picture.png" "$WORK/drawn.png")
        check "at $factor times, $picture: the picture drawn at $size pixels is on screen ($off of $((size * size)) pixels off)" \
            [ "${off:-99999}" -le $((size * size / 100)) ]
        if [ "$size" != 32 ]; then
            up=$(off_at "$WORK/bar-$factor-$picture.png" "$WORK/scaled.png" "${x:-0}" "${y:-0}")
            check "and not the 32-pixel one scaled up ($up pixels off)" [ "${up:-0}" -gt $((off * 4 + 20)) ]
        fi
    done
    kill $tarvik
    wait $tarvik 2>/dev/null || true
done

report scale_test
