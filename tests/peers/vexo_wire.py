"""Vexo frames as a central unit writes and reads them.

A frame is a start byte, a length, the payload and a one-byte checksum:

    short (payload n <= 249):  02 | n+2 | payload | (02 + (n+2) + sum(payload)) & ff
    long  (payload n >= 250):  02 | ff | n+4 (u16 BE) | payload | (02 + sum(payload)) & ff

The length counts every byte after the start byte. The long checksum leaves out
the ff marker and the two length bytes. All numbers are big-endian.

The layouts are written out here on purpose: this peer checks the client, so it
must not share the client's codec.
"""

START = 0x02
LONG_MARKER = 0xFF
LONG_FROM = 250  # payload length from which a frame is long
MAX_LONG_PAYLOAD = 0xFFFF - 4

# Command bytes (first payload byte).
CMD_SUBSCRIBE = 3  # 03 cu type load_hi load_lo ff; also the cloud test 03 11
CMD_FUNCTION = 7  # 07 cu type load_hi load_lo <own bytes>
CMD_LOCAL_TEST = 11  # 0b
CMD_REPORT = 16  # 10 cu type load_hi load_lo status <body>


def wrap(payload: bytes) -> bytes:
    """The frame carrying one payload."""
    n = len(payload)
    if n < LONG_FROM:
        head = bytes([START, n + 2])
        checksum = START + (n + 2) + sum(payload)
    else:
        if n > MAX_LONG_PAYLOAD:
            raise ValueError(f"payload of {n} bytes does not fit in a frame")
        head = bytes([START, LONG_MARKER]) + (n + 4).to_bytes(2, "big")
        checksum = START + sum(payload)
    return head + bytes(payload) + bytes([checksum & 0xFF])


def report_payload(address, status: int, body: bytes) -> bytes:
    """Payload of a function report: 10, cu, type, load (u16), status, body."""
    cu, ftype, load = address
    return bytes([CMD_REPORT, cu, ftype]) + load.to_bytes(2, "big") + bytes([status]) + body


class Frame:
    """One frame cut from the byte stream, checked against its checksum."""

    __slots__ = ("raw", "payload", "checksum_ok")

    def __init__(self, raw: bytes):
        self.raw = raw
        if raw[1] == LONG_MARKER:
            self.payload = raw[4:-1]
            expected = START + sum(self.payload)
        else:
            self.payload = raw[2:-1]
            expected = sum(raw[:-1])
        self.checksum_ok = (expected & 0xFF) == raw[-1]

    @property
    def command(self):
        return self.payload[0] if self.payload else None


class FrameCutter:
    """Cuts frames out of a TCP byte stream; keeps partial frames between reads.

    Bytes outside a frame (before a start byte) are counted in `stray`. A length
    field that is too small ends the frame early, as on the client, so the
    record shows what the sender's length field claimed.
    """

    def __init__(self):
        self._buf = bytearray()
        self.stray = 0

    def _wanted(self):
        """Total frame size once the header is in, else None."""
        if len(self._buf) < 2:
            return None
        if self._buf[1] != LONG_MARKER:
            return max(3, self._buf[1] + 1)
        if len(self._buf) < 4:
            return None
        return max(6, int.from_bytes(self._buf[2:4], "big") + 1)

    def feed(self, data: bytes) -> list:
        frames = []
        i = 0
        while i < len(data):
            if not self._buf:
                start = data.find(START, i)
                if start < 0:
                    self.stray += len(data) - i
                    break
                self.stray += start - i
                self._buf.append(START)
                i = start + 1
                continue
            wanted = self._wanted()
            if wanted is None:
                self._buf.append(data[i])
                i += 1
                continue
            take = min(wanted - len(self._buf), len(data) - i)
            self._buf += data[i : i + take]
            i += take
            if len(self._buf) == wanted:
                frames.append(Frame(bytes(self._buf)))
                self._buf.clear()
        return frames
