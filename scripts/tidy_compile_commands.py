#!/usr/bin/env python3
"""Writes the compile commands that clang-tidy reads, from a build's.

usage: tidy_compile_commands.py <build>/compile_commands.json <out>/compile_commands.json

A unity build compiles batches of sources, each through a generated
unity_<n>_cxx.cxx that includes them, and its compile commands list those
batch files rather than the sources. Each batch's command is given back to
every source it includes, so that clang-tidy checks the files one by one,
with the flags they were built with. The build's precompiled headers are
GCC's, which clang cannot read: the commands go without them (the sources
include what they use).
"""

import json
import re
import sys

INCLUDE = re.compile(r'^#include "(.*)"\s*$')
PCH = re.compile(r" -include \S*cmake_pch\.hxx| -Winvalid-pch")


def batch_sources(path):
    with open(path, encoding="utf-8") as batch:
        return [m.group(1) for m in map(INCLUDE.match, batch) if m]


def main(source, target):
    with open(source, encoding="utf-8") as f:
        entries = json.load(f)
    out = []
    for entry in entries:
        command = PCH.sub("", entry["command"])
        batch = entry["file"]
        if re.search(r"/Unity/unity_\d+_cxx\.cxx$", batch):
            for file in batch_sources(batch):
                out.append({"directory": entry["directory"],
                            "command": command.replace(batch, file),
                            "file": file})
        else:
            out.append(dict(entry, command=command))
    with open(target, "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
