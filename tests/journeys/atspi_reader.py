#!/usr/bin/python3
"""Reads a running program's accessibility tree for the journeys.

Runs on the private session bus of a journey (DBUS_SESSION_BUS_ADDRESS set,
the accessibility bus launched) with Debian's python3-pyatspi, so it needs
/usr/bin/python3 and not another interpreter on PATH.

    atspi_reader.py --app fenwa_3

Control protocol: one JSON object per line on stdin, one JSON line answers
each on stdout, in order. The first line printed is {"event":"ready"}.

    {"cmd":"find","role":"push button","name":"Try demo version"}
        -> {"ok":true,"items":[{"role","name","description","x","y","w","h","states","value"}...]}
        every accessible of the application that is showing, with that role
        (optional) and that name (optional; "contains" for a part of the
        name instead), in tree order; x, y, w, h in screen coordinates
    {"cmd":"dump"}   -> {"ok":true,"dump":"..."} the tree as indented text
    {"cmd":"quit"}

Nodes that are not showing are skipped with everything below them, so that
the pages under the one on top (which Qt Quick keeps in the tree) and closed
menus do not match.
"""

import argparse
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

import pyatspi  # noqa: E402

sys.dont_write_bytecode = True

# A node whose subtree is larger than this is cut: a list that runs away
# must not make one answer take minutes.
MAX_NODES = 5000


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    # Nothing is kept between two looks: the cache follows the program's
    # changes only through events, which this reader does not wait for.
    desktop.set_cache_mask(Atspi.Cache.NONE)
    desktop.clear_cache()
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            app.set_cache_mask(Atspi.Cache.NONE)
            app.clear_cache()
            return app
    return None


def describe(node):
    try:
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except Exception:  # noqa: BLE001 - a node without a component has no place
        x = y = w = h = -1
    states = node.getState().getStates()
    try:
        value = node.queryValue().currentValue
    except NotImplementedError:
        value = None
    return {
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "x": x,
        "y": y,
        "w": w,
        "h": h,
        "states": sorted(pyatspi.stateToString(s) for s in states),
        "value": value,
    }


def walk(root):
    """Every showing node below root (root included), depth first, with its depth."""
    stack = [(root, 0)]
    seen = 0
    while stack and seen < MAX_NODES:
        node, depth = stack.pop()
        if node is None:
            continue
        try:
            state = node.getState()
            if depth > 0 and not state.contains(pyatspi.STATE_SHOWING):
                continue
            count = node.childCount
        except Exception:  # noqa: BLE001 - a node that went away meanwhile
            continue
        seen += 1
        yield node, depth
        children = []
        for index in range(count):
            try:
                children.append(node.getChildAtIndex(index))
            except Exception:  # noqa: BLE001
                pass
        stack.extend((child, depth + 1) for child in reversed(children))


def answer(command, app_name):
    cmd = command.get("cmd")
    if cmd == "quit":
        return None
    app = application(app_name)
    if app is None:
        return {"ok": False, "error": "no application named %r on the bus" % app_name}
    if cmd == "find":
        role = command.get("role")
        name = command.get("name")
        part = command.get("contains")
        items = []
        for node, _ in walk(app):
            if role is not None and node.getRoleName() != role:
                continue
            label = node.name or ""
            if name is not None and label != name:
                continue
            if part is not None and part not in label:
                continue
            items.append(describe(node))
        return {"ok": True, "items": items}
    if cmd == "dump":
        lines = []
        for node, depth in walk(app):
            item = describe(node)
            lines.append("%s%s %r %r (%d,%d %dx%d)" % (
                "  " * depth, item["role"], item["name"], item["description"],
                item["x"], item["y"], item["w"], item["h"]))
        return {"ok": True, "dump": "\n".join(lines)}
    return {"ok": False, "error": "unknown command %r" % cmd}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the application's accessible name")
    args = parser.parse_args()
    print(json.dumps({"event": "ready"}), flush=True)
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            command = json.loads(line)
            reply = answer(command, args.app)
        except Exception as error:  # noqa: BLE001 - every command gets its answer
            command = {}
            reply = {"ok": False, "error": "%s: %s" % (type(error).__name__, error)}
        if reply is None:
            break
        if isinstance(command, dict) and "id" in command:
            reply["id"] = command["id"]
        print(json.dumps(reply), flush=True)


if __name__ == "__main__":
    main()
