#!/usr/bin/env python3
"""An RTSP test camera for the tests (GStreamer's RTSP server), on loopback.

Serves one stream at /stream: a solid colour (--colour, 0xRRGGBB), 320 x 240,
as JPEG (4:2:0, which RTP can carry) over RTP, so that no H.264 encoder is
needed. With --username and --password it asks for basic authentication
(the RTSP server's own).

Prints "READY <port>" on stdout once it listens. Stops by itself after
--lifetime seconds.
"""

import argparse
import os
import sys
import threading

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--colour", default="0xff0000")
    parser.add_argument("--username")
    parser.add_argument("--password")
    parser.add_argument("--lifetime", type=float, default=120.0, help="seconds")
    args = parser.parse_args()

    Gst.init(None)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()

    server = GstRtspServer.RTSPServer()
    server.set_address(args.host)
    server.set_service(str(args.port))

    factory = GstRtspServer.RTSPMediaFactory()
    colour = 0xFF000000 | int(args.colour, 16)
    factory.set_launch(
        "( videotestsrc is-live=true pattern=solid-color foreground-color=%d "
        "! video/x-raw,format=I420,width=320,height=240,framerate=10/1 ! jpegenc quality=95 "
        "! rtpjpegpay name=pay0 pt=26 )" % colour)
    factory.set_shared(True)

    if args.username is not None:
        auth = GstRtspServer.RTSPAuth()
        token = GstRtspServer.RTSPToken()
        token.set_string(GstRtspServer.RTSP_TOKEN_MEDIA_FACTORY_ROLE, "user")
        auth.add_basic(GstRtspServer.RTSPAuth.make_basic(args.username, args.password), token)
        server.set_auth(auth)
        permissions = GstRtspServer.RTSPPermissions()
        permissions.add_role("user")
        permissions.add_permission_for_role("user", GstRtspServer.RTSP_PERM_MEDIA_FACTORY_ACCESS,
                                            True)
        permissions.add_permission_for_role("user", GstRtspServer.RTSP_PERM_MEDIA_FACTORY_CONSTRUCT,
                                            True)
        factory.set_permissions(permissions)

    server.get_mount_points().add_factory("/stream", factory)
    if server.attach(None) == 0:
        print("could not listen", file=sys.stderr)
        return 1
    print("READY %d" % server.get_bound_port(), flush=True)
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
