#!/usr/bin/env python3
"""The remote's doors, tried from outside against the running Tarvik on 127.0.0.1: one row a way
in that must stay shut (or a bound that must hold), each with what the server must answer.

Usage: remote_attacks.py PORT CONTROL_TOKEN VIEW_TOKEN
Prints "ok: ROW" or "FAIL: ROW: WHY" a row; exits 1 when a row failed."""

import base64
import json
import os
import selectors
import socket
import struct
import sys
import time

PORT = int(sys.argv[1])
CONTROL, VIEW = sys.argv[2], sys.argv[3]
HOST = f"127.0.0.1:{PORT}"


def connect():
    return socket.create_connection(("127.0.0.1", PORT), timeout=5)


def request(method, path, headers=None, body=b""):
    """One request on a connection of its own: (status, headers text, body)."""
    lines = [f"{method} {path} HTTP/1.1"]
    given = dict(headers or {})
    given.setdefault("Host", HOST)
    given["Content-Length"] = str(len(body))
    lines += [f"{k}: {v}" for k, v in given.items()]
    raw = ("\r\n".join(lines) + "\r\n\r\n").encode() + body
    with connect() as s:
        try:
            s.sendall(raw)
        except (BrokenPipeError, ConnectionResetError):
            pass  # refused before the whole body was sent: the answer may still be there
        answer = b""
        try:
            while True:
                piece = s.recv(65536)
                if not piece:
                    break
                answer += piece
        except (ConnectionResetError, socket.timeout):
            pass
    head, _, rest = answer.partition(b"\r\n\r\n")
    status = int(head.split(b" ")[1]) if head.startswith(b"HTTP/1.1 ") else 0
    return status, head.decode("latin-1"), rest


def bearer(token):
    return {"Authorization": f"Bearer {token}"}


def expect_status(method, path, status, headers=None, body=b""):
    got, head, rest = request(method, path, headers, body)
    if "access-control-allow-origin" in head.lower():
        return f"an Access-Control-Allow-Origin header: {head}"
    return None if got == status else f"status {got}, not {status}: {rest[:200]!r}"


def close_times(sockets, seconds, start=None):
    """When the server closed each of `sockets`, in seconds from `start` (now when not given;
    None: still open after `seconds`)."""
    start = start or time.monotonic()
    times = {s: None for s in sockets}
    sel = selectors.DefaultSelector()
    for s in sockets:
        s.setblocking(False)
        sel.register(s, selectors.EVENT_READ)
    while any(t is None for t in times.values()) and time.monotonic() - start < seconds:
        for key, _ in sel.select(timeout=0.05):
            try:
                if key.fileobj.recv(4096):
                    continue
            except BlockingIOError:
                continue
            except ConnectionResetError:
                pass
            times[key.fileobj] = time.monotonic() - start
            sel.unregister(key.fileobj)
    sel.close()
    return [times[s] for s in sockets]


def many_at_once():
    sockets = [connect() for _ in range(200)]
    times = close_times(sockets, 1)
    for s in sockets:
        s.close()
    shut = sum(t is not None for t in times)
    time.sleep(0.3)
    if shut != 200 - 64:
        return f"{shut} of 200 closed at once, not the 136 past 64"
    return expect_status("GET", "/api/v1/state", 200, bearer(VIEW))


def silent_clients():
    # 64 are held until they have been silent for 10 s; the rest, past the bound, at once.
    start = time.monotonic()
    sockets = [connect() for _ in range(100)]
    connected = time.monotonic() - start
    times = close_times(sockets, 13, start)
    for s in sockets:
        s.close()
    if any(t is None for t in times):
        return f"{sum(t is None for t in times)} of 100 still open after 13 s"
    # "At once" from the last connection: a connection the kernel's queue had no room for comes
    # a second later, when the client tries again.
    at_once = [t for t in times if t < connected + 1]
    held = [t for t in times if t >= connected + 1]
    if len(at_once) != 100 - 64:
        return f"{len(at_once)} closed at once, not 36 (connected in {connected:.2f} s; {sorted(round(t, 2) for t in times)[:40]})"
    if min(held) < 10 - connected or max(held) > connected + 11.5:
        return f"the held ones closed from {min(held):.1f} s to {max(held):.1f} s, not at 10 s"
    return None


def websocket(headers=None):
    key = base64.b64encode(os.urandom(16)).decode()
    lines = ["GET /api/v1/events HTTP/1.1", f"Host: {HOST}", "Upgrade: websocket",
             "Connection: Upgrade", f"Sec-WebSocket-Key: {key}", "Sec-WebSocket-Version: 13"]
    lines += [f"{k}: {v}" for k, v in (headers or {}).items()]
    s = connect()
    s.sendall(("\r\n".join(lines) + "\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        piece = s.recv(1)
        if not piece:
            break
        head += piece
    return s, int(head.split(b" ")[1]) if head.startswith(b"HTTP/1.1 ") else 0


def send_text(s, text):
    data = text.encode()
    mask = os.urandom(4)
    header = bytes([0x81, 0x80 | len(data)]) if len(data) < 126 else \
        bytes([0x81, 0x80 | 126]) + struct.pack("!H", len(data))
    s.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))


def read_frame(s, timeout):
    """(opcode, payload) of the next frame, or None when none comes in time."""
    s.settimeout(timeout)

    def exactly(n):
        out = b""
        while len(out) < n:
            piece = s.recv(n - len(out))
            if not piece:
                raise ConnectionError("closed")
            out += piece
        return out
    try:
        first, second = exactly(2)
        length = second & 0x7F
        if length == 126:
            length = struct.unpack("!H", exactly(2))[0]
        elif length == 127:
            length = struct.unpack("!Q", exactly(8))[0]
        return first & 0x0F, exactly(length)
    except (socket.timeout, ConnectionError):
        return None


def close_code(s, timeout):
    """The close code the server sends within `timeout`, after any other frames: (code, s)."""
    start = time.monotonic()
    while True:
        frame = read_frame(s, max(0.01, timeout - (time.monotonic() - start)))
        if frame is None:
            return None, time.monotonic() - start
        if frame[0] == 8:
            return struct.unpack("!H", frame[1][:2])[0], time.monotonic() - start


def ws_without_token():
    s, status = websocket()
    if status != 101:
        return f"the upgrade answered {status}"
    code, took = close_code(s, 4)
    s.close()
    if code != 4401:
        return f"closed with {code}, not 4401"
    return None if 1.8 <= took <= 3.0 else f"closed after {took:.2f} s, not 2 s"


def ws_wrong_token():
    s, status = websocket()
    send_text(s, "x" * 22)
    code, took = close_code(s, 2)
    s.close()
    return None if code == 4401 and took < 1 else f"closed with {code} after {took:.2f} s"


def ws_with_token(token):
    s, status = websocket({"Origin": f"http://{HOST}"})
    send_text(s, token)
    frame = read_frame(s, 1)
    s.close()
    if not frame or frame[0] != 1:
        return f"no state at once: {frame}"
    state = json.loads(frame[1])
    return None if state.get("phase") == "running" else f"state {state}"


def ws_foreign_origin():
    s, status = websocket({"Origin": "http://evil.example"})
    s.close()
    return None if status == 403 else f"the upgrade answered {status}, not 403"


def send_pong(s, payload):
    mask = os.urandom(4)
    s.sendall(bytes([0x8A, 0x80 | len(payload)]) + mask +
              bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))


def pings_keep_a_page():
    """Two admitted pages for 16 s: the one that answers the pings stays open, the one that
    does not is closed once it has been silent 10 s (at the ping after that, within 16 s)."""
    answering, _ = websocket()
    silent, _ = websocket()
    for s in (answering, silent):
        send_text(s, VIEW)
        if not read_frame(s, 1):
            return "no state at once"
    start = time.monotonic()
    pings = 0
    silent_closed = None
    sel = selectors.DefaultSelector()
    sel.register(answering, selectors.EVENT_READ, "answering")
    sel.register(silent, selectors.EVENT_READ, "silent")
    while time.monotonic() - start < 16:
        for key, _ in sel.select(timeout=0.1):
            frame = read_frame(key.fileobj, 1)
            if key.data == "answering":
                if frame is None or frame[0] == 8:
                    return f"the page that answers was closed after {time.monotonic() - start:.1f} s"
                if frame[0] == 9:
                    pings += 1
                    send_pong(answering, frame[1])
            elif frame is None or frame[0] == 8:
                silent_closed = time.monotonic() - start
                sel.unregister(silent)
    answering.close()
    silent.close()
    if pings < 3:
        return f"{pings} pings in 16 s, not one every 5 s"
    if silent_closed is None or silent_closed < 10:
        return f"the silent page closed at {silent_closed}, not after 10 s"
    return None


def pairing_closes():
    for i in range(5):
        why = expect_status("POST", "/api/v1/pair", 403, body=b'{"code":"000000"}')
        if why:
            return f"wrong code {i + 1}: {why}"
    return expect_status("POST", "/api/v1/pair", 429, body=b'{"code":"000000"}')


ROWS = [
    ("no token", lambda: expect_status("GET", "/api/v1/state", 401)),
    ("a wrong token", lambda: expect_status("GET", "/api/v1/state", 401, bearer("x" * 22))),
    ("a wrong token on a command", lambda: expect_status("POST", "/api/v1/reset", 401, bearer(VIEW[::-1]))),
    ("the view token on a command", lambda: expect_status("POST", "/api/v1/reset", 403, bearer(VIEW))),
    ("a foreign Host", lambda: expect_status("POST", "/api/v1/reset", 403,
                                             {**bearer(CONTROL), "Host": f"evil.example:{PORT}"})),
    ("a foreign Origin", lambda: expect_status("POST", "/api/v1/reset", 403,
                                               {**bearer(CONTROL), "Origin": "http://evil.example"})),
    ("a foreign Origin's preflight", lambda: expect_status(
        "OPTIONS", "/api/v1/reset", 403, {"Origin": "http://evil.example",
                                          "Access-Control-Request-Method": "POST"})),
    ("a body of 1 MB", lambda: expect_status("POST", "/api/v1/duration", 413, bearer(CONTROL),
                                             b"{" + b" " * (1 << 20) + b"}")),
    ("a header block of 64 KiB", lambda: expect_status("GET", "/api/v1/state", 413,
                                                       {**bearer(VIEW), "X": "a" * 65536})),
    ("200 connections at once", many_at_once),
    ("100 clients that never send", silent_clients),
    ("a WebSocket without its token", ws_without_token),
    ("a WebSocket with a wrong token", ws_wrong_token),
    ("a WebSocket from a foreign page", ws_foreign_origin),
    ("a WebSocket with the view token is told the state", lambda: ws_with_token(VIEW)),
    ("five wrong pairing codes close the exchange", pairing_closes),
    ("a page that answers the pings stays, a silent one is closed", pings_keep_a_page),
    ("the state with the view token", lambda: expect_status("GET", "/api/v1/state", 200, bearer(VIEW))),
]

failed = 0
for name, row in ROWS:
    try:
        why = row()
    except OSError as e:
        why = f"{type(e).__name__}: {e}"
    print(f"ok: {name}" if why is None else f"FAIL: {name}: {why}", flush=True)
    failed += why is not None
sys.exit(1 if failed else 0)
