# Builds the icon font KorvaneIcons from SVG icons. Run by fontforge:
#   fontforge -quiet -lang=py -script make_icon_font.py MAPPING SVG_DIR OUT.ttf
# MAPPING lists one glyph per line: code point (hex), icon name, transform
# (-, rotate90, or badge: drawn at 5/8 of its size about the em's centre, so
# that it sits inside a disc of the font's size) and a description; lines
# starting with # are skipped.
import math
import os
import sys

import fontforge
import psMat

EM = 1024
# The icons are square; a small descent keeps them centred on a line of text.
DESCENT = 128


def read_mapping(path):
    glyphs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 3:
                sys.exit("%s:%d: expected code point, icon and transform" % (path, number))
            glyphs.append((int(fields[0], 16), fields[1], fields[2]))
    return glyphs


def main():
    mapping, svg_dir, out = sys.argv[1:4]
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = EM - DESCENT
    font.descent = DESCENT
    font.fontname = font.familyname = font.fullname = "KorvaneIcons"
    font.copyright = "Glyphs from Bootstrap Icons, MIT licence"
    font.version = "1.0"

    seen = set()
    for code, icon, transform in read_mapping(mapping):
        if code in seen:
            sys.exit("code point %04X listed twice" % code)
        seen.add(code)
        source = os.path.join(svg_dir, icon + ".svg")
        if not os.path.exists(source):
            sys.exit("no icon %s for code point %04X" % (source, code))
        glyph = font.createChar(code, "uni%04X" % code)
        # fontforge maps the SVG's view box onto the em square, from the
        # descent to the ascent, which centres the icon on a line of text.
        glyph.importOutlines(source)
        centre_y = (EM - 2 * DESCENT) / 2
        if transform == "rotate90":
            glyph.transform(psMat.compose(
                psMat.translate(-EM / 2, -centre_y),
                psMat.compose(psMat.rotate(math.pi / 2), psMat.translate(EM / 2, centre_y))))
        elif transform == "badge":
            glyph.transform(psMat.compose(
                psMat.translate(-EM / 2, -centre_y),
                psMat.compose(psMat.scale(0.625), psMat.translate(EM / 2, centre_y))))
        elif transform != "-":
            sys.exit("unknown transform %s for code point %04X" % (transform, code))
        glyph.width = EM
        glyph.correctDirection()
        glyph.round()

    font.generate(out, flags=("opentype",))


main()
