#!/usr/bin/env bash
# The remote, from outside. Off (no [remote]): no socket is open and nothing of the network is
# mapped. On, on 127.0.0.1: the tokens are made at start into a config.ini of mode 0600, and
# every row of remote_attacks.py is refused or bounded as it must be, while the count-down that
# a command started keeps changing its digits on the start's whole seconds (bench/xdamage),
# within 50 ms, and /api/v1/state tells the time left that real time gives. A port in use: a box,
# and Tarvik counts on.
# Usage: remote_test.sh PATH_TO_TARVIK PATH_TO_XDAMAGE
source "$(dirname "$0")/xsession.sh"

install_app "$1" "$WORK/app"
[ -f "$WORK/app/tarvik-remote.so" ] || { echo "FAIL: no remote module beside $1"; exit 1; }
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
listening() { ss -ltnpH | grep "pid=$1," | grep -q .; }
mapped() { grep -qE "$2" "/proc/$1/maps"; }

# Off: the design's program, with nothing of the network.
printf '[main]\nTarvik=300\n' >"$WORK/app/config.ini"
start_tarvik "$WORK/app/Tarvik"
sleep 1 # past the first paint, when the modules would load
check "off: no socket is listening" not listening $tarvik
check "off: neither the remote module nor Qt's network is mapped" not mapped $tarvik 'tarvik-remote|Qt6Network|libwslay|libhttp_parser'
stop_tarvik

# On, with tokens to make.
printf '[main]\nTarvik=300\n[remote]\nRemote=1\nPort=%s\nBind=127.0.0.1\n' "$port" >"$WORK/app/config.ini"
start_tarvik "$WORK/app/Tarvik"
check "on: it listens on the port" wait_for 50 listening $tarvik
check "on: the module and Qt's network are mapped" mapped $tarvik 'tarvik-remote'
control=$(sed -n 's/^ControlToken=//p' "$WORK/app/config.ini")
view=$(sed -n 's/^ViewToken=//p' "$WORK/app/config.ini")
check "the tokens were made at start, 22 base64url characters each" \
    grep -qE '^[A-Za-z0-9_-]{22}:[A-Za-z0-9_-]{22}$' <<<"$control:$view"
check "the two tokens differ" [ "$control" != "$view" ]
check "config.ini is its owner's alone" [ "$(stat -c %a "$WORK/app/config.ini")" = 600 ]

"$2" "$id" >"$WORK/damage" &
track $!
wait_for 50 grep -q ready "$WORK/damage"
started=$(date +%s.%N)
curl -s -X POST -H "Authorization: Bearer $control" "http://127.0.0.1:$port/api/v1/start" >"$WORK/start.json"
check "start answers the running state" grep -q '"phase":"running"' "$WORK/start.json"

python3 "$(dirname "$0")/remote_attacks.py" "$port" "$control" "$view" | tee "$WORK/rows"
PASSED=$((PASSED + $(grep -c "^ok:" "$WORK/rows" || true)))
FAILED=$((FAILED + $(grep -c "^FAIL:" "$WORK/rows" || true)))

# Through all of it the count-down kept time: every change of the digits after the first on its
# whole seconds, within 50 ms, and the state's time left what real time gives.
offsets=$(awk -v bar=$((185 - BAR_HEIGHT)) '
    NF >= 5 && $3 + $5 <= bar && $1 - last > 50e6 { t[++n] = $1; last = $1 }
    END { for (i = 2; i <= n; i++) { d = (t[i] - t[1]) / 1e6 % 1000; if (d > 500) d -= 1000; printf "%.0f ", d } }' "$WORK/damage")
echo "the digits' changes, ms off the grid of the first: $offsets"
on_the_grid() {
    [ "$(wc -w <<<"$offsets")" -ge 10 ] &&
        awk '{ for (i = 1; i <= NF; i++) if ($i < -50 || $i > 50) exit 1 }' <<<"$offsets"
}
check "the digits changed on the whole seconds after Start throughout" on_the_grid
state=$(curl -s -H "Authorization: Bearer $view" "http://127.0.0.1:$port/api/v1/state")
# The end is the start (at most half a second after the command was sent) plus the duration,
# and the time left is the end less the state's own clock, to the second.
told_in_time() {
    python3 -c '
import json, sys
state, started = json.loads(sys.argv[1]), float(sys.argv[2])
late = state["ends_at"] / 1000 - (started + 300)
left, remaining = (state["ends_at"] - state["now"]) / 1000, state["remaining"]
print(f"the end {late:.3f} s after the command plus the duration; {remaining} s left, {left:.3f} by the end")
sys.exit(not (0 <= late <= 0.5 and 0 <= remaining - left < 1.05))' "$state" "$started"
}
check "the state tells the time left and the end that real time gives" told_in_time
check "Tarvik still runs" kill -0 $tarvik
stop_tarvik

# A port in use (a socket of its own, which may take the port its connections just left): a
# box, and the count-down goes on.
python3 -c 'import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(); time.sleep(60)' "$port" &
holder=$!
track $holder
wait_for 50 sh -c "ss -ltnH | grep -q '127.0.0.1:$port '"
start_tarvik "$WORK/app/Tarvik"
check "a port in use: a box says so" find_box "$id"
check "a port in use: Tarvik runs on" kill -0 $tarvik
check "a port in use: Tarvik does not listen" not listening $tarvik
stop_tarvik
kill $holder

report remote_test
