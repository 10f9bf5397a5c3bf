#!/usr/bin/env python3
"""An X server that misbehaves in one way, for the hostile-server tests.

    fake_x_server.py BEHAVIOUR

It takes a free display number as Xvfb does (its lock file names its pid,
so that the tests' own Xvfb servers never take the same number), listens on
that display's socket, prints the number on standard output once it
listens, and serves every connection the same way until it is ended:

  partial   the first 8 bytes of an acceptance and a few of its body, then
            nothing
  huge      an acceptance head whose length field announces 256 KB, then
            nothing
  silent    a whole, valid acceptance, then nothing: requests are read and
            never answered
  closes    a whole acceptance, then the connection closes at the first
            request
  errors    a whole acceptance whose resource ids it then refuses: every
            request gets an error (IDChoice for one that makes a resource,
            Implementation for any other)
  errors-after-probe
            on its first two connections (a popup's probe) a whole
            acceptance and replies to what the probe asks, from the third
            on (the popup's own) as errors does
"""
import os
import random
import signal
import socket
import struct
import sys
import threading

BEHAVIOURS = ("partial", "huge", "silent", "closes", "errors", "errors-after-probe")
# The requests that make a resource with an id of the client's choosing.
MAKES_RESOURCE = {1, 45, 53, 55, 78, 93, 94}  # window, font, pixmap, GC, colormap, cursors


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        part = connection.recv(count - len(data))
        if not part:
            return None
        data += part
    return data


def padded(data):
    return data + b"\0" * (-len(data) % 4)


def acceptance(order):
    """A set-up reply as a real server gives it: one screen, one visual."""
    vendor = padded(b"DayKit test server")
    formats = struct.pack(order + "BBB5x", 24, 32, 32)
    visual = struct.pack(order + "IBBHIII4x", 0x21, 4, 8, 256, 0xFF0000, 0xFF00, 0xFF)
    depth = struct.pack(order + "BxH4x", 24, 1) + visual
    screen = struct.pack(order + "IIIIIHHHHHHIBBBB", 0x100, 0x20, 0xFFFFFF, 0, 0, 1024, 768,
                         270, 203, 1, 1, 0x21, 0, 0, 24, 1) + depth
    body = struct.pack(order + "IIIIHHBBBBBBBB4x", 1, 0x200000, 0x1FFFFF, 256,
                       len(b"DayKit test server"), 65535, 1, 1, 0, 0, 32, 32, 8, 255)
    body += vendor + formats + screen
    return struct.pack(order + "BBHHH", 1, 0, 11, 0, len(body) // 4) + body


def replies(order, opcode, sequence):
    """What a real server answers to the probe's requests; None for none."""
    if opcode == 98:  # QueryExtension: not present
        return struct.pack(order + "BBHIBBBB20x", 1, 0, sequence, 0, 0, 0, 0, 0)
    if opcode == 20:  # GetProperty: no such property
        return struct.pack(order + "BBHIIII12x", 1, 0, sequence, 0, 0, 0, 0)
    if opcode == 43:  # GetInputFocus: the pointer's root
        return struct.pack(order + "BBHII20x", 1, 1, sequence, 0, 1)
    if opcode in (55, 60):  # CreateGC, FreeGC
        return b""
    return None


def error(order, opcode, sequence):
    code = 14 if opcode in MAKES_RESOURCE else 17
    return struct.pack(order + "BBHIHB21x", 0, code, sequence, 0x200000, 0, opcode)


connections = 0
counting = threading.Lock()


def serve(connection, behaviour):
    global connections
    with counting:
        connections += 1
        if behaviour == "errors-after-probe":
            behaviour = "replies" if connections <= 2 else "errors"
    try:
        converse(connection, behaviour)
    except OSError:
        pass  # the client went away


def converse(connection, behaviour):
    with connection:
        head = read_exactly(connection, 12)
        if head is None:
            return
        order = "<" if head[0:1] == b"l" else ">"
        name_length, data_length = struct.unpack(order + "HH", head[6:10])
        if read_exactly(connection, len(padded(b"x" * name_length)) +
                        len(padded(b"x" * data_length))) is None:
            return
        reply = acceptance(order)
        if behaviour == "partial":
            connection.sendall(reply[:18])
        elif behaviour == "huge":
            connection.sendall(struct.pack(order + "BBHHH", 1, 0, 11, 0, 0xFFFF) + reply[8:20])
        else:
            connection.sendall(reply)
        sequence = 0
        while True:
            request = read_exactly(connection, 4)
            if request is None or behaviour == "closes":
                return
            opcode = request[0]
            units, = struct.unpack(order + "H", request[2:4])
            if read_exactly(connection, max(units, 1) * 4 - 4) is None:
                return
            sequence = (sequence + 1) & 0xFFFF
            answer = replies(order, opcode, sequence) if behaviour == "replies" else None
            if behaviour in ("errors", "replies"):
                connection.sendall(error(order, opcode, sequence) if answer is None else answer)


def take_display():
    """A display number whose lock file is ours, and its listening socket."""
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    for _ in range(100):
        number = random.randint(200, 5200)
        lock = "/tmp/.X%d-lock" % number
        path = "/tmp/.X11-unix/X%d" % number
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        if os.path.exists(path):
            os.unlink(lock)
            continue
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(path)
        listener.listen(16)
        return number, lock, path, listener
    sys.exit("no free display number")


def main():
    behaviour = sys.argv[1] if len(sys.argv) == 2 else ""
    if behaviour not in BEHAVIOURS:
        sys.exit("usage: fake_x_server.py " + "|".join(BEHAVIOURS))
    number, lock, path, listener = take_display()

    def end(*_):
        for name in (path, lock):
            try:
                os.unlink(name)
            except FileNotFoundError:
                pass
        os._exit(0)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)
    print(number, flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, behaviour), daemon=True).start()


if __name__ == "__main__":
    main()
