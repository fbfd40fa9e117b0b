#!/bin/sh
# Runs a test program as the unprivileged user "nobody" when started as root (root ignores
# permission bits), else as it is. The program is copied where that user can reach it.
# Usage: unprivileged.sh PROGRAM [ARGUMENTS...]
if [ "$(id -u)" != 0 ]; then
    exec "$@"
fi
program=$1
shift
place=$(mktemp -d)
chmod 755 "$place"
cp "$program" "$place/"
cd "$place" || exit 1
setpriv --reuid=nobody --regid=nogroup --clear-groups env TMPDIR=/tmp "$place/$(basename "$program")" "$@"
status=$?
cd / && rm -rf "$place"
exit $status
