#!/usr/bin/env bash
# The portable bundle: `cpack` makes one .tar.gz of one folder; unpacked into a folder whose path
# has a space in it, the program starts under Xvfb, reads the config.ini beside it, loads the
# sound module beside it and saves its settings there.
# Usage: portable_test.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/xsession.sh"

(cd "$WORK" && cpack --config "$1/CPackConfig.cmake" -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
    { echo "FAIL: cpack"; cat "$WORK/cpack.log"; exit 1; }
bundles=("$WORK"/out/Tarvik-*.tar.gz)
check "cpack makes one .tar.gz" [ "${#bundles[@]}:$(test -f "${bundles[0]}" && echo file)" = 1:file ]
folders=$(tar -tzf "${bundles[0]}" | cut -d/ -f1 | sort -u)
check "the bundle holds one folder" [ "$(wc -l <<<"$folders")" = 1 ]
files=$(tar -tzf "${bundles[0]}" | grep -v "/$" | sed "s|^[^/]*/||" | sort | tr "\n" " ")
check "the folder holds the program, its sound and remote modules, its README and its font's licence" \
    [ "$files" = "README.txt Tarvik TarvikSans-OFL.txt tarvik-remote.so tarvik-sound.so " ]

# Every library that the bundle's programs load comes with the packages its README names (with
# what they depend on): the line "apt-get install ..." of its README, against ldd and dpkg -S.
tar -xzf "${bundles[0]}" -C "$WORK" "$folders/README.txt" "$folders/Tarvik" "$folders/tarvik-sound.so" \
    "$folders/tarvik-remote.so"
named=$(grep -m1 '^apt-get install libqt6' "$WORK/$folders/README.txt" | cut -d' ' -f3- || true)
# shellcheck disable=SC2086 # the packages are words
brought=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $named 2>/dev/null | grep -v '^ ' | sed 's/:.*//' | sort -u || true)
missing=
for library in $(ldd "$WORK/$folders/Tarvik" "$WORK/$folders/tarvik-sound.so" "$WORK/$folders/tarvik-remote.so" |
    awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u); do
    # dpkg knows each file by the path its package gave it: /lib or /usr/lib, the link or its end.
    real=$(readlink -f "$library")
    package=$(dpkg -S "$library" "$real" "${real#/usr}" 2>/dev/null | head -n1 | cut -d: -f1 || true)
    grep -qx "${package:-none}" <<<"$brought" || missing="$missing ${package:-?}($(basename "$library"))"
done
# A build with the sanitizers links their runtimes, which are no user's to install.
missing=$(sed -E 's/ (libasan|libubsan|liblsan)[0-9]*\([^)]*\)//g' <<<"$missing")
all_brought() { [ -n "$named" ] && [ -z "$missing" ]; }
check "the README's install line (${named:-none}) brings every library the programs load${missing:+, but not$missing}" \
    all_brought

place="$WORK/any place"
mkdir "$place"
tar -xzf "${bundles[0]}" -C "$place"
app="$place/$folders"
printf '[main]\nTarvik=3723\nBGColor=255\nEnableSound=1\n' >"$app/config.ini"
(cd / && exec "$app/Tarvik" >"$WORK/tarvik.log" 2>&1) &
tarvik=$!
track $tarvik
id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
read -r x y w h < <(settled_geometry "$id")
red() { import -window root "$WORK/shot.png" && [ "$(pixel "$WORK/shot.png" $((x + 4)) $((y + 4)))" = "#FF0000" ]; }
check "the unpacked program reads the config.ini beside it" wait_for 30 red
check "it loads the sound module beside it" wait_for 50 grep -qF "$app/tarvik-sound.so" /proc/$tarvik/maps
check "without a word about it on standard error" not grep -q "sound module" "$WORK/tarvik.log"

# Settings, then Enter: OK writes all six keys beside the program (the fields open on the
# duration in force, kept; keys missing from a file that exists read as off, but sound is on).
click_button "$id" $SETTINGS
dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
xdotool windowactivate --sync "$dialog" key Return
saved() {
    grep -q HideTool "$app/config.ini" &&
        saved_as "$app/config.ini" $'\n' "Tarvik BGColor EnableSound" Tarvik=3723 BGColor=255
}
check "the settings are saved beside the program" wait_for 30 saved

report portable_test
