#!/usr/bin/python3
"""Builds the faces' display fonts (TrueType) from the outline data.

    build_display_fonts.py DATA.json OUTPUT_FOLDER

Every family of DATA.json becomes OUTPUT_FOLDER/<file>. Data that would make a
font the faces cannot use (a glyph whose ink leaves the line, an unknown
segment, a character that is not one code point) stops the build with a
message that names the family and the glyph.
"""

import json
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

# 2000-01-01, so that a rebuild from the same data gives the same bytes.
FIXED_TIMESTAMP = 3029529600


class DataError(Exception):
    pass


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def stroke_outline(start, end, width, gap):
    """A segment between two points: a hexagon with pointed ends."""
    (x0, y0), (x1, y1) = start, end
    length = math.hypot(x1 - x0, y1 - y0)
    if length <= 2 * gap + width:
        raise DataError(f"segment {start}-{end} is too short for its width")
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy, ux
    half = width / 2
    body = gap + half

    def at(along, across):
        return (round(x0 + ux * along + nx * across), round(y0 + uy * along + ny * across))

    return [at(gap, 0), at(body, half), at(length - body, half), at(length - gap, 0),
            at(length - body, -half), at(body, -half)]


def contours_of(family, spec, name):
    """The closed contours of one glyph, outer ones clockwise, holes counter-clockwise."""
    contours = []
    for segment in spec.get("segments", "").split():
        if segment not in family["segments"]:
            raise DataError(f"glyph {name!r} lights unknown segment {segment!r}")
        start, end = family["segments"][segment]
        contours.append((stroke_outline(start, end, family["strokeWidth"], family["tipGap"]), False))
    for shape in spec.get("shapes", "").split():
        if shape not in family["shapes"]:
            raise DataError(f"glyph {name!r} uses unknown shape {shape!r}")
        entry = family["shapes"][shape]
        contours.append(([tuple(p) for p in entry["polygon"]], bool(entry.get("hole", False))))
    oriented = []
    for points, hole in contours:
        area = signed_area(points)
        if area == 0:
            raise DataError(f"glyph {name!r} has a contour without area")
        # TrueType fills clockwise contours; a hole runs the other way.
        if (area > 0) != hole:
            points = list(reversed(points))
        oriented.append(points)
    return oriented


def glyph_name(char):
    code = ord(char)
    return "space" if code == 0x20 else f"uni{code:04X}"


def resolve(family, char, seen=()):
    spec = family["glyphs"][char]
    if "same" in spec:
        target = spec["same"]
        if target not in family["glyphs"] or target in seen:
            raise DataError(f"glyph {char!r} copies {target!r}, which is missing or copies back")
        return resolve(family, target, seen + (char,))
    return spec


def build_family(data, family, folder):
    upm = data["unitsPerEm"]
    ascent, descent = family["ascent"], family["descent"]
    order = [".notdef"]
    cmap = {}
    outlines = {}
    advances = {}

    # .notdef: an empty box, so a character the font lacks shows as missing.
    box = [(60, 0), (60, ascent - 60), (family["advance"] - 60, ascent - 60), (family["advance"] - 60, 0)]
    inner = [(110, 50), (family["advance"] - 110, 50), (family["advance"] - 110, ascent - 110),
             (110, ascent - 110)]
    outlines[".notdef"] = [list(reversed(box)) if signed_area(box) > 0 else box,
                           inner if signed_area(inner) > 0 else list(reversed(inner))]
    advances[".notdef"] = family["advance"]

    for char in family["glyphs"]:
        if len(char) != 1:
            raise DataError(f"glyph key {char!r} is not one character")
        name = glyph_name(char)
        try:
            spec = resolve(family, char)
            outlines[name] = contours_of(family, spec, char)
        except DataError as error:
            raise DataError(f"{family['family']}: {error}") from None
        advances[name] = family["glyphs"][char].get("advance", spec.get("advance", family["advance"]))
        order.append(name)
        cmap[ord(char)] = name

    glyphs = {}
    for name in order:
        pen = TTGlyphPen(None)
        for contour in outlines[name]:
            pen.moveTo(contour[0])
            for point in contour[1:]:
                pen.lineTo(point)
            pen.closePath()
        glyphs[name] = pen.glyph()
        ys = [y for contour in outlines[name] for _, y in contour]
        # Ink outside the line would be clipped by the cells the faces draw into.
        if ys and (max(ys) > ascent or min(ys) < -descent):
            raise DataError(f"{family['family']}: glyph {name} reaches {min(ys)}..{max(ys)}, "
                            f"outside the line {-descent}..{ascent}")

    builder = FontBuilder(upm, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    metrics = {}
    for name in order:
        glyph = glyf[name]
        metrics[name] = (advances[name], glyph.xMin if glyph.numberOfContours > 0 else 0)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    name = family["family"]
    builder.setupNameTable({
        "copyright": data["designer"],
        "familyName": name,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{data['vendor']}: {name}: {data['version']}",
        # Windows' convention for a regular face, which Wine's GDI+ relies on
        # to find the family by its name.
        "fullName": name,
        "version": f"Version {data['version']}",
        "psName": f"{name}-Regular",
        "manufacturer": data["designer"],
        "designer": data["designer"],
    })
    cap = max((glyf[glyph_name(c)].yMax for c in "8H" if ord(c) in cmap), default=ascent)
    builder.setupOS2(
        version=4, usWeightClass=400, usWidthClass=5, fsType=0, achVendID=data["vendor"],
        sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=descent,
        # Regular, and line metrics from the typographic values.
        fsSelection=0x40 | 0x80,
        # Basic Latin, Latin-1 Supplement, General Punctuation; code page Latin 1.
        ulUnicodeRange1=(1 << 0) | (1 << 1) | (1 << 31), ulCodePageRange1=1,
        sxHeight=cap // 2, sCapHeight=cap, usDefaultChar=0, usBreakChar=0x20,
        usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap))
    builder.setupPost()
    head = builder.font["head"]
    head.created = head.modified = FIXED_TIMESTAMP
    builder.font["head"].fontRevision = float(data["version"])
    path = os.path.join(folder, family["file"])
    builder.save(path)
    return path


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    data_path, folder = argv[1], argv[2]
    try:
        with open(data_path, encoding="utf-8") as file:
            data = json.load(file)
    except (OSError, ValueError) as error:
        sys.stderr.write(f"build_display_fonts: cannot read {data_path}: {error}\n")
        return 1
    os.makedirs(folder, exist_ok=True)
    try:
        for family in data["families"]:
            build_family(data, family, folder)
    except (DataError, KeyError) as error:
        sys.stderr.write(f"build_display_fonts: {data_path}: {error}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
