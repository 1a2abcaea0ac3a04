#!/usr/bin/env python3
"""A fake of the cloud REST API over HTTPS, driven by the test.

It knows no operation: the test says what each method and path answers, and
reads back every request exactly as it arrived. Python 3 standard library only.

    fake_cloud_api.py --host 127.0.0.52 --cert server.pem --key server.key [--port N]

Every request is recorded (method, path, query, headers in arrival order, body)
and answered from the routes the test set; a request without a route gets
404 {"detail": "Not found."}. The TLS handshake runs on the connection's own
thread, so a client that never completes it blocks nobody.

Control protocol (one JSON object per line on stdin; one JSON line answers each
command on stdout, in order; "id" is echoed when given). The first line printed
is {"event":"ready","host":..,"port":..,"pid":..}, or {"event":"error",...}
before exiting with status 2. The peer exits when stdin closes.

    {"cmd":"route","method":"GET","path":"/api/user/","status":200,
     "body":"<text sent as is>" or "body_base64":"...","headers":{"Location":"..."},
     "delay_ms":0,"stall":false,"hold":false}
        sets what METHOD PATH (without query) answers, "delay_ms" after the
        request arrived; "stall": true reads the request and then answers
        nothing until the peer quits; "hold": true keeps every answer back
        until the test releases the route, so that it can act on a request
        (read from "requests") before the client hears back
    {"cmd":"release","method":"POST","path":"/api/device/"}
        answers the held requests of that route, and those that come later
    {"cmd":"requests"} -> {"requests":[{"method","path","query",
        "headers":[[name,value]...],"body"}]}
    {"cmd":"reset"}    forget routes and recorded requests
    {"cmd":"quit"}
"""

import argparse
import base64
import http.server
import json
import os
import ssl
import sys
import threading
import urllib.parse

sys.dont_write_bytecode = True


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.routes = {}
        self.requests = []
        self.stop = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FakeCloudApi"

    def log_message(self, fmt, *args):
        pass

    def _handle(self):
        state = self.server.state
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        parts = urllib.parse.urlsplit(self.path)
        with state.lock:
            state.requests.append(
                {
                    "method": self.command,
                    "path": parts.path,
                    "query": parts.query,
                    "headers": [[k, v] for k, v in self.headers.items()],
                    "body": body.decode("utf-8", errors="replace"),
                }
            )
            route = state.routes.get((self.command, parts.path))
        if route is None:
            route = {"status": 404, "body": '{"detail": "Not found."}'}
        if route.get("stall"):
            self.close_connection = True
            state.stop.wait()
            return
        released = route.get("released")
        if released is not None:
            while not released.wait(0.05):
                if state.stop.is_set():
                    self.close_connection = True
                    return
        if route.get("delay_ms"):
            state.stop.wait(route["delay_ms"] / 1000.0)
        if "body_base64" in route:
            payload = base64.b64decode(route["body_base64"])
        else:
            payload = route.get("body", "").encode("utf-8")
        status = int(route.get("status", 200))
        if status < 200 or status in (204, 304):
            payload = b""  # these answers never carry a body
        self.send_response(status)
        headers = {"Content-Type": "application/json"}
        headers.update(route.get("headers") or {})
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    do_GET = do_POST = do_DELETE = do_PUT = _handle


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def finish_request(self, request, client_address):
        # On the connection's thread: a stuck handshake stalls only itself.
        try:
            request.settimeout(None)
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            try:
                tls.close()
            except OSError:
                pass


def answer(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description="Fake cloud REST API over HTTPS")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    args = parser.parse_args()

    state = State()
    try:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server = TlsServer((args.host, args.port), Handler)
    except (OSError, ssl.SSLError) as e:
        answer({"event": "error", "error": str(e)})
        sys.exit(2)
    server.context = context
    server.state = state
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05})
    thread.daemon = True
    thread.start()
    answer({"event": "ready", "host": args.host, "port": server.server_address[1], "pid": os.getpid()})

    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        msg = {}
        try:
            msg = json.loads(line)
            cmd = msg.get("cmd")
            reply = {"ok": True}
            if cmd == "route":
                route = {k: msg[k] for k in ("status", "body", "body_base64", "headers", "delay_ms", "stall") if k in msg}
                if msg.get("hold"):
                    route["released"] = threading.Event()
                with state.lock:
                    state.routes[(msg["method"], msg["path"])] = route
            elif cmd == "release":
                with state.lock:
                    route = state.routes.get((msg["method"], msg["path"]))
                if route is None or "released" not in route:
                    raise KeyError(f"{msg['method']} {msg['path']} is not held")
                route["released"].set()
            elif cmd == "requests":
                with state.lock:
                    reply["requests"] = list(state.requests)
            elif cmd == "reset":
                with state.lock:
                    state.routes.clear()
                    state.requests.clear()
            elif cmd == "quit":
                answer({"ok": True, "id": msg.get("id")})
                break
            else:
                reply = {"ok": False, "error": f"unknown command {cmd!r}"}
        except (ValueError, KeyError, AttributeError, TypeError) as e:
            msg = msg if isinstance(msg, dict) else {}
            reply = {"ok": False, "error": str(e)}
        if "id" in msg:
            reply["id"] = msg["id"]
        answer(reply)

    state.stop.set()
    server.shutdown()
    server.server_close()


if __name__ == "__main__":
    main()
