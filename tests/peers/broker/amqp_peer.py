"""Plumbing shared by the peers that sit on the test broker: the broker's connection data,
the pika connection and the line-based JSON control channel on stdin/stdout.

Control channel: one JSON object per line on stdin; one JSON line answers each command on
stdout, in order, with "ok": true or "ok": false and "error"; "id" is echoed when given.
A command may answer later (a wait); the commands after it are held until it has answered.
Closing stdin ends the peer.

Needs Debian's python3-pika (run with /usr/bin/python3).
"""

import collections
import json
import os
import signal
import sys
import threading
import time

import pika


def now_ms():
    """CLOCK_MONOTONIC in ms, the clock of QElapsedTimer and std::chrono::steady_clock."""
    return round(time.monotonic() * 1000.0, 3)


def emit(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def log(name, *parts):
    print(name + ":", *parts, file=sys.stderr, flush=True)


class ControlError(Exception):
    pass


def hex_arg(value, key):
    try:
        return bytes.fromhex(value or "")
    except (TypeError, ValueError):
        raise ControlError(f"{key} must be hex text")


def load_info(path):
    """The connection data the broker's start script wrote (broker.json)."""
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def connect(info, user, password, port=None, tls=False, ca_file=None):
    params = dict(
        host=info["host"],
        port=port or info["plain_port"],
        virtual_host=info["vhost"],
        credentials=pika.PlainCredentials(user, password),
        connection_attempts=1,
        socket_timeout=5,
        blocked_connection_timeout=10,
    )
    if tls:
        import ssl

        context = ssl.create_default_context(cafile=ca_file or info["ca_file"])
        params["ssl_options"] = pika.SSLOptions(context, info["host"])
    return pika.BlockingConnection(pika.ConnectionParameters(**params))


class Later:
    """The answer of a command that waits: `ready()` is checked after every event, the
    answer is `result(timed_out)` once it is ready or its deadline has passed."""

    def __init__(self, ready, result, timeout_ms):
        self.ready = ready
        self.result = result
        self.deadline = time.monotonic() + timeout_ms / 1000.0


class ControlLoop:
    """Runs the pika connection and the control channel on the calling thread.

    Command handlers are methods `cmd_<name>(msg)` of `handler`, returning a dict to merge
    into the answer, a `Later`, or None.
    """

    def __init__(self, connection, handler):
        self.connection = connection
        self.handler = handler
        self.stopping = False
        self._lines = collections.deque()
        self._pending = None  # (reply, Later)

    def _read_stdin(self):
        # Plain os.read: a buffered reader would hold its lock in this thread and abort the
        # interpreter's shutdown.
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
                if not self._hand_over(line):
                    return
        if pending:
            self._hand_over(pending)
        self._hand_over(None)

    def _hand_over(self, line):
        try:
            self.connection.add_callback_threadsafe(lambda: self._lines.append(line))
            return True
        except Exception:  # the connection has already closed
            return False

    def stop(self, *_):
        self.stopping = True

    def run(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            signal.signal(sig, self.stop)
        threading.Thread(target=self._read_stdin, daemon=True).start()
        while not self.stopping:
            self.connection.process_data_events(time_limit=0.05)
            self._pump()

    def _pump(self):
        while not self.stopping:
            if self._pending is not None:
                reply, later = self._pending
                timed_out = time.monotonic() >= later.deadline
                if not (later.ready() or timed_out):
                    return
                self._pending = None
                reply.update(later.result(timed_out))
                reply["ok"] = True
                emit(reply)
            if not self._lines:
                return
            line = self._lines.popleft()
            if line is None:
                self.stopping = True
                return
            self._handle(line.strip())

    def _handle(self, line):
        if not line:
            return
        reply = {}
        try:
            msg = json.loads(line)
            if not isinstance(msg, dict):
                raise ControlError("a command is a JSON object")
            if "id" in msg:
                reply["id"] = msg["id"]
            method = getattr(self.handler, "cmd_" + str(msg.get("cmd")), None)
            if method is None:
                raise ControlError(f"unknown command {msg.get('cmd')!r}")
            result = method(msg)
            if isinstance(result, Later):
                self._pending = (reply, result)
                return
            reply.update(result or {})
            reply["ok"] = True
        except ControlError as e:
            reply.update(ok=False, error=str(e))
        except json.JSONDecodeError as e:
            reply.update(ok=False, error=f"not JSON: {e}")
        except pika.exceptions.AMQPError as e:
            reply.update(ok=False, error=f"{type(e).__name__}: {e}")
        emit(reply)


def wait_timeout(msg, default=5000):
    timeout = msg.get("timeout_ms", default)
    if not isinstance(timeout, (int, float)) or timeout < 0:
        raise ControlError("timeout_ms must be a number >= 0")
    return timeout
