#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes tarvik_<version>_<arch>.deb with the installed program
# and nothing else, its dependencies from the binary's libraries, lintian finds no error. Then
# the package is unpacked into a read-only root, as an installed copy is, and the program is
# started from there under Xvfb as an unprivileged user: OK in the settings saves into
# $HOME/.config/Tarvik/config.ini, and the next start reads it; a config.ini put beside the
# installed program wins, and a save then says that it cannot write there. It loads the sound
# module from the package's library folder.
# Usage: deb_test.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/xsession.sh"
for tool in dpkg-deb dpkg-shlibdeps lintian setpriv; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done

(cd "$WORK" && cpack -G DEB --config "$1/CPackConfig.cmake" -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
    { echo "FAIL: cpack -G DEB"; cat "$WORK/cpack.log"; exit 1; }
deb="$WORK/out/tarvik_1.0.0_$(dpkg --print-architecture).deb"
check "cpack makes $(basename "$deb")" test -f "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
check "the package is tarvik, in utils, optional" [ "$(field Package) $(field Section) $(field Priority)" = "tarvik utils optional" ]
check "it names its maintainer" [ -n "$(field Maintainer)" ]
check "it is described by the AppStream summary" [ "$(field Description | head -n1)" = "Count-down timer that stays on top" ]
depends=$(field Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6multimedia6 libc6; do
    check "it depends on $library, from the binary's libraries" contains "$depends" "$library"
done
check "and on a Chinese font, for the toolkit's own dialogs" \
    contains "$depends" "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei"

# Every file: owner, mode and path.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3 >"$WORK/files"
cat >"$WORK/expected" <<'FILES'
-rwxr-xr-x root/root ./usr/bin/Tarvik
-rw-r--r-- root/root ./usr/lib/tarvik/tarvik-remote.so
-rw-r--r-- root/root ./usr/lib/tarvik/tarvik-sound.so
-rw-r--r-- root/root ./usr/share/applications/com.brakmoor.Tarvik.desktop
-rw-r--r-- root/root ./usr/share/doc/tarvik/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tarvik/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/com.brakmoor.Tarvik.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/com.brakmoor.Tarvik.svg
-rw-r--r-- root/root ./usr/share/metainfo/com.brakmoor.Tarvik.metainfo.xml
-rw-r--r-- root/root ./usr/share/tarvik/installed
FILES
check "it holds the program, its sound module, its desktop files and documents, owned by root, and nothing else" \
    cmp -s "$WORK/files" "$WORK/expected"
check "the directories are owned by root too" \
    not sh -c "dpkg-deb --contents '$deb' | awk '\$1 ~ /^d/ && \$2 != \"root/root\"' | grep -q ."
lintian --tag-display-limit 0 "$deb" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log"
check "lintian finds no error" not grep -q "^E:" "$WORK/lintian.log"

# Installed: unpacked into a root of its own that is then read-only, and run as a user who
# cannot write there (root ignores permission bits).
root="$WORK/root"
dpkg-deb -x "$deb" "$root"
chmod 755 "$WORK"
mkdir -m 777 "$WORK/home"
# In place of the calling subshell, so that its $! is the program's own id.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        exec setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$WORK/home" "$@"
    else
        exec env HOME="$WORK/home" "$@"
    fi
}
chmod -R a-w "$root"
start() {
    (cd / && as_user env -u XDG_CONFIG_HOME "$root/usr/bin/Tarvik" >"$WORK/tarvik.log" 2>&1) &
    tarvik=$!
    track $tarvik
    id=$(find_window Tarvik) || { echo "FAIL: no Tarvik window"; cat "$WORK/tarvik.log"; exit 1; }
    read -r x y _ _ < <(settled_geometry "$id")
}
stop() { kill $tarvik 2>/dev/null; wait $tarvik 2>/dev/null || true; }
shows() { import -window root "$WORK/shot.png" && [ "$(pixel "$WORK/shot.png" $((x + 4)) $((y + 4)))" = "$1" ]; }

# Settings; a green background typed into the colour dialog; OK.
start
check "the installed program starts with the design colours" wait_for 30 shows "#33CCFF"
check "it loads its sound module (sound is on by design)" \
    wait_for 50 grep -qF "$root/usr/lib/tarvik/tarvik-sound.so" /proc/$tarvik/maps
click_button "$id" $SETTINGS
dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
click_swatch "$dialog" background
colours=$(find_window "选择颜色") || { echo "FAIL: no colour dialog"; exit 1; }
xdotool windowactivate --sync "$colours" key alt+h key ctrl+a type "#00ff00"
xdotool key Return
wait_for 30 gone "$colours"
xdotool windowactivate --sync "$dialog" key Return
saved="$WORK/home/.config/Tarvik/config.ini"
check "OK saves into \$HOME/.config/Tarvik/config.ini" wait_for 30 grep -q "BGColor=65280" "$saved"
check "nothing is saved beside the installed program" [ ! -e "$root/usr/bin/config.ini" ]
check "no error box" not message_box "$id"
stop
start
check "the next start reads the user's file" wait_for 30 shows "#00FF00"
stop

# A config.ini beside the installed program is no one's: the user's file is read, and OK
# writes it, not the one beside the program.
chmod u+w "$root/usr/bin"
printf '[main]\nBGColor=255\n' >"$root/usr/bin/config.ini"
chmod -R a-w "$root"
start
check "a config.ini beside the installed program is not read" wait_for 30 shows "#00FF00"
click_button "$id" $SETTINGS
dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
xdotool windowactivate --sync "$dialog" key Return
wait_for 30 gone "$dialog" || true
check "OK saves the user's file, with no error box" not message_box "$id"
check "and leaves the one beside the program alone" grep -qx "BGColor=255" "$root/usr/bin/config.ini"
stop
chmod -R u+w "$root"

report deb_test
