#!/usr/bin/env python3
"""Turns configuration documents (UTF-8 XML) into ".gui" files.

A ".gui" file is the document in UTF-16 little-endian with a byte-order mark,
every byte inverted (255 - b), followed by three bytes that carry nothing.

    make_gui_file.py house.xml                  writes house.gui beside it
    make_gui_file.py house.xml -o DIR/Home.gui  writes that file
    make_gui_file.py a.xml b.xml --out-dir DIR  writes DIR/a.gui and DIR/b.gui

Importable: gui_bytes(text) returns the bytes of one file.
"""

import argparse
import os
import sys

TRAILER = b"\x00\x00\x00"


def gui_bytes(text, bom=True, trailer=TRAILER):
    """The ".gui" bytes of the XML text `text` (a str)."""
    raw = (b"\xff\xfe" if bom else b"") + text.encode("utf-16-le", "surrogatepass")
    return bytes(255 - b for b in raw) + trailer


def main(argv=None):
    p = argparse.ArgumentParser(description="Write .gui files from XML configuration documents.")
    p.add_argument("inputs", nargs="+", help="UTF-8 XML documents")
    p.add_argument("-o", "--output", help="output file (one input only)")
    p.add_argument("--out-dir", help="directory for the outputs (default: beside each input)")
    args = p.parse_args(argv)
    if args.output and len(args.inputs) != 1:
        p.error("--output takes exactly one input")
    for path in args.inputs:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if args.output:
            out = args.output
        else:
            base = os.path.splitext(os.path.basename(path))[0] + ".gui"
            out = os.path.join(args.out_dir or os.path.dirname(path) or ".", base)
        with open(out, "wb") as f:
            f.write(gui_bytes(text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
