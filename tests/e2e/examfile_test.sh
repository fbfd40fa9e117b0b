#!/usr/bin/env bash
# The real program under Xvfb and openbox started with --exam FILE: the settings come from FILE,
# OK in the settings saves them into config.ini, and FILE keeps its bytes and its time. A FILE
# that cannot be read is said in a box, and Tarvik starts from config.ini.
# Usage: examfile_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/xsession.sh"

install_app "$1" "$WORK/app"
mkdir "$WORK/考试"
exam="$WORK/考试/数学.ini"
printf '[main]\r\nTarvik=5400\r\n[exam]\r\nExam=1\r\nSubject=数学\r\nAnnounce=1800,300\r\n' >"$exam"
touch -d '2026-12-01 08:00:00' "$exam"
cp -p "$exam" "$WORK/exam-before.ini"
printf '[main]\nTarvik=600\n' >"$WORK/app/config.ini"

# Settings, then OK with Enter; config.ini holds the keys once the save is done.
save_through_dialog() {
    click_button "$id" $SETTINGS
    local dialog
    dialog=$(find_window 设置) || { echo "FAIL: no settings dialog"; return 1; }
    xdotool windowactivate --sync "$dialog" key Return
    wait_for 30 gone "$dialog"
}
holds() { grep -qxF "$2" "$1"; }
unchanged() {
    cmp -s "$exam" "$WORK/exam-before.ini" &&
        [ "$(stat -c %Y "$exam")" = "$(stat -c %Y "$WORK/exam-before.ini")" ]
}

# Named as a user in its folder names it.
start_tarvik env -C "$WORK/考试" "$WORK/app/Tarvik" --exam 数学.ini
check "OK closes the dialog" save_through_dialog
for line in Tarvik=5400 "[exam]" Exam=1 Subject=数学 Announce=1800,300; do
    check "config.ini holds $line, from the exam file" wait_for 30 holds "$WORK/app/config.ini" "$line"
done
check "the exam file keeps its bytes and its time" unchanged
stop_tarvik
check "the exam file is as it was after the exit too" unchanged

printf '[main]\nTarvik=600\n' >"$WORK/app/config.ini"
start_tarvik "$WORK/app/Tarvik" --exam "$WORK/考试/没有.ini"
box=$(find_box "$id") || box=
check "a box says that the missing exam file cannot be read" [ -n "$box" ]
[ -z "$box" ] || xdotool windowactivate --sync "$box" key Return
check "the box closes" wait_for 30 gone "${box:-0}"
check "OK closes the dialog" save_through_dialog
check "Tarvik started from config.ini's settings" holds "$WORK/app/config.ini" Tarvik=600
check "no exam file was made" [ ! -e "$WORK/考试/没有.ini" ]
stop_tarvik

report examfile_test
