#!/usr/bin/env python3
"""Pages watching the remote for the benchmark: COUNT WebSockets on 127.0.0.1:PORT, each sending
TOKEN first, then reading every state and answering every ping, for SECONDS.

Usage: pages.py PORT TOKEN COUNT SECONDS"""

import base64
import os
import selectors
import socket
import struct
import sys
import time

port, token, count, seconds = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), float(sys.argv[4])


def frame(opcode, payload):
    mask = os.urandom(4)
    return bytes([0x80 | opcode, 0x80 | len(payload)]) + mask + \
        bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def page():
    s = socket.create_connection(("127.0.0.1", port))
    key = base64.b64encode(os.urandom(16)).decode()
    s.sendall((f"GET /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
               f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
               "Sec-WebSocket-Version: 13\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        head += s.recv(1)
    s.sendall(frame(1, token.encode()))
    return s


pages = [page() for _ in range(count)]
buffers = {s: b"" for s in pages}
sel = selectors.DefaultSelector()
for s in pages:
    sel.register(s, selectors.EVENT_READ)
states = 0
end = time.monotonic() + seconds
while time.monotonic() < end:
    for key, _ in sel.select(timeout=0.2):
        s = key.fileobj
        data = s.recv(65536)
        if not data:
            sys.exit(f"a page was closed after {states} states")
        buffers[s] += data
        while len(buffers[s]) >= 2:
            b = buffers[s]
            length, at = b[1] & 0x7F, 2
            if length == 126:
                if len(b) < 4:
                    break
                length, at = struct.unpack("!H", b[2:4])[0], 4
            if len(b) < at + length:
                break
            opcode, payload = b[0] & 0x0F, b[at:at + length]
            buffers[s] = b[at + length:]
            if opcode == 9:
                s.sendall(frame(10, payload))
            elif opcode == 1:
                states += 1
print(states)
