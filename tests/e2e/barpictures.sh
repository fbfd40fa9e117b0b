# shellcheck shell=bash
# Sourced by the tests that look at the bar on a scaled screen, after checks.sh.
# bar_pictures SHOT FACTOR PICTURES: in SHOT, the window's client area at FACTOR (1, 1.5, 2)
# times its design size with the design's light sky blue behind the bar, each of the five
# pictures is the generator's picture for that scale (from PICTURES: at 100 % the design's, else
# the one drawn at FACTOR times its size, which the table of sizes must have), and not the
# design's picture scaled up.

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
# Picture $1 at $2 x $2 pixels (smoothly scaled where it is smaller) on the sky, into $3.
on_sky() { convert -size "$2x$2" "xc:#33CCFF" \( "$1" -resize "$2x$2!" -filter point \) -composite "$3"; }

bar_pictures() {
    local shot=$1 factor=$2 pictures=$3 size design button place picture drawn off x y up
    # The buttons from left to right, 40 x 60 at design size along the bar's top, 2 pixels down.
    for button in "0 about" "1 setting" "2 play" "3 reset" "4 close"; do
        read -r place picture <<<"$button"
        read -r design _ <<<"$(picture_sizes "$picture")"
        size=$(awk -v f="$factor" -v d="${design:-0}" 'BEGIN { print d * f }')
        check "at $factor times, $picture: the table of sizes has a picture for it" \
            grep -qw "$size" <<<"$(picture_sizes "$picture")"
        convert "$shot" -crop "$(awk -v f="$factor" -v i="$place" \
            'BEGIN { printf "%dx%d+%d+%d", 44 * f, 64 * f, (110 + 40 * i) * f, 120 * f }')" +repage \
            "$WORK/bar-$picture.png"
        drawn="$pictures/$picture.bmp"
        [ "$size" = "$design" ] || drawn="$pictures/$picture-$size.bmp"
        on_sky "$drawn" "$size" "$WORK/drawn.png"
        on_sky "$pictures/$picture.bmp" "$size" "$WORK/scaled.png"
        read -r off x y < <(fit "$WORK/bar-$picture.png" "$WORK/drawn.png")
        check "at $factor times, $picture: the picture drawn at $size pixels is on screen ($off of $((size * size)) pixels off)" \
            [ "${off:-99999}" -le $((size * size / 100)) ]
        if [ "$size" != "$design" ]; then
            up=$(off_at "$WORK/bar-$picture.png" "$WORK/scaled.png" "${x:-0}" "${y:-0}")
            check "and not the 32-pixel one scaled up ($up pixels off)" [ "${up:-0}" -gt $((off * 4 + 20)) ]
        fi
    done
}
