#!/usr/bin/python3
"""A minimal client device on the test broker, for checking the broker set-up and the fake
installation without the application's own broker client.

    device_probe.py --info broker.json [--port N] [--ca FILE] [--installation-id N]
                    [--email TEXT] [--wrong-password] [--no-handshake]

It connects over TLS as the device user and does what a client does: passive declaration
of X.<id>.OUT, its queue Q.<user> (auto-delete), the binding <id>.Q.<user>, passive
declaration of X.<id>.IN, consuming without acknowledgements, then the handshake
"<id>.Q.<user>;KMR40731;probe;<email>" with the key <id>.handshake.fenwa.

The first line printed is {"event":"ready","queue":..}, or {"event":"error","error":..,
"reply_code":N|null} before exiting with status 2. Control protocol: see amqp_peer.py.

    {"cmd":"ping"}
    {"cmd":"bind","key":"#"}                        bind the queue to X.<id>.OUT
    {"cmd":"publish","routing_key":..,"hex":..}     publish to X.<id>.IN
    {"cmd":"messages","since":0}  -> {"messages":[{seq,t,exchange,routing_key,hex}],"next":N}
    {"cmd":"wait","messages":N,"timeout_ms":T}      -> {"reached":bool,"messages":n}
    {"cmd":"quit"}
"""

import argparse
import os
import sys

# Keep the source tree free of __pycache__ directories.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pika  # noqa: E402

from amqp_peer import ControlError, ControlLoop, Later, connect, emit, hex_arg, load_info  # noqa: E402
from amqp_peer import now_ms, wait_timeout  # noqa: E402


class DeviceProbe:
    def __init__(self, args, info):
        self.id = args.installation_id if args.installation_id is not None else info["installation_id"]
        user = info["device_user"]
        password = info["device_password"] + ("-wrong" if args.wrong_password else "")
        self.out_exchange = f"X.{self.id}.OUT"
        self.in_exchange = f"X.{self.id}.IN"
        self.queue = "Q." + user
        self.messages = []
        self.connection = connect(info, user, password, port=args.port or info["port"], tls=True,
                                  ca_file=args.ca)
        self.channel = self.connection.channel()
        self.channel.exchange_declare(self.out_exchange, exchange_type="topic", passive=True)
        self.channel.queue_declare(self.queue, durable=False, exclusive=False, auto_delete=True)
        self.channel.queue_bind(self.queue, self.out_exchange, routing_key=f"{self.id}.{self.queue}")
        self.channel.exchange_declare(self.in_exchange, exchange_type="topic", passive=True)
        self.channel.basic_consume(self.queue, self._on_message, auto_ack=True)
        if not args.no_handshake:
            text = f"{self.id}.{self.queue};KMR40731;probe;{args.email}"
            self.channel.basic_publish(self.in_exchange, f"{self.id}.handshake.fenwa",
                                       text.encode("utf-8"))

    def _on_message(self, channel, method, properties, body):
        self.messages.append({"seq": len(self.messages), "t": now_ms(), "exchange": method.exchange,
                              "routing_key": method.routing_key, "hex": body.hex()})

    def cmd_ping(self, msg):
        return {}

    def cmd_bind(self, msg):
        key = msg.get("key")
        if not isinstance(key, str):
            raise ControlError("key must be text")
        self.channel.queue_bind(self.queue, self.out_exchange, routing_key=key)
        return {}

    def cmd_publish(self, msg):
        key = msg.get("routing_key")
        if not isinstance(key, str):
            raise ControlError("routing_key must be text")
        self.channel.basic_publish(self.in_exchange, key, hex_arg(msg.get("hex"), "hex"))
        return {}

    def cmd_messages(self, msg):
        since = msg.get("since", 0)
        if not isinstance(since, int) or since < 0:
            raise ControlError("since must be a number >= 0")
        return {"messages": self.messages[since:], "next": len(self.messages)}

    def cmd_wait(self, msg):
        want = msg.get("messages", 1)
        return Later(lambda: len(self.messages) >= want,
                     lambda timed_out: {"reached": len(self.messages) >= want,
                                        "messages": len(self.messages)},
                     wait_timeout(msg))

    def cmd_quit(self, msg):
        self.loop.stopping = True


def main(argv=None):
    p = argparse.ArgumentParser(description="A client device on the test broker.")
    p.add_argument("--info", required=True)
    p.add_argument("--port", type=int)
    p.add_argument("--ca")
    p.add_argument("--installation-id", type=int)
    p.add_argument("--email", default="probe@example.invalid")
    p.add_argument("--wrong-password", action="store_true")
    p.add_argument("--no-handshake", action="store_true")
    args = p.parse_args(argv)
    try:
        probe = DeviceProbe(args, load_info(args.info))
    except (pika.exceptions.ProbableAccessDeniedError,
            pika.exceptions.ProbableAuthenticationError) as e:
        emit({"event": "error", "error": f"{type(e).__name__}: {e}", "reply_code": 403})
        return 2
    except pika.exceptions.AMQPError as e:
        code = getattr(e, "reply_code", None)
        if code is None and e.args and isinstance(e.args[0], int):
            code = e.args[0]
        emit({"event": "error", "error": f"{type(e).__name__}: {e}", "reply_code": code})
        return 2
    except (OSError, ValueError, KeyError) as e:
        emit({"event": "error", "error": f"{type(e).__name__}: {e}", "reply_code": None})
        return 2
    probe.loop = ControlLoop(probe.connection, probe)
    emit({"event": "ready", "queue": probe.queue})
    try:
        probe.loop.run()
    except pika.exceptions.AMQPError as e:
        print(f"device_probe: lost the broker: {type(e).__name__}: {e}", file=sys.stderr)
        return 3
    finally:
        try:
            probe.connection.close()
        except pika.exceptions.AMQPError:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
