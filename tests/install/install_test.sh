#!/usr/bin/env bash
# `cmake --install` into an empty prefix: the program and its sound module, its desktop entry, its
# icons in the hicolor theme, its AppStream metadata and its documents (copyright, changelog),
# each valid by the desktop's own validators. The installed program loads the installed module.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/../e2e/checks.sh"
for tool in desktop-file-validate appstreamcli identify; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; exit 1; }
rm -f "$prefix.log"

id=com.brakmoor.Tarvik
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
check "the program is in bin" [ -x "$prefix/bin/Tarvik" ]
module=$(find "$prefix" -name tarvik-sound.so)
check "the sound module is in the library folder's tarvik/" [ -n "$module" ] && [ "$(basename "$(dirname "$module")")" = tarvik ]
check "with the mark of an installed copy" [ -f "$prefix/share/tarvik/installed" ]
# A run path would send the loader to other folders first: beside the program for $ORIGIN, the
# working directory for an empty entry (CMake pads the build tree's with them).
runpath() { readelf -d "$1" | grep -E 'R(UN)?PATH' || true; }
for built in "installed:$prefix/bin/Tarvik" "installed:$module" "built:$1/app/Tarvik" \
    "built:$1/app/tarvik-sound.so"; do
    check "the ${built%%:*} $(basename "${built#*:}") names no library search path" \
        [ -z "$(runpath "${built#*:}")" ]
done
# Started without a window system of its own, with sound on (the machine's defaults, as an
# installed copy reads them): the module is mapped a moment after the first paint, and nothing
# is said.
mkdir -p "$prefix/etc/Tarvik" "$prefix/home"
printf '[main]\nEnableSound=1\n' >"$prefix/etc/Tarvik/config.ini"
HOME="$prefix/home" XDG_CONFIG_DIRS="$prefix/etc" QT_QPA_PLATFORM=offscreen "$prefix/bin/Tarvik" \
    >"$prefix/tarvik.log" 2>&1 &
tarvik=$!
check "the installed program loads it" wait_for 50 grep -q "$module" /proc/$tarvik/maps
kill $tarvik
wait $tarvik 2>/dev/null || true
check "without a word about it on standard error" not grep -q "sound module" "$prefix/tarvik.log"
rm -r "${prefix:?}/etc" "${prefix:?}/home" "$prefix/tarvik.log"
check "the desktop entry is valid" desktop-file-validate "$desktop"
check "the desktop entry starts the program" grep -qx "Exec=Tarvik" "$desktop"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$desktop"
check "the AppStream metadata is valid" appstreamcli validate --no-net "$metainfo"
check "the metadata launches the desktop entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "the metadata gives the version" grep -q "<release version=\"1.0.0\"" "$metainfo"
theme_sizes=$(picture_sizes theme)
for size in $theme_sizes; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    check "the ${size}-pixel icon is a ${size} x ${size} PNG with alpha" [ "$(identify -format "%m %wx%h %[channels]" "$icon")" = "PNG ${size}x${size} srgba" ]
done
check "the copyright and the compressed changelog are in share/doc" \
    test -f "$prefix/share/doc/tarvik/copyright" -a -f "$prefix/share/doc/tarvik/changelog.gz"
scalable="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
check "the scalable icon is an SVG of 48 x 48 units" \
    [ "$(xmllint --xpath 'string(/*[local-name()="svg"]/@viewBox)' "$scalable" 2>/dev/null)" = "0 0 48 48" ]
# The program, its sound and remote modules, the desktop entry, the metadata, the two documents,
# the mark, the icons.
check "the remote module is beside the sound module" [ -f "$(dirname "$module")/tarvik-remote.so" ]
check "nothing else is installed" [ "$(find "$prefix" -type f | wc -l)" = $((8 + $(wc -w <<<"$theme_sizes") + 1)) ]

report install_test
