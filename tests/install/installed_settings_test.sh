#!/usr/bin/env bash
# An installed copy never writes beside itself, whoever runs it: `cmake --install` into a
# temporary prefix, the installed program run as this user (root in CI, who may write there),
# Settings and OK: the file is in the user's own folder ($HOME/.config/Tarvik) and nothing new is
# in the prefix. With the machine's defaults in a temporary $XDG_CONFIG_DIRS (45 minutes on red)
# and no file of the user's, the defaults show and OK writes only the user's file, the defaults
# left byte for byte.
# Usage: installed_settings_test.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/xsession.sh"
prefix="$WORK/prefix"
cmake --install "$1" --prefix "$prefix" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; exit 1; }
export HOME="$WORK/home" XDG_CONFIG_DIRS="$WORK/etc"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
own="$HOME/.config/Tarvik/config.ini"
files() { (cd "$prefix" && find . | LC_ALL=C sort); }
files >"$WORK/installed.txt"

settings_ok() {
    click_button "$id" $SETTINGS
    dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
    xdotool windowactivate --sync "$dialog" key Return
    wait_for 30 gone "$dialog" || true
}
background() {
    import -window "$id" "$WORK/shot.png"
    pixel "$WORK/shot.png" 3 3
}

start_tarvik "$prefix/bin/Tarvik"
settings_ok
check "OK saves into the user's own folder" wait_for 50 test -s "$own"
check "the design's file, its six keys alone (the duration in force, two minutes)" \
    saved_as "$own" $'\n' "" Tarvik=120
check "and nothing new is in the installed tree" cmp -s "$WORK/installed.txt" <(files)
stop_tarvik

rm "$own"
mkdir -p "$XDG_CONFIG_DIRS/Tarvik"
printf '[main]\nTarvik=2700\nBGColor=255\n' >"$XDG_CONFIG_DIRS/Tarvik/config.ini"
cp "$XDG_CONFIG_DIRS/Tarvik/config.ini" "$WORK/defaults.ini"
start_tarvik "$prefix/bin/Tarvik"
check "the machine's defaults show (BGColor=255, red)" [ "$(background)" = "#FF0000" ]
settings_ok
check "OK writes the user's file, with the colour that the defaults gave" \
    wait_for 50 grep -qx 'BGColor=255' "$own"
check "the defaults are left as they were" cmp -s "$WORK/defaults.ini" "$XDG_CONFIG_DIRS/Tarvik/config.ini"
check "and nothing new is in the installed tree" cmp -s "$WORK/installed.txt" <(files)
stop_tarvik

report installed_settings_test
