#!/usr/bin/env bash
# For the Windows core tests under Wine, run as the user nobody when root runs the suite
# (tests/windows/wine.sh): a folder of root's, which takes no new file from nobody, holding a
# config.ini that nobody may write. Without root it cannot be made, and the test that needs it
# is skipped.
# Usage: closedfolder.sh make|remove FOLDER
set -euo pipefail
case "$1" in
make)
    rm -rf "$2"
    [ "$(id -u)" = 0 ] || exit 0
    mkdir -p "$2"
    chmod 755 "$2"
    touch "$2/config.ini"
    chown nobody:nogroup "$2/config.ini"
    ;;
remove) rm -rf "$2" ;;
esac
