#!/usr/bin/env python3
"""A fake central unit: Vexo over TCP and the configuration web server.

It stands in for a real central unit in the client's tests, as a local
demonstration unit, and by hand. Python 3 standard library only.

    fake_central_unit.py --host 127.0.0.20 --gui-dir DIR [--state FILE] [...]
    fake_central_unit.py --demo --host 127.0.0.2 --control none

Vexo (TCP, --port, default 55956)
    Frames received are cut, checked and recorded. Answers:
      0b (local test) and 03 11 (cloud test)  -> one frame carrying --test-reply
      03 cu type lh ll ff (subscription)     -> the function's report, 10 cu type lh ll status body
      07 cu type lh ll <bytes> (command)     -> applied to the state table; the new
                                                report goes to every open connection
    Unknown addresses and commands a function does not understand get no answer.
    Motors run: a move reports RUNNING, then IDLE at the target once its running
    time (travel_ms * distance / 100) is up; with --motor-report-ms N also every
    N ms on the way, with the position reached and the time still to run.

Configuration web server (HTTP, --http-port, default 55959, same host)
    GET /gui_files/Fenwa_V2.txt   the list of configurations: the file of that name
                                  in --gui-dir, else one made from the *.gui files
                                  there ("KV", "name;mtime in ms;position", "KV")
    GET /gui_files/<name>         a file of --gui-dir; the name is percent-decoded
                                  (UTF-8). Anything that would leave --gui-dir
                                  (separators, "..", symbolic links) gets 403,
                                  a missing file 404.

Demo mode (--demo)
    The demonstration house of ../fixtures: its functions and first states
    (demo_house.json) unless --state is given, and its configuration
    (demo_house.xml, served as "Demo house.gui") unless --gui-dir is given.
    Motors report their way every second unless --motor-report-ms says
    otherwise, and every client is greeted (see --greet), so that it sees the
    house live at once. Everything else behaves as without --demo.

Options (each behaviour can also be changed at run time with "config"):
    --host ADDR            listen address (127.0.0.1; an IPv6 address such as ::1 too)
    --port N               Vexo port (55956; 0 picks a free one)
    --http-port N          web server port (55959; 0 picks a free one)
    --gui-dir DIR          directory served under /gui_files/ (none: empty list, 404s)
    --demo                 the demonstration house (see Demo mode); start only
    --motor-report-ms N    report a running motor's position every N ms (0: only
                           at the start and at the end; the default, 1000 in demo
                           mode); start only
    --state FILE           installation state (JSON, see vexo_installation.py);
                           default: a small house, see --dump-state
    --dump-state           print the default state and exit
    --record FILE          append every received frame as one JSON line
    --control stdio|none   control channel on stdin/stdout (stdio, the default,
                           exits when stdin closes); none: run until SIGTERM/SIGINT
    --greet                send the report of the first function of the state
                           table as soon as a client connects, as a unit does
                           when a state changes (the default in demo mode)
    --silent               answer nothing (frames are still recorded)
    --no-test-reply        do not answer test requests
    --no-subscribe-reply   do not answer subscriptions
    --no-apply             ignore function commands
    --delay-ms N           send every answer N ms late (order kept)
    --split-ms N           send every frame in two writes, N ms apart
    --split-at N           ... cutting after N bytes (default: half the frame)
    --garbage HEX          bytes written before every frame
    --test-reply HEX       payload answered to test requests (0b)
    --http serve|404|stall|endless|off
                           web server behaviour: serve files, 404 everything,
                           never answer, answer 200 with a body that never ends
                           (no length given), or not listen at all
    --verbose              log frames and HTTP requests on stderr

Control protocol (one JSON object per line on stdin; one JSON line answers each
command on stdout, in order; "id" is echoed when given). The first line printed
is {"event":"ready","host":..,"port":..,"http_port":..,"pid":..}, or
{"event":"error","error":..} before exiting with status 2. Every answer has
"ok": true, or "ok": false with "error". Addresses are [cu, type, load]; bytes
are hex text. Times are CLOCK_MONOTONIC milliseconds (float), the clock of
std::chrono::steady_clock and QElapsedTimer on Linux. A frame's "t" is when the
kernel received the bytes that completed it (the socket's receive time stamp),
so a busy moment of this peer does not move it; without time stamps it is the
time of the read.

    {"cmd":"ping"}
    {"cmd":"config", <behaviour keys>}  -> {"config":{...}}  keys: silent,
        answer_tests, answer_subscriptions, apply_commands, delay_ms, split_ms,
        split_at, garbage, test_reply, greet, http ("serve"|"404"|"stall"|"endless"|"off"),
        listen (false: stop accepting Vexo connections; open ones stay)
    {"cmd":"frames","since":0}          -> {"frames":[{"seq","t","conn","hex",
        "payload","command","checksum_ok"}...],"next":N}
    {"cmd":"clear"}                     forget the recorded frames
    {"cmd":"wait","frames":N,"command":C,"connections":M,"timeout_ms":T}
        -> {"reached":bool,"frames":n,"connections":m}; waits until at least N
        frames (of command C, when given) are recorded and M connections were
        accepted since the start or the last reset
    {"cmd":"push","address":[1,1,5]}    send the function's current report
    {"cmd":"push","address":[1,1,5],"body":"ff","status":0}   send this report
        "count": N sends it N times, back to back, or, with "per_second": R,
        paced at R a second in the background (the answer comes at once)
        -> {"sent": number of connections, "t": time the last one was written
        (not with "per_second")}
    {"cmd":"stream","addresses":[[1,1,5],[1,2,1]],"bodies":["ff","00"],
     "count":N,"per_second":R}
        N reports in the background, R a second: the addresses in turn, each
        time round with the next of the bodies (so that every report differs
        from the function's last one); the answer comes at once
    {"cmd":"frame","payload":"10..."}   send any payload as a frame
    {"cmd":"raw","hex":"aa02"}          write bytes as they are
        push/stream/frame/raw go to every open connection, or to "conn": id;
        -> {"sent": number of connections}
    {"cmd":"set","address":[..],"state":{..},"name":"..","report":false}
        change (or add) a function; "report": true also pushes its report
    {"cmd":"state"} / {"cmd":"state","address":[..]}  -> {"state":{..}}
    {"cmd":"close"} / {"cmd":"close","conn":id,"reset":true}
        close open connections (reset: abortive close, the peer sees a reset)
        -> {"closed": n}
    {"cmd":"connections"}  -> {"connections":[{"id","peer","opened","closed"}]}
    {"cmd":"http_requests"} -> {"requests":[{"t","method","path"}],"endless_bytes":n}
        (paths as sent; n: what the endless answers have written so far)
    {"cmd":"reset"}        back to the state table and behaviours of the start;
                           open connections are closed, records forgotten
    {"cmd":"quit"}
"""

import argparse
import asyncio
import http.server
import json
import os
import signal
import socket
import struct
import sys
import threading
import time
import traceback
import urllib.parse

# Keep the source tree free of __pycache__ directories.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import vexo_wire as wire  # noqa: E402
from make_gui_file import gui_bytes  # noqa: E402
from vexo_installation import DEFAULT_STATE, Installation, Function  # noqa: E402

LIST_FILE = "Fenwa_V2.txt"
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")
DEMO_XML = "demo_house.xml"
DEMO_STATE = "demo_house.json"
DEMO_GUI = "Demo house.gui"
DEMO_MOTOR_REPORT_MS = 1000
GUI_PREFIX = "/gui_files/"
HTTP_MODES = ("serve", "404", "stall", "endless", "off")
ENDLESS_CHUNK = b"KV;0;0\n" * 9362  # about 64 kB a write


def now_ms():
    return round(time.monotonic() * 1000.0, 3)


# Linux names; the socket module has no constants for them.
SO_TIMESTAMPNS = getattr(socket, "SO_TIMESTAMPNS", 35)
SCM_TIMESTAMPNS = SO_TIMESTAMPNS
RECV_SIZE = 65536


def _arrival_ms(ancdata):
    """The kernel's receive time of a read, on the CLOCK_MONOTONIC of now_ms()."""
    for level, kind, data in ancdata:
        if level == socket.SOL_SOCKET and kind == SCM_TIMESTAMPNS and len(data) >= 16:
            sec, nsec = struct.unpack("qq", data[:16])
            # The stamp is wall-clock time; the two clocks differ by a constant.
            return round((sec + nsec / 1e9 - (time.time() - time.monotonic())) * 1000.0, 3)
    return now_ms()


class StampedReceiver:
    """Reads one connection's socket with the kernel's receive time stamps.

    The stream transport keeps writing; its own reading is switched off before
    it starts (see _QuietStreamProtocol), and this reads a duplicate of the
    socket's descriptor instead.
    """

    def __init__(self, sock):
        self.sock = sock
        self._waiting = None

    @classmethod
    def attach(cls, transport):
        raw = transport.get_extra_info("socket")
        if raw is None:
            return None
        try:
            sock = socket.socket(fileno=os.dup(raw.fileno()))
        except OSError:
            return None
        try:
            sock.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
        except OSError:
            sock.close()
            return None
        sock.setblocking(False)
        return cls(sock)

    async def recv(self):
        """(bytes, arrival ms); empty bytes once the peer closed or close() ran."""
        loop = asyncio.get_running_loop()
        while self.sock is not None:
            try:
                data, ancdata, _flags, _address = self.sock.recvmsg(
                    RECV_SIZE, socket.CMSG_SPACE(16)
                )
                return data, _arrival_ms(ancdata)
            except (BlockingIOError, InterruptedError):
                pass
            fd = self.sock.fileno()
            self._waiting = loop.create_future()
            loop.add_reader(fd, self._wake)
            try:
                await self._waiting
            finally:
                self._waiting = None
                loop.remove_reader(fd)
        return b"", now_ms()

    def _wake(self):
        if self._waiting is not None and not self._waiting.done():
            self._waiting.set_result(None)

    def close(self):
        """Lets go of the duplicate, so that closing the transport ends the connection."""
        if self.sock is None:
            return
        sock, self.sock = self.sock, None
        asyncio.get_event_loop().remove_reader(sock.fileno())
        self._wake()
        sock.close()


class _QuietStreamProtocol(asyncio.StreamReaderProtocol):
    """A stream whose transport never reads: StampedReceiver does."""

    def connection_made(self, transport):
        super().connection_made(transport)
        # Before the transport registers its reader, so that no byte goes to
        # the stream reader.
        transport.pause_reading()


def log(*parts):
    print("fake_central_unit:", *parts, file=sys.stderr, flush=True)


class ControlError(Exception):
    pass


def _address(msg):
    a = msg.get("address")
    if not isinstance(a, list) or len(a) != 3 or not all(isinstance(x, int) for x in a):
        raise ControlError("address must be [centralUnit, type, load]")
    return tuple(a)


def _hex(value, key):
    try:
        return bytes.fromhex(value or "")
    except (TypeError, ValueError):
        raise ControlError(f"{key} must be hex text")


class Behaviour:
    BOOLS = ("silent", "answer_tests", "answer_subscriptions", "apply_commands", "listen", "greet")
    INTS = ("delay_ms", "split_ms", "split_at")
    HEXES = ("garbage", "test_reply")

    def __init__(self, args):
        self.silent = args.silent
        self.answer_tests = not args.no_test_reply
        self.answer_subscriptions = not args.no_subscribe_reply
        self.apply_commands = not args.no_apply
        self.listen = True
        self.greet = args.greet or args.demo
        self.delay_ms = args.delay_ms
        self.split_ms = args.split_ms
        self.split_at = args.split_at
        self.garbage = args.garbage
        self.test_reply = args.test_reply
        self.http = args.http
        self.validate(vars(self))

    def validate(self, changes):
        for key, value in changes.items():
            if key in self.BOOLS and not isinstance(value, bool):
                raise ControlError(f"{key} must be true or false")
            if key in self.INTS and (
                isinstance(value, bool) or not isinstance(value, int) or value < 0
            ):
                raise ControlError(f"{key} must be a number >= 0")
            if key in self.HEXES:
                _hex(value, key)
            if key == "http" and value not in HTTP_MODES:
                raise ControlError("http must be one of " + ", ".join(HTTP_MODES))

    def to_json(self):
        keys = self.BOOLS + self.INTS + self.HEXES + ("http",)
        return {k: getattr(self, k) for k in keys}


class Connection:
    """One accepted Vexo connection with its own ordered writer."""

    def __init__(self, unit, cid, reader, writer):
        self.unit = unit
        self.id = cid
        self.reader = reader
        self.writer = writer
        self.cutter = wire.FrameCutter()
        self.outgoing = asyncio.Queue()
        peer = writer.get_extra_info("peername")
        self.peer = f"{peer[0]}:{peer[1]}" if peer else ""
        self.opened = now_ms()
        self.closed = None
        self.stamped = None

    @property
    def is_open(self):
        return self.closed is None

    async def run(self):
        writer_task = asyncio.create_task(self._write_loop())
        self.stamped = StampedReceiver.attach(self.writer.transport)
        if self.stamped is None:
            self.writer.transport.resume_reading()
        else:
            # Some Python releases (Debian 12's 3.11.2) still register the
            # transport's own reader after a pause in connection_made, and it
            # would take the bytes first: a resume and a pause take it off.
            self.writer.transport.resume_reading()
            self.writer.transport.pause_reading()
        try:
            while True:
                if self.stamped is not None:
                    data, t = await self.stamped.recv()
                else:
                    data = await self.reader.read(RECV_SIZE)
                    t = now_ms()
                if not data:
                    break
                for frame in self.cutter.feed(data):
                    self.unit.on_frame(self, frame, t)
        except OSError:
            pass
        finally:
            writer_task.cancel()
            self.close()

    def send(self, payload=None, raw=None, answer=False):
        """Queue one frame (or raw bytes); answers wait --delay-ms."""
        if not self.is_open:
            return
        b = self.unit.behaviour
        if raw is not None:
            chunks = [(raw, 0)]
        else:
            frame = wire.wrap(payload)
            prefix = bytes.fromhex(b.garbage)
            if b.split_ms > 0 and len(frame) > 1:
                cut = b.split_at if 0 < b.split_at < len(frame) else len(frame) // 2
                chunks = [(prefix + frame[:cut], b.split_ms), (frame[cut:], 0)]
            else:
                chunks = [(prefix + frame, 0)]
        due = time.monotonic() + (b.delay_ms / 1000.0 if answer else 0.0)
        self.outgoing.put_nowait((due, chunks))

    async def _write_loop(self):
        try:
            while True:
                due, chunks = await self.outgoing.get()
                wait = due - time.monotonic()
                if wait > 0:
                    await asyncio.sleep(wait)
                for data, pause_ms in chunks:
                    self.writer.write(data)
                    await self.writer.drain()
                    if pause_ms:
                        await asyncio.sleep(pause_ms / 1000.0)
        except OSError:
            self.close()

    def close(self, reset=False):
        if not self.is_open:
            return
        self.closed = now_ms()
        if self.stamped is not None:
            self.stamped.close()
        if reset:
            sock = self.writer.get_extra_info("socket")
            if sock is not None:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.writer.transport.abort()
        else:
            self.writer.close()
        self.unit.changed()


class GuiFiles:
    """Maps request targets to files of the served directory, never outside it,
    or to files held in memory (demo mode)."""

    def __init__(self, root, files=None, files_ms=0):
        self.root = os.path.realpath(root) if root else None
        self.files = files  # {name: bytes}, served in place of a directory
        self.files_ms = files_ms  # the time stamp their list gives them

    def lookup(self, target):
        path = target.split("?", 1)[0]
        if not path.startswith(GUI_PREFIX):
            return 404, b"not found\n"
        raw = path[len(GUI_PREFIX) :]
        # Configurations live flat in the directory: a separator, raw or
        # encoded, can only be an attempt to leave it.
        if "/" in raw:
            return 403, b"forbidden\n"
        try:
            name = urllib.parse.unquote(raw, encoding="utf-8", errors="strict")
        except UnicodeDecodeError:
            return 400, b"bad name\n"
        if name in ("", ".", "..") or any(c in name for c in "/\\\0"):
            return 403, b"forbidden\n"
        if self.files is not None:
            if name == LIST_FILE:
                return 200, self.generated_list()
            if name in self.files:
                return 200, self.files[name]
            return 404, b"not found\n"
        if self.root is None:
            return (200, b"KV\nKV\n") if name == LIST_FILE else (404, b"not found\n")
        real = os.path.realpath(os.path.join(self.root, name))
        if os.path.dirname(real) != self.root:
            return 403, b"forbidden\n"
        if name == LIST_FILE and not os.path.exists(real):
            return 200, self.generated_list()
        if not os.path.isfile(real):
            return 404, b"not found\n"
        with open(real, "rb") as f:
            return 200, f.read()

    def generated_list(self):
        lines = ["KV"]
        if self.files is not None:
            names = sorted(n for n in self.files if n.endswith(".gui"))
            for position, n in enumerate(names, start=1):
                lines.append(f"{n[: -len('.gui')]};{self.files_ms};{position}")
            lines.append("KV")
            return ("\n".join(lines) + "\n").encode("utf-8")
        names = sorted(n for n in os.listdir(self.root) if n.endswith(".gui"))
        position = 0
        for n in names:
            name = n[: -len(".gui")]
            if not name or ";" in name or "\n" in name or "\r" in name:
                continue  # cannot stand in a list line
            real = os.path.realpath(os.path.join(self.root, n))
            if os.path.dirname(real) != self.root or not os.path.isfile(real):
                continue  # would not be served
            position += 1
            mtime = int(os.stat(real).st_mtime * 1000)
            lines.append(f"{name};{mtime};{position}")
        lines.append("KV")
        return ("\n".join(lines) + "\n").encode("utf-8")


class GuiRequestHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FakeCentralUnit"

    def log_message(self, fmt, *args):
        if self.server.unit.verbose:
            log("http", fmt % args)

    def do_GET(self):
        self._handle(with_body=True)

    def do_HEAD(self):
        self._handle(with_body=False)

    def _handle(self, with_body):
        unit = self.server.unit
        unit.record_http(self.command, self.path)
        mode = unit.behaviour.http
        if mode == "stall":
            self.close_connection = True
            unit.http_stop.wait()
            return
        if mode == "endless":
            # No length: the body ends when the connection does, which is
            # when the client gives up.
            self.close_connection = True
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            try:
                while with_body and not unit.http_stop.is_set():
                    self.wfile.write(ENDLESS_CHUNK)
                    with unit.http_lock:
                        unit.endless_bytes += len(ENDLESS_CHUNK)
            except ConnectionError:
                pass
            return
        if mode == "404":
            status, body = 404, b"not found\n"
        else:
            status, body = self.server.files.lookup(self.path)
        self.send_response(status)
        is_text = status != 200 or self.path.split("?", 1)[0].endswith(".txt")
        self.send_header("Content-Type", "text/plain; charset=utf-8" if is_text else "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            try:
                self.wfile.write(body)
            except ConnectionError:
                # The client broke the answer off, as it may when it is too long.
                self.close_connection = True


class GuiHttpServer6(http.server.ThreadingHTTPServer):
    """The web server on an IPv6 address such as ::1."""

    address_family = socket.AF_INET6


class GuiServer:
    """The web server, on its own threads so a stalled request blocks nothing."""

    def __init__(self, unit, host, port, root, files=None):
        self.unit = unit
        self.host = host
        self.port = port
        self.files = GuiFiles(root, files, int(time.time() * 1000))
        self.server = None
        self.thread = None

    def start(self):
        server_class = GuiHttpServer6 if ":" in self.host else http.server.ThreadingHTTPServer
        server = server_class((self.host, self.port), GuiRequestHandler)
        server.daemon_threads = True
        server.unit = self.unit
        server.files = self.files
        self.port = server.server_address[1]
        self.server = server
        self.thread = threading.Thread(
            target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True
        )
        self.thread.start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class FakeCentralUnit:
    def __init__(self, args):
        self.args = args
        self.verbose = args.verbose
        self.behaviour = Behaviour(args)
        self.description = self._load_state(args.state)
        self.installation = Installation(self.description)
        self.connections = []
        self.next_connection_id = 1
        self.frames = []
        self.http_requests = []
        self.endless_bytes = 0
        self.http_lock = threading.Lock()
        self.http_stop = threading.Event()
        self.motor_timers = {}
        self.record_file = open(args.record, "a", encoding="utf-8") if args.record else None
        self.vexo_server = None
        self.port = args.port
        self.gui = GuiServer(self, args.host, args.http_port, args.gui_dir, demo_files(args))
        self._changed = asyncio.Event()
        self.stopping = asyncio.Event()

    @staticmethod
    def _load_state(path):
        if not path:
            return DEFAULT_STATE
        with open(path, encoding="utf-8") as f:
            return json.load(f)

    def changed(self):
        """Wake every waiter; each re-checks its own condition."""
        self._changed.set()
        self._changed = asyncio.Event()

    # --- Vexo ----------------------------------------------------------------

    async def start_listening(self):
        loop = asyncio.get_running_loop()

        def protocol():
            return _QuietStreamProtocol(asyncio.StreamReader(), self._accept)

        self.vexo_server = await loop.create_server(
            protocol, self.args.host, self.port, reuse_address=True
        )
        self.port = self.vexo_server.sockets[0].getsockname()[1]

    def stop_listening(self):
        if self.vexo_server is not None:
            self.vexo_server.close()
            self.vexo_server = None

    async def _accept(self, reader, writer):
        conn = Connection(self, self.next_connection_id, reader, writer)
        self.next_connection_id += 1
        self.connections.append(conn)
        if self.verbose:
            log(f"connection {conn.id} from {conn.peer}")
        self.changed()
        self._greet(conn)
        try:
            await conn.run()
        except asyncio.CancelledError:
            pass  # shutting down; ending normally keeps asyncio's stream callback quiet

    def _greet(self, conn):
        """A client of a unit that speaks first knows at once that it is heard
        and starts subscribing without waiting for its first test."""
        if not self.behaviour.greet or self.behaviour.silent:
            return
        first = next(iter(self.installation.functions.values()), None)
        if first is not None:
            conn.send(self.report(first))

    def open_connections(self, only=None):
        return [c for c in self.connections if c.is_open and (only is None or c.id == only)]

    def on_frame(self, conn, frame, t):
        record = {
            "seq": len(self.frames),
            "t": t,
            "conn": conn.id,
            "hex": frame.raw.hex(),
            "payload": frame.payload.hex(),
            "command": frame.command,
            "checksum_ok": frame.checksum_ok,
        }
        self.frames.append(record)
        if self.record_file:
            self.record_file.write(json.dumps(record) + "\n")
            self.record_file.flush()
        if self.verbose:
            log(f"conn {conn.id} received {record['hex']}")
        self.changed()
        try:
            self._answer(conn, frame.payload)
        except Exception:  # a fault of this peer must not end the connection unnoticed
            log(f"cannot answer {record['hex']}:\n" + traceback.format_exc())

    def _answer(self, conn, p):
        b = self.behaviour
        if b.silent or not p:
            return
        if p[0] == wire.CMD_LOCAL_TEST or p == b"\x03\x11":
            if b.answer_tests:
                conn.send(bytes.fromhex(b.test_reply), answer=True)
        elif p[0] == wire.CMD_SUBSCRIBE and len(p) >= 5:
            f = self.installation.get((p[1], p[2], int.from_bytes(p[3:5], "big")))
            if f is not None and b.answer_subscriptions:
                conn.send(self.report(f), answer=True)
        elif p[0] == wire.CMD_FUNCTION and len(p) >= 5:
            f = self.installation.get((p[1], p[2], int.from_bytes(p[3:5], "big")))
            if f is not None and b.apply_commands:
                self._apply(f, p[5:])

    def report(self, f, status=None, body=None):
        return wire.report_payload(
            f.address,
            f.state["status"] if status is None else status,
            f.body() if body is None else body,
        )

    def broadcast(self, payload, answer):
        for c in self.open_connections():
            c.send(payload, answer=answer)

    def _apply(self, f, own):
        due = f.apply(own, time.monotonic())
        if due is None:
            if self.verbose:
                log(f"{f.address}: ignored command {own.hex()}")
            return
        timer = self.motor_timers.pop(f.address, None)
        if timer is not None:
            timer.cancel()
        self.broadcast(self.report(f), answer=True)
        if due > 0 and self.args.motor_report_ms > 0:
            self.motor_timers[f.address] = asyncio.create_task(self._motor_run(f, due))
        elif due > 0:
            self.motor_timers[f.address] = asyncio.get_running_loop().call_later(
                due, self._motor_arrived, f
            )

    async def _motor_run(self, f, due):
        """A move that reports its way, as a unit's motor module does."""
        end = time.monotonic() + due
        step = self.args.motor_report_ms / 1000.0
        while end - time.monotonic() > step:
            await asyncio.sleep(step)
            f.motor_progress(time.monotonic())
            if not self.behaviour.silent:
                self.broadcast(self.report(f), answer=False)
        await asyncio.sleep(max(0.0, end - time.monotonic()))
        self._motor_arrived(f)

    def _motor_arrived(self, f):
        self.motor_timers.pop(f.address, None)
        f.motor_finish()
        if not self.behaviour.silent:
            self.broadcast(self.report(f), answer=True)

    # --- HTTP ----------------------------------------------------------------

    def record_http(self, method, path):
        with self.http_lock:
            self.http_requests.append({"t": now_ms(), "method": method, "path": path})
        if self.verbose:
            log("http", method, path)

    def set_http_mode(self, mode):
        was_off = self.behaviour.http == "off"
        self.behaviour.http = mode
        if mode == "off" and not was_off:
            self.gui.stop()
        elif mode != "off" and was_off:
            self.gui.start()

    # --- control -------------------------------------------------------------

    async def handle(self, msg):
        if not isinstance(msg, dict):
            raise ControlError("a command is a JSON object")
        name = msg.get("cmd")
        handler = getattr(self, "cmd_" + str(name), None)
        if handler is None:
            raise ControlError(f"unknown command {name!r}")
        result = handler(msg)
        if asyncio.iscoroutine(result):
            result = await result
        return result or {}

    def cmd_ping(self, msg):
        return {}

    async def cmd_config(self, msg):
        changes = {k: v for k, v in msg.items() if k not in ("cmd", "id")}
        unknown = set(changes) - set(self.behaviour.to_json())
        if unknown:
            raise ControlError("unknown setting " + ", ".join(sorted(unknown)))
        self.behaviour.validate(changes)
        for key, value in changes.items():
            if key == "http":
                self.set_http_mode(value)
            elif key == "listen":
                if value and self.vexo_server is None:
                    await self.start_listening()
                elif not value:
                    self.stop_listening()
                self.behaviour.listen = value
            else:
                setattr(self.behaviour, key, value)
        return {"config": self.behaviour.to_json()}

    def cmd_frames(self, msg):
        since = msg.get("since", 0)
        if not isinstance(since, int) or since < 0:
            raise ControlError("since must be a number >= 0")
        return {"frames": self.frames[since:], "next": len(self.frames)}

    def cmd_clear(self, msg):
        self.frames = []

    async def cmd_wait(self, msg):
        want_frames = msg.get("frames", 0)
        command = msg.get("command")
        want_conns = msg.get("connections", 0)
        deadline = time.monotonic() + msg.get("timeout_ms", 5000) / 1000.0

        def counts():
            n = sum(1 for f in self.frames if command is None or f["command"] == command)
            return n, len(self.connections)

        while True:
            n, m = counts()
            if n >= want_frames and m >= want_conns:
                return {"reached": True, "frames": n, "connections": m}
            left = deadline - time.monotonic()
            if left <= 0:
                return {"reached": False, "frames": n, "connections": m}
            try:
                await asyncio.wait_for(self._changed.wait(), left)
            except asyncio.TimeoutError:
                pass

    def _targets(self, msg):
        only = msg.get("conn")
        if only is not None and not isinstance(only, int):
            raise ControlError("conn must be a connection id")
        return self.open_connections(only)

    def cmd_push(self, msg):
        address = _address(msg)
        f = self.installation.get(address)
        body = _hex(msg["body"], "body") if "body" in msg else None
        status = msg.get("status")
        if status is not None and not (isinstance(status, int) and 0 <= status <= 255):
            raise ControlError("status must be a byte")
        if f is None:
            if body is None:
                raise ControlError(f"no function at {list(address)}")
            f = Function(address)
        payload = self.report(f, status, body)
        count = msg.get("count", 1)
        per_second = msg.get("per_second", 0)
        if not isinstance(count, int) or count < 1:
            raise ControlError("count must be a number >= 1")
        if not isinstance(per_second, (int, float)) or per_second < 0:
            raise ControlError("per_second must be a number >= 0")
        targets = self._targets(msg)
        if per_second:
            asyncio.create_task(self._stream([payload], targets, count, per_second))
            return {"sent": len(targets)}
        for c in targets:
            for _ in range(count):
                c.send(payload)
        return {"sent": len(targets), "t": now_ms()}

    def cmd_stream(self, msg):
        addresses = msg.get("addresses")
        bodies = msg.get("bodies")
        if not isinstance(addresses, list) or not addresses:
            raise ControlError("addresses must be a list of addresses")
        if not isinstance(bodies, list) or not bodies:
            raise ControlError("bodies must be a list of hex texts")
        count = msg.get("count")
        per_second = msg.get("per_second")
        if not isinstance(count, int) or count < 1:
            raise ControlError("count must be a number >= 1")
        if not isinstance(per_second, (int, float)) or per_second <= 0:
            raise ControlError("per_second must be a number > 0")
        functions = []
        for a in addresses:
            address = _address({"address": a})
            functions.append(self.installation.get(address) or Function(address))
        payloads = [self.report(f, 0, _hex(body, "bodies")) for body in bodies for f in functions]
        targets = self._targets(msg)
        asyncio.create_task(self._stream(payloads, targets, count, per_second))
        return {"sent": len(targets)}

    async def _stream(self, payloads, targets, count, per_second):
        start = time.monotonic()
        sent = 0
        while sent < count:
            due = min(count, int((time.monotonic() - start) * per_second) + 1)
            for c in targets:
                for k in range(sent, due):
                    c.send(payloads[k % len(payloads)])
            sent = due
            await asyncio.sleep(0.005)

    def cmd_frame(self, msg):
        payload = _hex(msg.get("payload"), "payload")
        targets = self._targets(msg)
        for c in targets:
            c.send(payload)
        return {"sent": len(targets)}

    def cmd_raw(self, msg):
        data = _hex(msg.get("hex"), "hex")
        targets = self._targets(msg)
        for c in targets:
            c.send(raw=data)
        return {"sent": len(targets)}

    def cmd_set(self, msg):
        address = _address(msg)
        fields = msg.get("state", {})
        if not isinstance(fields, dict):
            raise ControlError("state must be an object")
        f = self.installation.get(address)
        try:
            if f is None:
                f = Function(address, msg.get("name", ""), fields)
                self.installation.functions[f.address] = f
            else:
                f.update(fields)
                if "name" in msg:
                    f.name = msg["name"]
            f.body()  # a bad value fails here, not later on the wire
        except (ValueError, TypeError, KeyError) as e:
            raise ControlError(f"bad state: {e}")
        if msg.get("report"):
            self.broadcast(self.report(f), answer=False)
        return {"state": f.to_json()}

    def cmd_state(self, msg):
        if "address" not in msg:
            return {"state": self.installation.to_json()}
        f = self.installation.get(_address(msg))
        if f is None:
            raise ControlError(f"no function at {msg['address']}")
        return {"state": f.to_json()}

    def cmd_close(self, msg):
        targets = self._targets(msg)
        for c in targets:
            c.close(reset=bool(msg.get("reset")))
        return {"closed": len(targets)}

    def cmd_connections(self, msg):
        return {
            "connections": [
                {"id": c.id, "peer": c.peer, "opened": c.opened, "closed": c.closed}
                for c in self.connections
            ]
        }

    def cmd_http_requests(self, msg):
        with self.http_lock:
            return {"requests": list(self.http_requests), "endless_bytes": self.endless_bytes}

    async def cmd_reset(self, msg):
        for c in self.open_connections():
            c.close()
        for timer in self.motor_timers.values():
            timer.cancel()
        self.motor_timers.clear()
        self.installation = Installation(self.description)
        initial = Behaviour(self.args)
        if self.vexo_server is None:
            await self.start_listening()
        self.set_http_mode(initial.http)
        self.behaviour = initial
        self.frames = []
        self.connections = []
        with self.http_lock:
            self.http_requests = []
            self.endless_bytes = 0

    def cmd_quit(self, msg):
        self.stopping.set()

    # --- life ----------------------------------------------------------------

    async def start(self):
        await self.start_listening()
        if self.behaviour.http != "off":
            self.gui.start()

    def shutdown(self):
        self.http_stop.set()
        self.stop_listening()
        self.gui.stop()
        for c in self.open_connections():
            c.close()
        if self.record_file:
            self.record_file.close()


def emit(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def read_stdin(loop, queue):
    # Plain os.read: a buffered reader would hold its lock in this thread and
    # abort the interpreter's shutdown.
    pending = b""
    while True:
        try:
            chunk = os.read(0, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            break
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for line in lines:
            if not _hand_over(loop, queue, line):
                return
    if pending:
        _hand_over(loop, queue, pending)
    _hand_over(loop, queue, None)


def _hand_over(loop, queue, item):
    try:
        loop.call_soon_threadsafe(queue.put_nowait, item)
        return True
    except RuntimeError:  # the loop has already ended
        return False


async def control_loop(unit):
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()
    threading.Thread(target=read_stdin, args=(loop, queue), daemon=True).start()
    while not unit.stopping.is_set():
        line = await queue.get()
        if line is None:
            break
        line = line.strip()
        if not line:
            continue
        reply = {}
        try:
            msg = json.loads(line)
            if isinstance(msg, dict) and "id" in msg:
                reply["id"] = msg["id"]
            reply.update(await unit.handle(msg))
            reply["ok"] = True
        except ControlError as e:
            reply.update(ok=False, error=str(e))
        except json.JSONDecodeError as e:
            reply.update(ok=False, error=f"not JSON: {e}")
        except OSError as e:
            reply.update(ok=False, error=str(e))
        emit(reply)
    unit.stopping.set()


async def run(args):
    unit = FakeCentralUnit(args)
    try:
        await unit.start()
    except OSError as e:
        unit.shutdown()
        emit({"event": "error", "error": str(e)})
        return 2
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, unit.stopping.set)
    emit(
        {
            "event": "ready",
            "host": args.host,
            "port": unit.port,
            "http_port": unit.gui.port if unit.behaviour.http != "off" else None,
            "pid": os.getpid(),
        }
    )
    if args.control == "stdio":
        control = asyncio.create_task(control_loop(unit))
    await unit.stopping.wait()
    if args.control == "stdio":
        control.cancel()
    unit.shutdown()
    return 0


def parse_args(argv):
    p = argparse.ArgumentParser(description="Fake central unit (Vexo over TCP and configuration server).")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=55956)
    p.add_argument("--http-port", type=int, default=55959)
    p.add_argument("--gui-dir")
    p.add_argument("--demo", action="store_true")
    p.add_argument("--motor-report-ms", type=int)
    p.add_argument("--state")
    p.add_argument("--dump-state", action="store_true")
    p.add_argument("--record")
    p.add_argument("--control", choices=("stdio", "none"), default="stdio")
    p.add_argument("--greet", action="store_true")
    p.add_argument("--silent", action="store_true")
    p.add_argument("--no-test-reply", action="store_true")
    p.add_argument("--no-subscribe-reply", action="store_true")
    p.add_argument("--no-apply", action="store_true")
    p.add_argument("--delay-ms", type=int, default=0)
    p.add_argument("--split-ms", type=int, default=0)
    p.add_argument("--split-at", type=int, default=0)
    p.add_argument("--garbage", default="")
    p.add_argument("--test-reply", default="0b")
    p.add_argument("--http", choices=HTTP_MODES, default="serve")
    p.add_argument("--verbose", action="store_true")
    return p.parse_args(argv)


def demo_files(args):
    """The demonstration house's configuration, in memory, for demo mode."""
    if not args.demo or args.gui_dir:
        return None
    with open(os.path.join(FIXTURES, DEMO_XML), encoding="utf-8") as f:
        return {DEMO_GUI: gui_bytes(f.read())}


def main(argv=None):
    args = parse_args(argv)
    if args.demo and not args.state:
        args.state = os.path.join(FIXTURES, DEMO_STATE)
    if args.motor_report_ms is None:
        args.motor_report_ms = DEMO_MOTOR_REPORT_MS if args.demo else 0
    if args.motor_report_ms < 0:
        emit({"event": "error", "error": "--motor-report-ms must be 0 or more"})
        return 2
    if args.dump_state:
        print(json.dumps(DEFAULT_STATE, indent=2))
        return 0
    if args.gui_dir and not os.path.isdir(args.gui_dir):
        emit({"event": "error", "error": f"--gui-dir {args.gui_dir} is not a directory"})
        return 2
    try:
        return asyncio.run(run(args))
    except (OSError, ValueError, KeyError, TypeError, ControlError) as e:
        emit({"event": "error", "error": f"{type(e).__name__}: {e}"})
        return 2


if __name__ == "__main__":
    sys.exit(main())
