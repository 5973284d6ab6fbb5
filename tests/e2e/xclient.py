"""A small X11 protocol client: just what a test needs to look at the screen.

It lists the top-level windows of a program, reads their names, places and pixels, and pings a Qt
program through _NET_WM_PING to learn that its event loop has caught up. Input goes through xdotool,
as a player's mouse and keyboard would; this client only watches.
"""

import os
import socket
import struct


def _pad(n):
    return (n + 3) & ~3


class XError(Exception):
    pass


class Window:
    """A top-level window as the X server sees it now."""

    def __init__(self, wid, name, x, y, width, height, viewable):
        self.wid, self.name = wid, name
        self.x, self.y, self.width, self.height = x, y, width, height
        self.viewable = viewable

    def __repr__(self):
        return f"<0x{self.wid:x} {self.name!r} {self.width}x{self.height}+{self.x}+{self.y}>"


class Display:
    # Request opcodes of the core protocol.
    CHANGE_WINDOW_ATTRIBUTES, GET_WINDOW_ATTRIBUTES, GET_GEOMETRY, QUERY_TREE = 2, 3, 14, 15
    INTERN_ATOM, GET_PROPERTY, SEND_EVENT, TRANSLATE_COORDINATES, GET_IMAGE = 16, 20, 25, 40, 73
    CHANGE_KEYBOARD_CONTROL, AUTO_REPEAT_MODE = 102, 1 << 7
    CLIENT_MESSAGE = 33
    STRUCTURE_NOTIFY = 1 << 17

    def __init__(self, number):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        status, _, _, _, extra = struct.unpack("<BBHHH", self._recv(8))
        body = self._recv(extra * 4)
        if status != 1:
            raise XError("the X server refused the connection: " + body.decode(errors="replace"))
        vendor_len, _, _, formats = struct.unpack_from("<HHBB", body, 16)
        offset = 32 + _pad(vendor_len) + 8 * formats
        self.root = struct.unpack_from("<I", body, offset)[0]
        self.width, self.height = struct.unpack_from("<HH", body, offset + 20)
        self.sequence = 0
        self.events = []
        self.atoms = {}
        self._ping_token = 0
        # Qt answers a ping on the root window with StructureNotify among its masks.
        self._request(self.CHANGE_WINDOW_ATTRIBUTES, 0, struct.pack("<III", self.root, 1 << 11, self.STRUCTURE_NOTIFY))

    def close(self):
        self.sock.close()

    def stop_key_repeat(self):
        """A key held down repeats; a test's key press must never come twice, however long a busy
        machine keeps it down."""
        self._request(self.CHANGE_KEYBOARD_CONTROL, 0, struct.pack("<II", self.AUTO_REPEAT_MODE, 0))
        self.children(self.root)  # a round trip: the server has done it

    # --- the wire ---

    def _recv(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise XError("the X server closed the connection")
            data += chunk
        return data

    def _request(self, opcode, data_byte, body):
        length = 1 + len(body) // 4
        self.sock.sendall(struct.pack("<BBH", opcode, data_byte, length) + body)
        self.sequence = (self.sequence + 1) & 0xFFFF
        return self.sequence

    def _read_packet(self):
        head = self._recv(32)
        kind = head[0] & 0x7F
        if kind == 1:
            extra = struct.unpack_from("<I", head, 4)[0]
            return kind, head + self._recv(extra * 4)
        return kind, head

    def _reply(self, sequence):
        while True:
            kind, packet = self._read_packet()
            seq = struct.unpack_from("<H", packet, 2)[0]
            if kind == 0 and seq == sequence:
                raise XError(f"X error {packet[1]} on request {packet[10]}")
            if kind == 1 and seq == sequence:
                return packet
            if kind > 1:
                self.events.append(packet)

    def _call(self, opcode, data_byte, body):
        return self._reply(self._request(opcode, data_byte, body))

    # --- requests ---

    def atom(self, name):
        if name not in self.atoms:
            raw = name.encode()
            body = struct.pack("<HH", len(raw), 0) + raw + b"\0" * (_pad(len(raw)) - len(raw))
            self.atoms[name] = struct.unpack_from("<I", self._call(self.INTERN_ATOM, 0, body), 8)[0]
        return self.atoms[name]

    def property(self, wid, name):
        """The property's value as bytes (format 8) or a list of numbers (format 32); None when unset."""
        body = struct.pack("<IIIII", wid, self.atom(name), 0, 0, 1 << 16)
        try:
            reply = self._call(self.GET_PROPERTY, 0, body)
        except XError:
            return None  # the window is gone
        fmt, ptype = reply[1], struct.unpack_from("<I", reply, 8)[0]
        count = struct.unpack_from("<I", reply, 16)[0]
        if ptype == 0:
            return None
        if fmt == 8:
            return reply[32:32 + count]
        if fmt == 32:
            return list(struct.unpack_from(f"<{count}I", reply, 32))
        return reply[32:]

    def children(self, wid):
        reply = self._call(self.QUERY_TREE, 0, struct.pack("<I", wid))
        count = struct.unpack_from("<H", reply, 16)[0]
        return list(struct.unpack_from(f"<{count}I", reply, 32))

    def viewable(self, wid):
        return self._call(self.GET_WINDOW_ATTRIBUTES, 0, struct.pack("<I", wid))[26] == 2

    def geometry(self, wid):
        """Place of the window's inside on the screen, and its size."""
        reply = self._call(self.GET_GEOMETRY, 0, struct.pack("<I", wid))
        width, height = struct.unpack_from("<HH", reply, 16)
        reply = self._call(self.TRANSLATE_COORDINATES, 0, struct.pack("<IIhh", wid, self.root, 0, 0))
        x, y = struct.unpack_from("<hh", reply, 12)
        return x, y, width, height

    def windows_of(self, pid):
        """Every top-level window that the process with this id made, viewable or not."""
        found = []
        for wid in self.children(self.root):
            try:
                owner = self.property(wid, "_NET_WM_PID")
                if not owner or owner[0] != pid:
                    continue
                raw = self.property(wid, "_NET_WM_NAME") or self.property(wid, "WM_NAME") or b""
                found.append(Window(wid, raw.decode(errors="replace"), *self.geometry(wid), self.viewable(wid)))
            except XError:
                continue  # it went away while we looked
        return found

    def pixels(self, x, y, width, height):
        """The screen's pixels in this rectangle, as rows of (r, g, b)."""
        x0, y0 = max(0, x), max(0, y)
        width, height = min(width, self.width - x0), min(height, self.height - y0)
        if width <= 0 or height <= 0:
            return []
        body = struct.pack("<IhhHHI", self.root, x0, y0, width, height, 0xFFFFFFFF)
        data = self._call(self.GET_IMAGE, 2, body)[32:]
        rows = []
        for row in range(height):
            line = data[row * width * 4:(row + 1) * width * 4]
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 4)])
        return rows

    def pixel(self, x, y):
        rows = self.pixels(x, y, 1, 1)
        return rows[0][0] if rows else None

    def _client_message(self, wid, *data):
        event = struct.pack("<BBHII5I", self.CLIENT_MESSAGE, 32, 0, wid, self.atom("WM_PROTOCOLS"),
                            *(list(data) + [0] * (5 - len(data))))
        self._request(self.SEND_EVENT, 0, struct.pack("<II", wid, 0) + event)

    def ask_to_close(self, wid):
        """What a window manager sends when the player clicks a window's close box."""
        self._client_message(wid, self.atom("WM_DELETE_WINDOW"), 0)

    def ping(self, wid, timeout):
        """True once the program that owns the window has answered: it has read every event sent before,
        and the requests it made meanwhile (mapping a dialog, say) have reached the server."""
        self._ping_token += 1
        token = self._ping_token
        self._client_message(wid, self.atom("_NET_WM_PING"), token, wid)
        self.sock.settimeout(timeout)
        try:
            while True:
                for i, packet in enumerate(self.events):
                    if packet[0] & 0x7F == self.CLIENT_MESSAGE:
                        data = struct.unpack_from("<5I", packet, 12)
                        if data[0] == self.atom("_NET_WM_PING") and data[1] == token:
                            del self.events[i]
                            return True
                self.events.clear()
                kind, packet = self._read_packet()
                if kind > 1:
                    self.events.append(packet)
        except (socket.timeout, TimeoutError):
            return False
        finally:
            self.sock.settimeout(None)
