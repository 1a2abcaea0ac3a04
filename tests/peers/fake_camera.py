#!/usr/bin/env python3
"""A fake IP camera for the tests, on a loopback address.

Serves a still JPEG at any path and an MJPEG stream (multipart/x-mixed-replace)
at paths that start with /mjpeg or end in .mjpg / .mjpeg. It can ask for
digest authentication (RFC 2617, checked here from the RFC, not from the
client's code), for basic authentication, for both, or for nothing. Its first
connections can be held silent (accepted, never answered) or dropped at once.

Prints "READY <port>" on stdout once it listens. Stops by itself after
--lifetime seconds. With --log FILE it appends one JSON object per request
(method, path, authorization, authorized, nc, time) or per raw connection.
"""

import argparse
import base64
import hashlib
import json
import os
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

RED_JPEG = base64.b64decode(
    "/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDQ4R"
    "DgsLEBYQERMUFRUVDA8XGBYUGBIUFRT/2wBDAQMEBAUEBQkFBQkUDQsNFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQU"
    "FBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBT/wAARCAAQABADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAA"
    "AAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAk"
    "M2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKT"
    "lJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QA"
    "HwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdh"
    "cRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hp"
    "anN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk"
    "5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD50ooor8MP9Uz/2Q==")
BLUE_JPEG = base64.b64decode(
    "/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDQ4R"
    "DgsLEBYQERMUFRUVDA8XGBYUGBIUFRT/2wBDAQMEBAUEBQkFBQkUDQsNFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQU"
    "FBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBT/wAARCAAQABADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAA"
    "AAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAk"
    "M2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKT"
    "lJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QA"
    "HwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdh"
    "cRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hp"
    "anN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk"
    "5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD896KKK/1TPhz/2Q==")


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def parse_auth_params(text):
    """Parses key=value and key="quoted value" pairs separated by commas."""
    params, i, n = {}, 0, len(text)
    while i < n:
        while i < n and text[i] in " \t,":
            i += 1
        start = i
        while i < n and text[i] not in "=,":
            i += 1
        key = text[start:i].strip()
        value = ""
        if i < n and text[i] == "=":
            i += 1
            while i < n and text[i] in " \t":
                i += 1
            if i < n and text[i] == '"':
                i += 1
                chars = []
                while i < n and text[i] != '"':
                    if text[i] == "\\" and i + 1 < n:
                        i += 1
                    chars.append(text[i])
                    i += 1
                i += 1
                value = "".join(chars)
            else:
                start = i
                while i < n and text[i] != ",":
                    i += 1
                value = text[start:i].strip()
        if key:
            params[key] = value
    return params


class Camera:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.frames = [open(path, "rb").read() for path in args.jpeg] or [RED_JPEG, BLUE_JPEG]

    def log(self, entry):
        if not self.args.log:
            return
        with self.lock, open(self.args.log, "a", encoding="utf-8") as out:
            out.write(json.dumps(entry) + "\n")

    def challenges(self):
        if self.args.challenge:
            return list(self.args.challenge)
        result = []
        for scheme in self.args.auth.split(","):
            if scheme == "digest":
                parts = ['realm="%s"' % self.args.realm, 'nonce="%s"' % self.args.nonce]
                if self.args.qop != "none":
                    parts.append('qop="%s"' % self.args.qop)
                if self.args.opaque:
                    parts.append('opaque="%s"' % self.args.opaque)
                if self.args.algorithm != "none":
                    parts.append("algorithm=%s" % self.args.algorithm)
                result.append("Digest " + ", ".join(parts))
            elif scheme == "basic":
                result.append('Basic realm="%s"' % self.args.realm)
        if self.args.joined and result:
            result = [", ".join(result)]
        return result

    def check(self, method, path, header):
        """Returns (authorized, nc) for one request."""
        schemes = self.args.auth.split(",")
        if "none" in schemes:
            return True, None
        if header is None:
            return False, None
        scheme, _, rest = header.partition(" ")
        if scheme.lower() == "basic" and "basic" in schemes:
            expected = base64.b64encode(
                ("%s:%s" % (self.args.username, self.args.password)).encode("utf-8")).decode()
            return rest.strip() == expected, None
        if scheme.lower() == "digest" and "digest" in schemes:
            p = parse_auth_params(rest)
            nc = p.get("nc")
            if (p.get("username") != self.args.username or p.get("realm") != self.args.realm
                    or p.get("nonce") != self.args.nonce or p.get("uri") != path):
                return False, nc
            algorithm = p.get("algorithm", "MD5")
            ha1 = md5("%s:%s:%s" % (self.args.username, self.args.realm, self.args.password))
            if algorithm == "MD5-sess":
                ha1 = md5("%s:%s:%s" % (ha1, self.args.nonce, p.get("cnonce", "")))
            qop = p.get("qop")
            if qop == "auth-int":
                ha2 = md5("%s:%s:%s" % (method, path, md5("")))
            else:
                ha2 = md5("%s:%s" % (method, path))
            if qop in ("auth", "auth-int"):
                expected = md5(":".join([ha1, self.args.nonce, nc or "", p.get("cnonce", ""),
                                         qop, ha2]))
            else:
                expected = md5("%s:%s:%s" % (ha1, self.args.nonce, ha2))
            return p.get("response") == expected, nc
        return False, None


def make_handler(camera):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def answer(self, method):
            header = self.headers.get("Authorization")
            authorized, nc = camera.check(method, self.path, header)
            camera.log({"method": method, "path": self.path, "authorization": header,
                        "authorized": authorized, "nc": nc, "time": time.time()})
            if not authorized:
                body = b"unauthorized"
                self.send_response(401)
                for challenge in camera.challenges():
                    self.send_header("WWW-Authenticate", challenge)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if method != "HEAD":
                    self.wfile.write(body)
                return
            path = self.path.split("?", 1)[0]
            if path.startswith("/mjpeg") or path.endswith((".mjpg", ".mjpeg")):
                self.stream(method)
            else:
                self.still(method)

        def still(self, method):
            frame = camera.frames[0]
            if camera.args.delay:
                time.sleep(camera.args.delay / 1000.0)
            self.send_response(200)
            self.send_header("Content-Type", "image/jpeg")
            self.send_header("Content-Length", str(len(frame)))
            self.end_headers()
            if method != "HEAD":
                self.wfile.write(frame)

        def stream(self, method):
            self.send_response(200)
            self.send_header("Content-Type", "multipart/x-mixed-replace; boundary=frame")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            if method == "HEAD":
                return
            try:
                for index in range(camera.args.mjpeg_frames):
                    frame = camera.frames[index % len(camera.frames)]
                    self.wfile.write(b"--frame\r\nContent-Type: image/jpeg\r\n")
                    self.wfile.write(b"Content-Length: %d\r\n\r\n" % len(frame))
                    self.wfile.write(frame + b"\r\n")
                    self.wfile.flush()
                    time.sleep(camera.args.mjpeg_interval / 1000.0)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def do_HEAD(self):
            self.answer("HEAD")

        def do_GET(self):
            self.answer("GET")

    return Handler


class CameraServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, camera, address):
        super().__init__(address, make_handler(camera))
        self.camera = camera
        self.connections = 0

    def finish_request(self, request, client_address):
        args = self.camera.args
        with self.camera.lock:
            self.connections += 1
            index = self.connections
        if index <= args.reset:
            self.camera.log({"connection": True, "treated": "reset"})
            request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            return
        if index <= args.reset + args.silent:
            self.camera.log({"connection": True, "treated": "silent"})
            time.sleep(args.lifetime)
            return
        super().finish_request(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--auth", default="digest",
                        help="none, basic, digest or a comma-joined list such as digest,basic")
    parser.add_argument("--joined", action="store_true",
                        help="send every challenge in one WWW-Authenticate header")
    parser.add_argument("--challenge", action="append", default=[],
                        help="raw WWW-Authenticate value to send instead (repeatable)")
    parser.add_argument("--username", default="u")
    parser.add_argument("--password", default="p")
    parser.add_argument("--realm", default="testrealm@host.com")
    parser.add_argument("--nonce", default="dcd98b7102dd2f0e8b11d0f600bfb0c093")
    parser.add_argument("--opaque", default="5ccc069c403ebaf9f0171e9517f40e41")
    parser.add_argument("--qop", default="auth", help="auth, auth-int, auth,auth-int or none")
    parser.add_argument("--algorithm", default="none", help="MD5, MD5-sess or none")
    parser.add_argument("--reset", type=int, default=0,
                        help="drop this many first connections without an answer")
    parser.add_argument("--silent", type=int, default=0,
                        help="then hold this many connections open without an answer")
    parser.add_argument("--jpeg", action="append", default=[], help="frame file (repeatable)")
    parser.add_argument("--delay", type=int, default=0,
                        help="milliseconds before answering a still picture")
    parser.add_argument("--mjpeg-frames", type=int, default=100)
    parser.add_argument("--mjpeg-interval", type=int, default=100, help="milliseconds")
    parser.add_argument("--log")
    parser.add_argument("--lifetime", type=float, default=120.0, help="seconds")
    args = parser.parse_args()

    camera = Camera(args)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()

    server = CameraServer(camera, (args.host, args.port))
    print("READY %d" % server.server_address[1], flush=True)
    server.serve_forever()

if __name__ == "__main__":
    sys.exit(main())
