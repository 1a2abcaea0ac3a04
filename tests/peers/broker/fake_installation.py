#!/usr/bin/python3
"""A fake installation on the test broker: the central unit as clients meet it through the
cloud.

    fake_installation.py --info BUILD/tests/peers/broker/broker.json [--installation-id N] [...]

It connects as the installation user, binds its own queue to X.<id>.IN with "#" and reads
everything clients publish there. Every message is recorded; the answers go to X.<id>.OUT:

  routing key <id>.handshake.fenwa, body "<id>.Q.<user>;KMR40731;<any>;<email>"
      -> the handshake reply, unframed, with the routing key of the first field (the
         client's queue key): head bytes, the public address (NUL-padded to 16 bytes and
         followed by 7 tail bytes, unless handshake_pad is false). A handshake of any other
         form is recorded with the reason and not answered.
  frame 03 11 (test request)                -> one frame carrying test_reply
  frame 03 cu type lh ll ff (subscription)  -> the function's report 10 cu type lh ll status body
  frame 07 cu type lh ll <bytes> (command)  -> applied to the state table (vexo_installation);
                                               the new report goes to every client
Every message is one frame, as clients expect. Unknown addresses and commands a function
does not understand get no answer; motors run as on the fake central unit.

Routing keys of the answers: a report after a command is published with the key
<id>.<cu>.<type>.<load> (every client with the "#" binding gets it). Test and subscription
answers use the same form (<id>.0.0.0 for tests) while answer_key is "broadcast" (the
default), or the asking client's queue key <id>.Q.<user> (the user being the last part of
the request's routing key) when it is "sender".

Options (each behaviour can also be changed with "config"):
    --info FILE            broker.json of the test broker (required)
    --installation-id N    the installation (default: the one in --info)
    --create-exchanges     declare X.<id>.OUT and X.<id>.IN when they are missing
    --state FILE           state table (JSON, see vexo_installation.py); default: a small house
    --record FILE          append every received message as one JSON line
    --queue NAME           read from this durable queue (made when missing) in place of a private
                           one that goes with the peer, so that what clients publish while no
                           installation listens (across a broker restart) is kept for the next
    --silent               answer nothing (messages are still recorded)
    --no-handshake-reply, --no-test-reply, --no-subscribe-reply, --no-apply
    --delay-ms N           publish every answer N ms late (order kept)
    --public-ip TEXT       address in the handshake reply (127.0.0.1)
    --verbose              log messages on stderr

Control protocol: see amqp_peer.py. The first line printed is
{"event":"ready","installation_id":..,"queue":..,"pid":..}, or {"event":"error","error":..}
before exiting with status 2. Bytes are hex text; addresses are [cu, type, load]; times "t"
are CLOCK_MONOTONIC milliseconds.

    {"cmd":"ping"}
    {"cmd":"config", <behaviour keys>}  -> {"config":{...}}  keys: silent, answer_handshakes,
        answer_tests, answer_subscriptions, apply_commands, delay_ms, test_reply, answer_key
        ("broadcast"|"sender"), public_ip, handshake_head (hex, default "010000"),
        handshake_pad (bool), handshake_tail (hex, 7 bytes), handshake_reply (hex: sent
        verbatim instead of the built reply; null to build it again)
    {"cmd":"messages","since":0}        -> {"messages":[record...],"next":N}
        record: seq, t, exchange, routing_key, hex, properties (those that were set), kind
        ("handshake"|"test"|"subscribe"|"command"|"other"|"malformed"), and
          framed kinds: payload, command, checksum_ok, address (from the payload),
                        key_address and sender (from a key <id>.<cu>.<type>.<load>.<user>)
          handshake:    text, accepted, reason (when not accepted), reply_key
    {"cmd":"clear"}                     forget the recorded messages
    {"cmd":"wait","messages":N,"kind":K,"routing_key":R,"timeout_ms":T}
        -> {"reached":bool,"messages":n}: at least N messages (of that kind / key) recorded
    {"cmd":"push","address":[1,1,5]} / with "body":"ff","status":0   publish a report
    {"cmd":"frame","payload":"10.."}    publish any payload as one frame
    {"cmd":"raw","hex":"0200"}          publish a body as it is (half frames, noise)
        push/frame/raw take "routing_key"; default <id>.<cu>.<type>.<load> for push and
        <id>.0.0.0 otherwise -> {"routing_key":..}
    {"cmd":"set","address":[..],"state":{..},"name":"..","report":false}
    {"cmd":"state"} / {"cmd":"state","address":[..]}  -> {"state":{..}}
    {"cmd":"declare_exchanges","installation_id":N} / {"cmd":"delete_exchanges",...}
        make or remove X.<N>.OUT and X.<N>.IN (default: this installation)
    {"cmd":"quit"}
"""

import argparse
import collections
import json
import os
import sys
import time
import traceback

# Keep the source tree free of __pycache__ directories.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import pika  # noqa: E402

import vexo_wire as wire  # noqa: E402
from amqp_peer import ControlError, ControlLoop, Later, connect, emit, hex_arg, load_info  # noqa: E402
from amqp_peer import log, now_ms, wait_timeout  # noqa: E402
from vexo_installation import DEFAULT_STATE, Function, Installation  # noqa: E402

HANDSHAKE_MARK = "KMR40731"
PUBLIC_IP_FIELD = 16
TAIL_LENGTH = 7
ANSWER_KEYS = ("broadcast", "sender")


class Behaviour:
    BOOLS = ("silent", "answer_handshakes", "answer_tests", "answer_subscriptions",
             "apply_commands", "handshake_pad")
    HEXES = ("test_reply", "handshake_head", "handshake_tail")

    def __init__(self, args):
        self.silent = args.silent
        self.answer_handshakes = not args.no_handshake_reply
        self.answer_tests = not args.no_test_reply
        self.answer_subscriptions = not args.no_subscribe_reply
        self.apply_commands = not args.no_apply
        self.delay_ms = args.delay_ms
        self.test_reply = "0311"
        self.answer_key = "broadcast"
        self.public_ip = args.public_ip
        self.handshake_head = "010000"
        self.handshake_pad = True
        self.handshake_tail = "00" * TAIL_LENGTH
        self.handshake_reply = None
        self.validate(self.to_json())

    def validate(self, changes):
        for key, value in changes.items():
            if key in self.BOOLS and not isinstance(value, bool):
                raise ControlError(f"{key} must be true or false")
            if key in self.HEXES:
                hex_arg(value, key)
            if key == "handshake_reply" and value is not None:
                hex_arg(value, key)
            if key == "delay_ms" and (not isinstance(value, int) or value < 0):
                raise ControlError("delay_ms must be a number >= 0")
            if key == "answer_key" and value not in ANSWER_KEYS:
                raise ControlError("answer_key must be one of " + ", ".join(ANSWER_KEYS))
            if key == "public_ip" and not isinstance(value, str):
                raise ControlError("public_ip must be text")

    def to_json(self):
        keys = self.BOOLS + self.HEXES + ("delay_ms", "answer_key", "public_ip", "handshake_reply")
        return {k: getattr(self, k) for k in keys}

    def handshake_body(self):
        if self.handshake_reply is not None:
            return bytes.fromhex(self.handshake_reply)
        body = bytes.fromhex(self.handshake_head)
        ip = self.public_ip.encode("utf-8")
        if not self.handshake_pad:
            return body + ip
        return body + ip[:PUBLIC_IP_FIELD].ljust(PUBLIC_IP_FIELD, b"\0") + bytes.fromhex(
            self.handshake_tail)


def _address(msg):
    a = msg.get("address")
    if not isinstance(a, list) or len(a) != 3 or not all(isinstance(x, int) for x in a):
        raise ControlError("address must be [centralUnit, type, load]")
    return tuple(a)


def _installation_id(msg, default):
    n = msg.get("installation_id", default)
    if not isinstance(n, int) or n < 0:
        raise ControlError("installation_id must be a number >= 0")
    return n


def single_frame(body):
    """The frame when the body is exactly one complete frame, else None."""
    if len(body) < 3 or body[0] != wire.START:
        return None
    if body[1] == wire.LONG_MARKER:
        if len(body) < 6 or len(body) != int.from_bytes(body[2:4], "big") + 1:
            return None
    elif len(body) != body[1] + 1:
        return None
    return wire.Frame(body)


def exchange_names(installation_id):
    return f"X.{installation_id}.OUT", f"X.{installation_id}.IN"


class FakeInstallation:
    def __init__(self, args, info):
        self.args = args
        self.verbose = args.verbose
        self.id = args.installation_id if args.installation_id is not None else info["installation_id"]
        self.out_exchange, self.in_exchange = exchange_names(self.id)
        self.behaviour = Behaviour(args)
        self.installation = Installation(self._load_state(args.state))
        self.messages = []
        self.motor_timers = {}
        self.outgoing = collections.deque()  # (due, routing key, body)
        self.record_file = open(args.record, "a", encoding="utf-8") if args.record else None
        self.connection = connect(info, info["installation_user"], info["installation_password"])
        self.channel = self.connection.channel()
        self.publisher = None
        if args.create_exchanges:
            self._declare(self.channel, self.id)
        for name in (self.out_exchange, self.in_exchange):
            self.channel.exchange_declare(name, exchange_type="topic", passive=True)
        if args.queue:
            # Outlives this peer and a broker restart: what clients publish while no installation
            # listens waits there for the next one.
            self.queue = self.channel.queue_declare(args.queue, durable=True).method.queue
        else:
            self.queue = self.channel.queue_declare("", exclusive=True, auto_delete=True).method.queue
        self.channel.queue_bind(self.queue, self.in_exchange, routing_key="#")
        self.channel.basic_consume(self.queue, self._on_message, auto_ack=True)

    @staticmethod
    def _load_state(path):
        if not path:
            return DEFAULT_STATE
        with open(path, encoding="utf-8") as f:
            return json.load(f)

    @staticmethod
    def _declare(channel, installation_id):
        for name in exchange_names(installation_id):
            channel.exchange_declare(name, exchange_type="topic", durable=True)

    # --- receiving -----------------------------------------------------------

    def _on_message(self, channel, method, properties, body):
        try:
            self._receive(method, properties, body)
        except Exception:  # a fault of this peer must not end it in the middle of a test
            log("fake_installation", traceback.format_exc())

    def _receive(self, method, properties, body):
        record = {
            "seq": len(self.messages),
            "t": now_ms(),
            "exchange": method.exchange,
            "routing_key": method.routing_key,
            "hex": body.hex(),
            "properties": {k: v if isinstance(v, (int, str)) else str(v)
                           for k, v in vars(properties).items() if v is not None},
        }
        if method.routing_key == f"{self.id}.handshake.fenwa":
            self._on_handshake(record, body)
        else:
            self._on_frame(record, body)
        self.messages.append(record)
        if self.record_file:
            self.record_file.write(json.dumps(record) + "\n")
            self.record_file.flush()
        if self.verbose:
            log("fake_installation", f"received {record['routing_key']} {record['hex']}")

    def _on_handshake(self, record, body):
        record["kind"] = "handshake"
        try:
            text = body.decode("utf-8")
        except UnicodeDecodeError:
            record.update(accepted=False, reason="not UTF-8")
            return
        record["text"] = text
        fields = text.split(";")
        if len(fields) != 4:
            reason = f"{len(fields)} fields, expected 4"
        elif fields[1] != HANDSHAKE_MARK:
            reason = f"second field {fields[1]!r}, expected {HANDSHAKE_MARK!r}"
        elif not fields[0].startswith(f"{self.id}.Q.") or len(fields[0]) == len(f"{self.id}.Q."):
            reason = f"first field {fields[0]!r} is not {self.id}.Q.<user>"
        else:
            reason = None
        record["accepted"] = reason is None
        if reason is not None:
            record["reason"] = reason
            return
        record["reply_key"] = fields[0]
        b = self.behaviour
        if not b.silent and b.answer_handshakes:
            self.publish(fields[0], b.handshake_body(), answer=True)

    def _on_frame(self, record, body):
        frame = single_frame(body)
        if frame is None:
            record["kind"] = "malformed"
            return
        p = frame.payload
        address = (p[1], p[2], int.from_bytes(p[3:5], "big")) if len(p) >= 5 else None
        if p == b"\x03\x11":
            kind = "test"
        elif len(p) == 6 and p[0] == wire.CMD_SUBSCRIBE:
            kind = "subscribe"
        elif len(p) >= 5 and p[0] == wire.CMD_FUNCTION:
            kind = "command"
        else:
            kind = "other"
        record.update(kind=kind, payload=p.hex(), command=frame.command,
                      checksum_ok=frame.checksum_ok)
        if kind in ("subscribe", "command"):
            record["address"] = list(address)
        parts = record["routing_key"].split(".")
        sender = None
        if len(parts) == 5 and all(x.isdigit() for x in parts[:4]):
            record["key_address"] = [int(x) for x in parts[1:4]]
            sender = record["sender"] = parts[4]
        self._answer(kind, p, address, sender)

    def _answer(self, kind, p, address, sender):
        b = self.behaviour
        if b.silent:
            return
        if kind == "test" and b.answer_tests:
            self.publish(self._answer_key(sender, None), wire.wrap(bytes.fromhex(b.test_reply)),
                         answer=True)
        elif kind == "subscribe" and b.answer_subscriptions:
            f = self.installation.get(address)
            if f is not None:
                self.publish(self._answer_key(sender, f.address), wire.wrap(self.report(f)),
                             answer=True)
        elif kind == "command" and b.apply_commands:
            f = self.installation.get(address)
            if f is not None:
                self._apply(f, p[5:])

    def _answer_key(self, sender, address):
        if self.behaviour.answer_key == "sender" and sender:
            return f"{self.id}.Q.{sender}"
        return self._report_key(address)

    def _report_key(self, address):
        cu, ftype, load = address or (0, 0, 0)
        return f"{self.id}.{cu}.{ftype}.{load}"

    def report(self, f, status=None, body=None):
        return wire.report_payload(f.address, f.state["status"] if status is None else status,
                                   f.body() if body is None else body)

    def _apply(self, f, own):
        due = f.apply(own, time.monotonic())
        if due is None:
            if self.verbose:
                log("fake_installation", f"{f.address}: ignored command {own.hex()}")
            return
        timer = self.motor_timers.pop(f.address, None)
        if timer is not None:
            self.connection.remove_timeout(timer)
        self.publish(self._report_key(f.address), wire.wrap(self.report(f)), answer=True)
        if due > 0:
            self.motor_timers[f.address] = self.connection.call_later(
                due, lambda: self._motor_arrived(f))

    def _motor_arrived(self, f):
        self.motor_timers.pop(f.address, None)
        f.motor_finish()
        if not self.behaviour.silent:
            self.publish(self._report_key(f.address), wire.wrap(self.report(f)), answer=True)

    # --- publishing ----------------------------------------------------------

    def publish(self, routing_key, body, answer=False):
        """Publish to the OUT exchange; answers wait delay_ms, and order is kept."""
        delay = self.behaviour.delay_ms / 1000.0 if answer else 0.0
        self.outgoing.append((time.monotonic() + delay, routing_key, body))
        if delay > 0:
            self.connection.call_later(delay, self._flush)
        else:
            self._flush()

    def _flush(self):
        while self.outgoing and self.outgoing[0][0] <= time.monotonic() + 0.001:
            _, key, body = self.outgoing.popleft()
            try:
                if self.publisher is None or not self.publisher.is_open:
                    self.publisher = self.connection.channel()
                self.publisher.basic_publish(self.out_exchange, key, body)
            except pika.exceptions.AMQPError as e:
                # A test may have deleted the exchange; the broker then closes the channel.
                log("fake_installation", f"publishing to {key} failed: {e}")
                self.publisher = None

    # --- control -------------------------------------------------------------

    def cmd_ping(self, msg):
        return {}

    def cmd_config(self, msg):
        changes = {k: v for k, v in msg.items() if k not in ("cmd", "id")}
        unknown = set(changes) - set(self.behaviour.to_json())
        if unknown:
            raise ControlError("unknown setting " + ", ".join(sorted(unknown)))
        self.behaviour.validate(changes)
        for key, value in changes.items():
            setattr(self.behaviour, key, value)
        return {"config": self.behaviour.to_json()}

    def cmd_messages(self, msg):
        since = msg.get("since", 0)
        if not isinstance(since, int) or since < 0:
            raise ControlError("since must be a number >= 0")
        return {"messages": self.messages[since:], "next": len(self.messages)}

    def cmd_clear(self, msg):
        self.messages = []

    def cmd_wait(self, msg):
        want = msg.get("messages", 1)
        kind = msg.get("kind")
        key = msg.get("routing_key")
        timeout = wait_timeout(msg)

        def count():
            return sum(1 for m in self.messages
                       if (kind is None or m["kind"] == kind)
                       and (key is None or m["routing_key"] == key))

        return Later(lambda: count() >= want,
                     lambda timed_out: {"reached": count() >= want, "messages": count()}, timeout)

    def _key(self, msg, default):
        key = msg.get("routing_key", default)
        if not isinstance(key, str):
            raise ControlError("routing_key must be text")
        return key

    def cmd_push(self, msg):
        address = _address(msg)
        f = self.installation.get(address)
        body = hex_arg(msg["body"], "body") if "body" in msg else None
        status = msg.get("status")
        if status is not None and not (isinstance(status, int) and 0 <= status <= 255):
            raise ControlError("status must be a byte")
        if f is None:
            if body is None:
                raise ControlError(f"no function at {list(address)}")
            f = Function(address)
        key = self._key(msg, self._report_key(address))
        self.publish(key, wire.wrap(self.report(f, status, body)))
        return {"routing_key": key}

    def cmd_frame(self, msg):
        key = self._key(msg, self._report_key(None))
        self.publish(key, wire.wrap(hex_arg(msg.get("payload"), "payload")))
        return {"routing_key": key}

    def cmd_raw(self, msg):
        key = self._key(msg, self._report_key(None))
        self.publish(key, hex_arg(msg.get("hex"), "hex"))
        return {"routing_key": key}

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
            self.publish(self._report_key(f.address), wire.wrap(self.report(f)))
        return {"state": f.to_json()}

    def cmd_state(self, msg):
        if "address" not in msg:
            return {"state": self.installation.to_json()}
        f = self.installation.get(_address(msg))
        if f is None:
            raise ControlError(f"no function at {msg['address']}")
        return {"state": f.to_json()}

    def _exchange_channel(self, msg, action):
        n = _installation_id(msg, self.id)
        channel = self.connection.channel()
        try:
            action(channel, n)
        except pika.exceptions.ChannelClosedByBroker as e:
            raise ControlError(f"broker refused: {e.reply_code} {e.reply_text}")
        if channel.is_open:
            channel.close()
        return n

    def cmd_declare_exchanges(self, msg):
        n = self._exchange_channel(msg, self._declare)
        if n == self.id:
            # Removing the IN exchange removed our binding with it.
            self.channel.queue_bind(self.queue, self.in_exchange, routing_key="#")
        return {"exchanges": list(exchange_names(n))}

    def cmd_delete_exchanges(self, msg):
        def delete(channel, n):
            for name in exchange_names(n):
                channel.exchange_delete(name)

        return {"exchanges": list(exchange_names(self._exchange_channel(msg, delete)))}

    def cmd_quit(self, msg):
        self.loop.stopping = True

    def close(self):
        if self.record_file:
            self.record_file.close()
        try:
            self.connection.close()
        except pika.exceptions.AMQPError:
            pass


def parse_args(argv):
    p = argparse.ArgumentParser(description="Fake installation on the test broker.")
    p.add_argument("--info", required=True)
    p.add_argument("--installation-id", type=int)
    p.add_argument("--create-exchanges", action="store_true")
    p.add_argument("--state")
    p.add_argument("--record")
    p.add_argument("--queue")
    p.add_argument("--silent", action="store_true")
    p.add_argument("--no-handshake-reply", action="store_true")
    p.add_argument("--no-test-reply", action="store_true")
    p.add_argument("--no-subscribe-reply", action="store_true")
    p.add_argument("--no-apply", action="store_true")
    p.add_argument("--delay-ms", type=int, default=0)
    p.add_argument("--public-ip", default="127.0.0.1")
    p.add_argument("--verbose", action="store_true")
    return p.parse_args(argv)


def main(argv=None):
    args = parse_args(argv)
    try:
        fake = FakeInstallation(args, load_info(args.info))
    except (OSError, ValueError, KeyError, TypeError, ControlError, pika.exceptions.AMQPError) as e:
        emit({"event": "error", "error": f"{type(e).__name__}: {e}"})
        return 2
    fake.loop = ControlLoop(fake.connection, fake)
    emit({"event": "ready", "installation_id": fake.id, "queue": fake.queue, "pid": os.getpid()})
    try:
        fake.loop.run()
    except pika.exceptions.AMQPError as e:
        log("fake_installation", f"lost the broker: {type(e).__name__}: {e}")
        return 3
    finally:
        fake.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
