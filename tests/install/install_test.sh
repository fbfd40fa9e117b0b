#!/usr/bin/env bash
# `cmake --install` into an empty prefix: the program, its desktop entry, its icons in the hicolor
# theme, its AppStream metadata and its documents (copyright, changelog), each valid by the
# desktop's own validators.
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
check "the desktop entry is valid" desktop-file-validate "$desktop"
check "the desktop entry starts the program" grep -qx "Exec=Tarvik" "$desktop"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$desktop"
check "the AppStream metadata is valid" appstreamcli validate --no-net "$metainfo"
check "the metadata launches the desktop entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "the metadata gives the version" grep -q "<release version=\"1.0.0\"" "$metainfo"
for size in 32 48 64 128; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    check "the ${size}-pixel icon is a ${size} x ${size} PNG with alpha" [ "$(identify -format "%m %wx%h %[channels]" "$icon")" = "PNG ${size}x${size} srgba" ]
done
check "the copyright and the compressed changelog are in share/doc" \
    test -f "$prefix/share/doc/tarvik/copyright" -a -f "$prefix/share/doc/tarvik/changelog.gz"
check "nothing else is installed" [ "$(find "$prefix" -type f | wc -l)" = 9 ]

report install_test
