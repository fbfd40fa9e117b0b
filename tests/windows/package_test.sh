#!/usr/bin/env bash
# The two Windows packages, made by cpack from the Windows build and used as a Windows user uses
# them, under Wine on Xvfb with openbox, as the user nobody when this runs as root:
# - the zip: one folder with the deployed program, the README and the licences, and no
#   config.ini; unpacked into a folder whose path has a space and Chinese characters, Tarvik.exe
#   starts there, OK saves config.ini beside it and the next start reads it;
# - the installer: its icon and version information, and the uninstaller's; a truncated or
#   altered copy refuses to run and installs nothing; /S installs into Program Files with a
#   Start-menu shortcut and an entry in the uninstall list of the registry; the installed
#   program keeps its settings in %APPDATA%\Tarvik; installing over a running copy stops and
#   changes nothing; installing again upgrades in place and keeps them; uninstalling a running
#   copy stops and removes nothing; the silent uninstall removes the program and its shortcut
#   and keeps them; the installer adds the firewall's inbound rule for the installed Tarvik.exe
#   on private and domain networks (an upgrade replacing it), and the uninstaller deletes it,
#   neither of them when it stops for a running Tarvik: what netsh is given is logged by a
#   stand-in, as Wine has no firewall.
# Program Files is closed to a standard user by its access rights, which Wine does not have: the
# test takes the write permission off the installed folder while the program runs, and gives it
# back (an administrator's rights) to the installer and the uninstaller.
# The zip's size stays what a download may weigh: the count-down's program with the remote's
# module and everything it loads at most 1 MB more than the 5,855,759 bytes it was without.
# Usage: package_test.sh WINDOWS_BUILD DEPLOYED_FOLDER ICON NETSH_STAND_IN
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/winapp.sh"
build=$1 deployed=$2 icon=$3 netsh_stand_in=$4
zip_limit=6855759
for tool in wrestool makensis; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
# The prefix stands for the Windows 10 that Tarvik needs: Debian's Wine makes a new prefix
# Windows 7, where the installer refuses (tried below on purpose).
"$wine_sh" winecfg /v win10 >/dev/null 2>&1
name=Tarvik-1.0.0-win64
(cd "$WORK" && cpack --config "$build/CPackConfig.cmake" -G "ZIP;NSIS" -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
    { echo "FAIL: cpack"; cat "$WORK/cpack.log"; exit 1; }
zip="$WORK/out/$name.zip" installer="$WORK/out/$name.exe"
check "cpack makes $name.zip" [ -f "$zip" ]
check "cpack -G NSIS makes $name.exe" [ -f "$installer" ]
zip_size=$(stat -c %s "$zip")
check "the zip weighs at most $zip_limit bytes ($zip_size)" [ "$zip_size" -le "$zip_limit" ]
# Without a certificate nothing is signed (windows_signing signs them).
check "without a certificate the installer carries no signature" \
    not osslsigncode verify -in "$installer" >/dev/null 2>&1
rm -rf "$APPDATA/Tarvik"

# Every key that OK saves is in file $1, each line ended by CR LF, and no line ends without.
six_keys_crlf() {
    local key
    for key in $(saved_keys); do
        grep -q "^$key=[0-9]*"$'\r''$' "$1" || return 1
    done
    [ "$(grep -cv $'\r$' "$1" || true)" = 0 ]
}
# Process $1, started here, has ended (a child not yet waited for stays as a zombie).
ended() { [ ! -e "/proc/$1" ] || [ "$(sed "s/.*) //" "/proc/$1/stat" | cut -d" " -f1)" = Z ]; }
# Settings, 45 typed into the seconds field (where the focus starts), and OK: a new duration.
settings_new_seconds() {
    click_button "$id" "$SETTINGS"
    dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; exit 1; }
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    xdotool key ctrl+a type 45
    type_key Return
}
# settings_round NAME EXE SAVED WHERE ELSEWHERE: Tarvik.exe EXE started, Settings, a new duration
# and OK, and started again. OK saves the six keys into file SAVED (WHERE, in words), nothing
# goes to ELSEWHERE, and the next start shows what OK left, not what the first start showed
# (pictures of the digits, NAME-first/saved/next.png).
settings_round() {
    local name=$1 exe=$2 saved=$3 where=$4 elsewhere=$5
    start "$exe"
    digits "$WORK/$name-first.png"
    settings_new_seconds
    check "OK saves $where" wait_for 50 test -s "$saved"
    check "with the six keys, in CR LF lines" six_keys_crlf "$saved"
    check "and nothing at $elsewhere" [ ! -e "$elsewhere" ]
    digits "$WORK/$name-saved.png"
    stop
    start "$exe"
    digits "$WORK/$name-next.png"
    stop
    check "the next start reads it (it shows what OK left)" same "$WORK/$name-saved.png" "$WORK/$name-next.png"
    check "which is not what the first start showed" not same "$WORK/$name-first.png" "$WORK/$name-next.png"
}
# The files under folder $1, one per line, sorted.
files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
# Runs a Windows program with its arguments under Wine, its output in the installers' log; its
# exit status in $status.
run_status() {
    status=0
    "$wine_sh" "$@" >>"$WORK/installer.log" 2>&1 || status=$?
}

# The zip: one folder, the deployed program whole, the README and the licences, no config.ini.
cmake -E tar tf "$zip" >"$WORK/zip.txt"
check "the zip holds one folder, $name" [ "$(cut -d/ -f1 "$WORK/zip.txt" | sort -u)" = "$name" ]
sed -n "s|^$name/||p" "$WORK/zip.txt" | grep -v '/$' | LC_ALL=C sort >"$WORK/zipped.txt"
files_in "$deployed" >"$WORK/deployed.txt"
check "it holds every file of the deployed folder" \
    [ -z "$(LC_ALL=C comm -23 "$WORK/deployed.txt" "$WORK/zipped.txt")" ]
for file in Tarvik.exe tarvik-sound.dll README.txt licenses/Tarvik.txt licenses/Qt/LGPL-3.0-only.txt \
    licenses/Qt/GPL-3.0-only.txt licenses/Qt/SOURCE.txt licenses/Qt/qtbase-copyright.txt; do
    check "it holds $file" grep -qx "$file" "$WORK/zipped.txt"
done
check "and no config.ini" not grep -q 'config.ini' "$WORK/zipped.txt"
place="$WORK/U 盘/计时 Tarvik"
mkdir -p "$place"
(cd "$place" && cmake -E tar xf "$zip")
portable="$place/$name"
readme="$portable/README.txt"
check "the README is in Chinese first, then in English" \
    [ "$(grep -n '倒计时器' "$readme" | head -n1 | cut -d: -f1)" -lt "$(grep -n 'count-down timer' "$readme" | cut -d: -f1)" ]
check "it says where the settings go" grep -q '%APPDATA%\\Tarvik\\config.ini' "$readme"
check "and how to let the remote through the firewall, on private networks only" \
    grep -q '只勾选“专用网络”，' "$readme"
qt_source="$portable/licenses/Qt/SOURCE.txt"
check "Qt's source: where it can be had" grep -q 'apt-get source qt6-base=6\.4\.2' "$qt_source"
check "and how it was built" grep -q -- '-DBUILD_SHARED_LIBS=ON' "$qt_source"
for text in "$readme" "$portable/licenses/Tarvik.txt" "$qt_source"; do
    check "${text#"$portable/"}: every line ends with CR LF" [ "$(grep -cv $'\r$' "$text" || true)" = 0 ]
done

# Unpacked where the path has a space and Chinese characters: it runs there and keeps its
# settings beside itself.
chown -R "$user" "$WORK/U 盘"
settings_round portable "$portable/Tarvik.exe" "$portable/config.ini" "config.ini beside the unpacked program" \
    "$APPDATA/Tarvik"

# The installer's and uninstaller's identity: the program's icon (its 48-pixel image of 32 bits,
# the first in MAINICON.ico) and version information.
first_icon() { # the first image of the .ico file $1
    local size offset
    size=$(od -An -tu4 -j14 -N4 "$1" | tr -d ' ') offset=$(od -An -tu4 -j18 -N4 "$1" | tr -d ' ')
    head -c $((offset + size)) "$1" | tail -c "$size" # tail reads to the end: no broken pipe
}
first_icon "$icon" >"$WORK/icon.bin"
version_strings() { wrestool -x --raw --type=16 "$1" | strings -el -n 1 | tr '\n' '|'; }
# Whether file $1 holds the icon's first image among its own (NSIS orders them by size).
has_first_icon() {
    local name
    for name in $(wrestool -l --type=3 "$1" | sed -E 's/.*--name=([0-9]+) .*/\1/'); do
        wrestool -x --raw --type=3 --name="$name" "$1" | cmp -s - "$WORK/icon.bin" && return 0
    done
    return 1
}
identity() { # what file $1 carries
    has_first_icon "$1" || return 1
    local strings
    strings=$(version_strings "$1")
    contains "$strings" "|CompanyName|Brakmoor|" && contains "$strings" "|ProductName|Tarvik|" &&
        contains "$strings" "|ProductVersion|1.0.0|" && contains "$strings" "|FileVersion|1.0.0|"
}
# The sizes of the icon in file $1, as "WIDTH/BITS ..." in its order: the design's 48 and 32
# pixels at 32, 8 and 4 bits, then every size Windows asks for.
all_sizes="48/32 32/32 48/8 32/8 48/4 32/4 16/32 20/32 24/32 40/32 64/32 256/32"
icon_sizes() {
    wrestool -x --type=14 "$1" >"$WORK/group.ico" 2>/dev/null
    icotool -l "$WORK/group.ico" | sed -E 's/.*--width=([0-9]+) .*--bit-depth=([0-9]+).*/\1\/\2/' |
        tr '\n' ' ' | sed 's/ $//'
}
for file in "$portable/Tarvik.exe" "$installer"; do
    check "${file##*/}'s icon has every size ($(icon_sizes "$file"))" [ "$(icon_sizes "$file")" = "$all_sizes" ]
done
echo "the installer's version strings: $(version_strings "$installer")"
check "the installer carries the program's icon and version information 1.0.0 of Brakmoor" identity "$installer"

# A damaged installer refuses to run and installs nothing: NSIS checks its own data first.
programs="$TARVIK_WINEPREFIX/drive_c/Program Files/Tarvik"
size=$(stat -c %s "$installer")
head -c $((size * 3 / 4)) "$installer" >"$WORK/truncated.exe"
cp "$installer" "$WORK/altered.exe"
byte=$(od -An -tu1 -j$((size / 2)) -N1 "$installer" | tr -d ' ')
# shellcheck disable=SC2059 # the format is the byte
printf "\\$(printf %03o $(((byte + 1) % 256)))" |
    dd of="$WORK/altered.exe" bs=1 seek=$((size / 2)) conv=notrunc status=none
for damaged in truncated altered; do
    run_status "$WORK/$damaged.exe" /S
    check "the $damaged installer exits with an error ($status)" [ "$status" != 0 ]
    check "and installs nothing" [ ! -e "$programs" ]
done
# refused_by_hand EXE TITLE WHAT: EXE, started by a person, says why in a box titled TITLE (WHAT
# is the check's words), ends when Enter closes it, and installs nothing.
# The installer's pages show the welcome picture, on Tarvik's sky blue, in their top-left corner.
on_sky() { import -window "$1" "$WORK/page.png" 2>/dev/null && [ "$(pixel "$WORK/page.png" 20 20)" = "#33CCFF" ]; }
not_a_page() { ! on_sky "$1"; }
# refused_by_hand INSTALLER TITLE WHAT [TEST]: started by hand, the installer shows a box titled
# TITLE (one for which TEST, when given, holds) and ends when it is closed, installing nothing.
refused_by_hand() {
    "$wine_sh" "$1" >>"$WORK/installer.log" 2>&1 &
    local pid=$! box
    track $pid
    box=$(find_window "$2") || box=
    if [ -n "$box" ] && [ -n "${4:-}" ]; then
        "$4" "$box" || box=
    fi
    check "$3" [ -n "$box" ]
    check "and ends when the box is closed" press_until "${box:-0}" Return ended $pid
    check "having installed nothing" [ ! -e "$programs" ]
}
# NSIS's own words, in English: the check comes before the installer's pages and their language.
refused_by_hand "$WORK/altered.exe" "NSIS Error" "started by hand, the altered installer says why in a box"

# Started by hand, its pages are in Simplified Chinese: its window has NSIS's Chinese title.
# Cancelled (Esc, then Enter on the question whether to quit), it installs nothing.
"$wine_sh" "$installer" >>"$WORK/installer.log" 2>&1 &
setup=$!
track $setup
# Its first page: the window of that title once it shows the welcome picture on Tarvik's sky
# blue. A key typed earlier may reach a window that comes first: NSIS shows one while it checks
# its own data, when that takes long, and Esc there ends it without a question.
welcome_page() {
    local window
    for window in $(xdotool search --onlyvisible --name '^Tarvik 安装$' 2>/dev/null); do
        on_sky "$window" && { echo "$window"; return 0; }
    done
    return 1
}
page=$(wait_for 150 welcome_page && welcome_page) || page=
check "started by hand, its first page is titled \"Tarvik 安装\"" [ -n "$page" ]
if [ -n "$page" ]; then
    # The question is a second window of that title; Esc does nothing on it.
    question() { xdotool search --onlyvisible --name '^Tarvik 安装$' | grep -vx "$page" | head -n1 | grep .; }
    check "Esc asks whether to quit" press_until "$page" Escape question
    check "Enter on the question ends it" press_until "$(question || echo "$page")" Return ended $setup
fi
check "cancelled, it ends" wait_for 100 ended $setup
check "having installed nothing" [ ! -e "$programs" ]

# On a Windows older than 10 (the prefix made Windows 7 for a while, and made Windows 10 again
# however the test ends) the installer refuses: /S exits with 3, by hand a box says why (a
# window of the installer's title that is not its first page), and nothing is installed.
windows_10() { "$wine_sh" winecfg /v win10 >>"$WORK/installer.log" 2>&1; }
at_exit windows_10
"$wine_sh" winecfg /v win7 >>"$WORK/installer.log" 2>&1
run_status "$installer" /S
check "on Windows 7 the installer /S exits with 3 ($status)" [ "$status" = 3 ]
check "and installs nothing" [ ! -e "$programs" ]
refused_by_hand "$installer" "Tarvik 安装" "started by hand there, a box says why" not_a_page
windows_10

# Only into a folder under Program Files, which only administrators may change: into C:\Tarvik
# /S says why (the box is skipped) and exits with 4, installing nothing.
run_status "$installer" /S '/D=C:\Tarvik'
check "into C:\\Tarvik the installer /S refuses, with exit code 4 ($status)" [ "$status" = 4 ]
check "and installs nothing there" [ ! -e "$TARVIK_WINEPREFIX/drive_c/Tarvik" ]

# The firewall's commands go to a stand-in for netsh.exe (Wine's own, taken before it, has no
# firewall), which logs each: the original is put back however the test ends.
system32="$TARVIK_WINEPREFIX/drive_c/windows/system32"
netsh_log="$system32/netsh.log"
cp "$system32/netsh.exe" "$WORK/netsh.exe"
wine_netsh() {
    cp "$WORK/netsh.exe" "$system32/netsh.exe"
    rm -f "$netsh_log"
    "$wine_sh" reg delete 'HKCU\Software\Wine\DllOverrides' /v netsh.exe /f >>"$WORK/installer.log" 2>&1
}
at_exit wine_netsh
cp "$netsh_stand_in" "$system32/netsh.exe"
chown "$user" "$system32/netsh.exe"
"$wine_sh" reg add 'HKCU\Software\Wine\DllOverrides' /v netsh.exe /d native /f >>"$WORK/installer.log" 2>&1
# What netsh was given, one command a line, without its own path.
netsh_said() { [ ! -f "$netsh_log" ] || tr -d '\r' <"$netsh_log" | sed 's|^"C:\\windows\\system32\\netsh.exe" ||'; }
rule='name="Tarvik" program="C:\Program Files\Tarvik\Tarvik.exe"'
removed="advfirewall firewall delete rule $rule"
added="advfirewall firewall add rule $rule dir=in action=allow enable=yes profile=private,domain"

# /S installs per machine: Program Files, the Start menu of all users, the uninstall list.
install_silently() { run_status "$installer" /S && [ "$status" = 0 ]; }
# The installed files but the uninstaller, and whether they are those of the first install.
installed_files() { files_in "$programs" | grep -vx -e Uninstall.exe -e Tarvik.installed; }
installed_as_first() { cmp -s "$WORK/installed.txt" <(installed_files); }
check "the installer /S exits with 0" install_silently
installed_files >"$WORK/installed.txt"
check "it installs the zip's files into Program Files\\Tarvik" \
    cmp -s "$WORK/installed.txt" <(grep -vx config.ini <(files_in "$portable"))
check "with its uninstaller, Uninstall.exe" [ -f "$programs/Uninstall.exe" ]
check "which carries the same icon and version information" identity "$programs/Uninstall.exe"
check "with every size of the icon" [ "$(icon_sizes "$programs/Uninstall.exe")" = "$all_sizes" ]
shortcut="$TARVIK_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarvik.lnk"
check "the Start menu's shortcut Tarvik.lnk is there" [ -f "$shortcut" ]
check "and points at the installed Tarvik.exe" grep -qaF 'C:\Program Files\Tarvik\Tarvik.exe' "$shortcut"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik'
"$wine_sh" reg query "$uninstall_key" 2>/dev/null | tr -d '\r' >"$WORK/registry.txt" || true
sed 's/^/  /' "$WORK/registry.txt"
registered() { grep -qE "^ +$1 +REG_SZ +$2\$" "$WORK/registry.txt"; }
listed() { "$wine_sh" reg query "$uninstall_key" >/dev/null 2>&1; }
check "the uninstaller is registered as Tarvik" registered DisplayName Tarvik
check "version 1.0.0" registered DisplayVersion '1\.0\.0'
check "publisher Brakmoor" registered Publisher Brakmoor
check "with the program's icon" registered DisplayIcon 'C:\\Program Files\\Tarvik\\Tarvik\.exe,0'
check "and its uninstall command" registered UninstallString '"C:\\Program Files\\Tarvik\\Uninstall\.exe"'
check "and a silent one" registered QuietUninstallString '"C:\\Program Files\\Tarvik\\Uninstall\.exe" /S'
check "it allows the installed Tarvik.exe in through the firewall, on private and domain networks" \
    [ "$(netsh_said)" = "$removed"$'\n'"$added" ]

# The installed program, run as an administrator (Wine's Program Files takes new files, as it
# does for one), keeps its settings in %APPDATA%\Tarvik\config.ini all the same and writes
# nothing into its folder: the installer marked the copy as installed.
installed="$programs/Tarvik.exe"
check "the installer marks the copy as installed" test -f "$programs/Tarvik.installed"
settings_round admin "$installed" "$APPDATA/Tarvik/config.ini" "%APPDATA%\\Tarvik\\config.ini" \
    "$programs/config.ini"
check "and nothing new is in the install folder" installed_as_first
# A school's defaults beside the installed Tarvik.exe, for a user who has no file of their own:
# they show, and OK writes only the user's file.
rm "$APPDATA/Tarvik/config.ini"
printf '%s\r\n' '[main]' 'Tarvik=2700' 'BGColor=255' >"$programs/config.ini"
cp "$programs/config.ini" "$WORK/defaults.ini"
start "$installed"
import -window "$id" "$WORK/defaults.png"
check "the machine's defaults beside the program show (BGColor=255, red)" \
    [ "$(pixel "$WORK/defaults.png" 3 3)" = "#FF0000" ]
settings_ok
check "OK writes the user's file, with the colour that the defaults gave" \
    wait_for 50 grep -q '^BGColor=255' "$APPDATA/Tarvik/config.ini"
check "and leaves the defaults as they were" cmp -s "$WORK/defaults.ini" "$programs/config.ini"
stop
rm "$programs/config.ini" "$APPDATA/Tarvik/config.ini"

# Run by a user who cannot write into Program Files, the same; the next start reads them.
chmod -R a-w "$programs"
settings_round installed "$installed" "$APPDATA/Tarvik/config.ini" "%APPDATA%\\Tarvik\\config.ini" \
    "$programs/config.ini"
cp "$APPDATA/Tarvik/config.ini" "$WORK/settings.ini"

# Installing over a running copy: Windows holds a running Tarvik.exe, so /S stops before it
# copies anything and exits with 2 (by hand, a box asks to close Tarvik and retry).
chmod -R u+w "$programs"
echo damaged >"$programs/README.txt"
start "$installed"
run_status "$installer" /S
check "installing over a running Tarvik /S exits with 2 ($status)" [ "$status" = 2 ]
check "and changes nothing" grep -qx damaged "$programs/README.txt"
check "nor the firewall's rule" [ "$(netsh_said | wc -l)" = 2 ]
stop

# Installing again over the installed copy upgrades it in place and keeps the user's settings.
check "installing again /S exits with 0" install_silently
check "it replaces the installed files in place" cmp -s "$programs/README.txt" "$portable/README.txt"
check "with the same files" installed_as_first
check "and replaces the firewall's rule, not adding a second" \
    [ "$(netsh_said | tail -n2)" = "$removed"$'\n'"$added" ]
check "and keeps the user's settings" cmp -s "$APPDATA/Tarvik/config.ini" "$WORK/settings.ini"
chmod -R a-w "$programs"
start "$installed"
digits "$WORK/upgraded.png"
stop
check "the upgraded program reads them" same "$WORK/installed-saved.png" "$WORK/upgraded.png"

# Uninstalling while it runs stops, exits with 2 and removes nothing. Run in place (_?=), the
# uninstaller's status is its own; else it hands over to a copy of itself and returns at once.
# _?= takes the rest of the command line as it stands, spaces and all, so it is given through a
# batch file: Wine would quote an argument with spaces.
chmod -R u+w "$programs"
printf '@"C:\\Program Files\\Tarvik\\Uninstall.exe" /S _?=C:\\Program Files\\Tarvik\r\n@exit /b %%errorlevel%%\r\n' \
    >"$WORK/uninstall.bat"
start "$installed"
run_status cmd /c "Z:${WORK//\//\\}\\uninstall.bat"
check "uninstalling a running Tarvik /S exits with 2 ($status)" [ "$status" = 2 ]
check "and removes no file" installed_as_first
check "nor the firewall's rule" [ "$(netsh_said | wc -l)" = 4 ]
check "nor the shortcut" [ -f "$shortcut" ]
# A query of the registry may fail on its own while Wine is busy with the running Tarvik: asked
# again, it fails throughout only when the key is gone.
check "nor its registration" wait_for 20 listed
stop

# The silent uninstall removes the program, its folder, its shortcut and its registration, and
# keeps the user's settings. The uninstaller runs from a copy of itself and returns at once:
# each of its effects is waited for.
run_status "C:\\Program Files\\Tarvik\\Uninstall.exe" /S
check "the uninstaller removes the program's folder" wait_for 200 test ! -e "$programs"
check "and the shortcut" wait_for 200 test ! -e "$shortcut"
check "and its registration" wait_for 200 not listed
check "and the firewall's rule" [ "$(netsh_said | wc -l)/$(netsh_said | tail -n1)" = "5/$removed" ]
check "and keeps %APPDATA%\\Tarvik\\config.ini as it was" cmp -s "$APPDATA/Tarvik/config.ini" "$WORK/settings.ini"

"$wine_sh" stop
check "Wine reported no error about the installer's or Tarvik's processes" \
    "$(dirname "$0")/winecheck.sh" "$WORK"/*.log
report windows_packages_test
