#!/usr/bin/env bash
# The remote's pages in a real browser against the real program: a private X session and
# accessibility bus (a11ysession.sh) for Tarvik's window, Debian's Chromium headless through its
# chromium-driver for the pages, all on the loopback (remote_pages.py says what is checked).
# Usage: remote_pages_test.sh PATH_TO_TARVIK
source "$(dirname "$0")/a11ysession.sh"
for tool in chromium chromedriver; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import selenium' ||
    { echo "FAIL: python3-selenium is not installed (scripts/test.sh installs it)"; exit 1; }

install_app "$1" "$WORK/app"
# A port that is free now, on the loopback.
PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
CONTROL=ControlToken_0123456789abc
VIEW=ViewToken-0123456789abcdef
export PORT CONTROL VIEW
cat >"$WORK/app/config.ini" <<EOF2
[main]
Tarvik=90
EnableSound=0
[remote]
Remote=1
Port=$PORT
Bind=127.0.0.1
ControlToken=$CONTROL
ViewToken=$VIEW
EOF2
status=0
/usr/bin/python3 "$(dirname "$0")/remote_pages.py" "$WORK/app" || status=$?
[ $status -eq 0 ] || { echo "-- Tarvik said:"; cat "$WORK/app/tarvik.log"; }
exit $status
