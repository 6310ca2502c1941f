#!/usr/bin/env python3
"""Builds the textured style packages the framework ships (".ystyle" files)
from their committed descriptions, and the style folder's index.

A package is a resource package: little-endian 32-bit 0, index length, data
length, the index (compact XML, zlib-compressed), then the data area. The
index's root is the style description (gui/styles/data/<Style>.xml); the
script appends its "resources" element, one "resource" per named block.

The blocks are drawn here, from vector shapes, with 4 x 4 supersampling:
- the standard icons ("icon<size>_<name>", alpha masks), for every size the
  description marks with an "IconSize<size>" attribute; "collapseh" is left
  out on purpose, the style turns "collapse" for it;
- the cursors ("cursor<name>", 32 x 32 TGA with "hotx" and "hoty");
- the standard bitmaps ("bitmap<name>", 32 x 32 TGA);
- the element images and masks the description names by "id" (see IMAGES).

Images are 32-bit true-colour TGA (BGRA, bottom row first, 8 alpha bits);
masks are "MASK", width, height, 0, 0, then the coverage bytes. Blocks are
stored compressed. The output is the same bytes on every run.

Run: tools/build_style_package.py --output <folder> --index <settings.xml> <Style.xml>...
The fuzzing seeds of tests/data/fuzz/style_package_fuzzer/ are made with
--plain --allow-missing from tests/data/styles/*.xml.
"""
import argparse
import math
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SAMPLES = 4

# ---------------------------------------------------------------------------
# Shapes in a design box of 16 x 16 units (y down). Each shape answers
# whether a point lies inside it; a picture is the union of its shapes less
# the union of its holes.


class Capsule:
    """A segment with round ends, of a width."""

    def __init__(self, x1, y1, x2, y2, width):
        self.a = (x1, y1)
        self.b = (x2, y2)
        self.r = width / 2.0
        self.box = (min(x1, x2) - self.r, min(y1, y2) - self.r, max(x1, x2) + self.r, max(y1, y2) + self.r)

    def inside(self, x, y):
        ax, ay = self.a
        bx, by = self.b
        dx, dy = bx - ax, by - ay
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= self.r * self.r


class Polygon:
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        result = False
        n = len(self.points)
        for i in range(n):
            x1, y1 = self.points[i]
            x2, y2 = self.points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                cross = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if x < cross:
                    result = not result
        return result


class Disc:
    def __init__(self, cx, cy, r):
        self.c = (cx, cy)
        self.r = r
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def inside(self, x, y):
        dx, dy = x - self.c[0], y - self.c[1]
        return dx * dx + dy * dy <= self.r * self.r


class Ring:
    """A circle's outline; with an angle range (degrees, 0 = right,
    clockwise on screen) an arc."""

    def __init__(self, cx, cy, r, width, start=None, end=None):
        self.c = (cx, cy)
        self.r = r
        self.w = width / 2.0
        self.range = None if start is None else (start % 360, end % 360 if end % 360 else 360)
        out = r + self.w
        self.box = (cx - out, cy - out, cx + out, cy + out)

    def inside(self, x, y):
        dx, dy = x - self.c[0], y - self.c[1]
        d = math.sqrt(dx * dx + dy * dy)
        if abs(d - self.r) > self.w:
            return False
        if self.range is None:
            return True
        angle = math.degrees(math.atan2(dy, dx)) % 360
        start, end = self.range
        return start <= angle <= end if start <= end else angle >= start or angle <= end


class Box:
    def __init__(self, x1, y1, x2, y2):
        self.box = (x1, y1, x2, y2)

    def inside(self, x, y):
        return self.box[0] <= x <= self.box[2] and self.box[1] <= y <= self.box[3]


def frame(x1, y1, x2, y2, width):
    """A rectangle's outline."""
    return [Box(x1, y1, x2, y1 + width), Box(x1, y2 - width, x2, y2), Box(x1, y1, x1 + width, y2),
            Box(x2 - width, y1, x2, y2)]


def polyline(points, width):
    return [Capsule(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], width)
            for i in range(len(points) - 1)]


def outline(points, width):
    return polyline(points + [points[0]], width)


def star(cx, cy, r, inner):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else inner
        angle = math.radians(-90 + 36 * i)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def heart():
    points = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((8 + x * 0.42, 7.5 - y * 0.42))
    return points


def arrow_head(x, y, direction, size=3.5):
    """A filled head pointing in a direction (degrees) with its tip at x, y."""
    a = math.radians(direction)
    back = (x - size * math.cos(a), y - size * math.sin(a))
    side = (math.cos(a + math.pi / 2) * size * 0.75, math.sin(a + math.pi / 2) * size * 0.75)
    return Polygon([(x, y), (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])])


def magnifier():
    return [Ring(6.5, 6.5, 4.2, 1.6), Capsule(9.6, 9.6, 14, 14, 2.2)]


def folder():
    return [Polygon([(1, 3), (6, 3), (7.5, 4.5), (15, 4.5), (15, 13.5), (1, 13.5)])]


def document():
    return outline([(3, 1.5), (10, 1.5), (13, 4.5), (13, 14.5), (3, 14.5)], 1.2)


def speaker():
    return [Polygon([(1.5, 6), (4.5, 6), (8.5, 2.5), (8.5, 13.5), (4.5, 10), (1.5, 10)])]


def clipboard():
    return frame(3, 2.5, 13, 15, 1.2) + [Box(5.5, 1, 10.5, 4)]


def floppy():
    return outline([(2, 2), (12, 2), (14, 4), (14, 14), (2, 14)], 1.3) + [Box(5, 2, 11, 6), Box(4.5, 9, 11.5, 14)]


def check(width=2.2):
    return polyline([(2.5, 8.5), (6.5, 12.5), (13.5, 3.5)], width)


def cross(size=5.5, width=2.2):
    return [Capsule(8 - size, 8 - size, 8 + size, 8 + size, width), Capsule(8 + size, 8 - size, 8 - size, 8 + size, width)]


def triangle(direction, cx=8.0, cy=8.0, r=5.5):
    a = math.radians(direction)
    return Polygon([(cx + r * math.cos(a + k * 2 * math.pi / 3), cy + r * math.sin(a + k * 2 * math.pi / 3))
                    for k in range(3)])


def chevron(direction, width):
    a = math.radians(direction)
    tip = (8 + 3 * math.cos(a), 8 + 3 * math.sin(a))
    back = (8 - 3 * math.cos(a), 8 - 3 * math.sin(a))
    side = (math.cos(a + math.pi / 2) * 5, math.sin(a + math.pi / 2) * 5)
    return polyline([(back[0] + side[0], back[1] + side[1]), tip, (back[0] - side[0], back[1] - side[1])], width)


def thick_arrow(direction):
    a = math.radians(direction)

    def at(u, v):
        return (8 + u * math.cos(a) - v * math.sin(a), 8 + u * math.sin(a) + v * math.cos(a))

    return [Polygon([at(6.5, 0), at(0.5, 6), at(0.5, 2.5), at(-6.5, 2.5), at(-6.5, -2.5), at(0.5, -2.5), at(0.5, -6)])]


def gear():
    shapes = [Ring(8, 8, 3.8, 2.6)]
    for k in range(8):
        a = math.radians(k * 45)
        shapes.append(Capsule(8 + 4.5 * math.cos(a), 8 + 4.5 * math.sin(a), 8 + 6.5 * math.cos(a),
                              8 + 6.5 * math.sin(a), 2.2))
    return shapes


def sine(y0=8, amplitude=4.5):
    return polyline([(1 + i * 0.5, y0 - amplitude * math.sin(i * 0.5 * 2 * math.pi / 14)) for i in range(29)], 1.5)


W = 1.6  # the usual stroke

ICONS = {
    "left": chevron(180, 2.2), "right": chevron(0, 2.2), "up": chevron(270, 2.2), "down": chevron(90, 2.2),
    "leftthick": thick_arrow(180), "rightthick": thick_arrow(0), "upthick": thick_arrow(270),
    "downthick": thick_arrow(90),
    "leftthin": chevron(180, 1.2), "rightthin": chevron(0, 1.2), "upthin": chevron(270, 1.2),
    "downthin": chevron(90, 1.2),
    "righttriangle": [triangle(0)], "lefttriangle": [triangle(180)], "uptriangle": [triangle(270)],
    "downtriangle": [triangle(90)],
    "add": [Capsule(8, 2, 8, 14, 2.4), Capsule(2, 8, 14, 8, 2.4)],
    "delete": [Ring(8, 8, 6.3, 1.4)] + cross(3.2, 1.8),
    "replace": [Ring(8, 8, 5, W, 200, 340), arrow_head(12.9, 8.8, 90, 3), Ring(8, 8, 5, W, 20, 160),
                arrow_head(3.1, 7.2, 270, 3)],
    "moveup": [Capsule(2, 2, 14, 2, 2), Capsule(8, 6, 8, 14.5, 2), arrow_head(8, 4.5, 270, 4)],
    "movedown": [Capsule(2, 14, 14, 14, 2), Capsule(8, 1.5, 8, 10, 2), arrow_head(8, 11.5, 90, 4)],
    "duplicate": frame(1.5, 1.5, 10.5, 10.5, 1.3) + frame(5.5, 5.5, 14.5, 14.5, 1.3),
    "merge": polyline([(3, 2), (8, 8), (13, 2)], W) + [Capsule(8, 8, 8, 14.5, W)],
    "report": document() + [Capsule(5.5, 7, 10.5, 7, 1.1), Capsule(5.5, 9.5, 10.5, 9.5, 1.1),
                            Capsule(5.5, 12, 9, 12, 1.1)],
    "list": [Disc(2.5, 3.5, 1.3), Disc(2.5, 8, 1.3), Disc(2.5, 12.5, 1.3), Capsule(5.5, 3.5, 14.5, 3.5, W),
             Capsule(5.5, 8, 14.5, 8, W), Capsule(5.5, 12.5, 14.5, 12.5, W)],
    "eye": outline([(1, 8), (4, 4.5), (8, 3.5), (12, 4.5), (15, 8), (12, 11.5), (8, 12.5), (4, 11.5)], 1.3)
           + [Disc(8, 8, 2.5)],
    "rotate": [Ring(8, 8.5, 5.5, W, 300, 240), arrow_head(10.8, 3.8, 20, 3.5)],
    "plus": [Capsule(8, 3, 8, 13, 2), Capsule(3, 8, 13, 8, 2)],
    "minus": [Capsule(3, 8, 13, 8, 2)],
    "mul": cross(4, 2),
    "div": [Capsule(3, 8, 13, 8, 2), Disc(8, 3.8, 1.4), Disc(8, 12.2, 1.4)],
    "close": cross(4.5, 2),
    "maximize": frame(2, 2, 14, 14, 1.3) + [Box(2, 2, 14, 4.5)],
    "unmaximize": frame(1.5, 5, 11, 14.5, 1.3) + [Box(1.5, 5, 11, 7)] + frame(5, 1.5, 14.5, 11, 1.2),
    "minimize": [Box(3, 11.5, 13, 13.5)],
    "fullscreen": polyline([(1.5, 5.5), (1.5, 1.5), (5.5, 1.5)], W) + polyline([(10.5, 1.5), (14.5, 1.5), (14.5, 5.5)], W)
                  + polyline([(14.5, 10.5), (14.5, 14.5), (10.5, 14.5)], W)
                  + polyline([(5.5, 14.5), (1.5, 14.5), (1.5, 10.5)], W),
    "help": [Ring(8, 5.5, 3.4, 1.9, 180, 90), Capsule(8, 8.9, 8, 10.3, 1.9), Disc(8, 13.3, 1.25)],
    "collapse": polyline([(3, 10.5), (8, 5.5), (13, 10.5)], 2.2),
    "load": folder() + [],
    "save": floppy(),
    "saveas": floppy() + [Capsule(10, 15, 15, 10, 1.6)],
    "deletefile": document() + cross(2.5, 1.4),
    "download": [Capsule(8, 1.5, 8, 9, 2), arrow_head(8, 11, 90, 4.5), Capsule(2, 14.5, 14, 14.5, 1.6)],
    "upload": [Capsule(8, 6, 8, 13, 2), arrow_head(8, 2, 270, 4.5), Capsule(2, 14.5, 14, 14.5, 1.6)],
    "export": polyline([(9, 2), (2, 2), (2, 14), (9, 14)], W) + [Capsule(6, 8, 12, 8, 1.8), arrow_head(15, 8, 0, 4)],
    "import": polyline([(7, 2), (14, 2), (14, 14), (7, 14)], W) + [Capsule(1.5, 8, 7, 8, 1.8),
                                                                    arrow_head(10.5, 8, 0, 4)],
    "directory": folder(),
    "directoryup": [Polygon([(1, 3), (6, 3), (7.5, 4.5), (15, 4.5), (15, 13.5), (1, 13.5)])],
    "ok": check(),
    "cancel": [Ring(8, 8, 6.3, 1.4)] + cross(3, 1.8),
    "default": [Ring(8, 8, 6, 1.4), Disc(8, 8, 2.8)],
    "enable": [Ring(8, 8.8, 5.5, 1.8, 300, 240), Capsule(8, 1.5, 8, 7.5, 1.8)],
    "pencil": [Polygon([(2, 14), (3, 10.5), (11.5, 2), (14, 4.5), (5.5, 13)])],
    "selector": [Polygon([(3, 1.5), (3, 13.5), (6, 10.5), (8.5, 15), (10.5, 14), (8, 9.5), (12.5, 9.5)])],
    "eraser": [Polygon([(1.5, 10.5), (8.5, 3.5), (14.5, 9.5), (9.5, 14.5), (5.5, 14.5)])],
    "hand": [Polygon([(4, 15), (2, 9), (3.2, 8.2), (5, 10), (5, 2.5), (6.6, 2), (7, 7), (7.5, 1.5), (9, 1.5),
                      (9.3, 7), (10, 2.5), (11.5, 2.8), (11.5, 7.5), (12.5, 4.5), (13.8, 5), (13, 12), (11, 15)])],
    "aim": [Ring(8, 8, 5, 1.3), Capsule(8, 0.5, 8, 5, 1.3), Capsule(8, 11, 8, 15.5, 1.3),
            Capsule(0.5, 8, 5, 8, 1.3), Capsule(11, 8, 15.5, 8, 1.3)],
    "arrow": [Polygon([(3, 1.5), (3, 13.5), (6, 10.5), (8.5, 15), (10.5, 14), (8, 9.5), (12.5, 9.5)])],
    "undo": [Ring(8.5, 9, 5, 1.8, 200, 90), arrow_head(2.2, 6, 250, 4)],
    "redo": [Ring(7.5, 9, 5, 1.8, 90, 340), arrow_head(13.8, 6, 290, 4)],
    "snaphorizontal": [Capsule(1, 13.5, 15, 13.5, 1.2), Box(3, 5, 7, 12), Box(9, 8, 13, 12)],
    "snapvertical": [Capsule(2.5, 1, 2.5, 15, 1.2), Box(4, 3, 11, 7), Box(4, 9, 8, 13)],
    "grid": frame(1.5, 1.5, 14.5, 14.5, 1.1) + [Box(5.5, 1.5, 6.6, 14.5), Box(9.4, 1.5, 10.5, 14.5),
                                                 Box(1.5, 5.5, 14.5, 6.6), Box(1.5, 9.4, 14.5, 10.5)],
    "fadeout": [Polygon([(1.5, 3), (14.5, 13), (1.5, 13)])],
    "fadein": [Polygon([(1.5, 13), (14.5, 3), (14.5, 13)])],
    "lock": [Box(3, 7, 13, 14.5), Ring(8, 6.5, 3.5, 1.6, 180, 360)] + [Capsule(4.5, 6.5, 4.5, 7.5, 1.6),
                                                                        Capsule(11.5, 6.5, 11.5, 7.5, 1.6)],
    "unlock": [Box(3, 7, 13, 14.5), Ring(8, 4.5, 3.5, 1.6, 180, 360), Capsule(11.5, 4.5, 11.5, 5.5, 1.6)],
    "clipboard": clipboard(),
    "clipboardcopy": clipboard() + [Capsule(8, 7, 8, 13, 1.6), Capsule(5, 10, 11, 10, 1.6)],
    "clipboardpaste": clipboard() + [Capsule(8, 6.5, 8, 11, 1.6), arrow_head(8, 13.5, 90, 3.5)],
    "play": [triangle(0, 9, 8, 6.5)],
    "mute": speaker() + [Capsule(10.5, 5.5, 15, 10.5, 1.4), Capsule(15, 5.5, 10.5, 10.5, 1.4)],
    "pause": [Box(3.5, 2.5, 6.5, 13.5), Box(9.5, 2.5, 12.5, 13.5)],
    "record": [Disc(8, 8, 5.5)],
    "start": [Box(2.5, 2.5, 4.5, 13.5), triangle(180, 9.5, 8, 5.5)],
    "stop": [Box(3, 3, 13, 13)],
    "repeat": [Ring(8, 8, 5.5, 1.6, 220, 150), arrow_head(12.6, 11.8, 115, 3.5)],
    "rewindleft": [triangle(180, 5, 8, 4.5), triangle(180, 11, 8, 4.5)],
    "rewindright": [triangle(0, 5, 8, 4.5), triangle(0, 11, 8, 4.5)],
    "nextsong": [triangle(0, 6.5, 8, 5.5), Box(11.5, 2.5, 13.5, 13.5)],
    "prevsong": [Box(2.5, 2.5, 4.5, 13.5), triangle(180, 9.5, 8, 5.5)],
    "input": polyline([(9, 2), (14, 2), (14, 14), (9, 14)], W) + [Capsule(1.5, 8, 8, 8, 1.8), arrow_head(11, 8, 0, 4)],
    "sidechain": [Ring(5.5, 8, 3.5, 1.5), Ring(10.5, 8, 3.5, 1.5)],
    "output": polyline([(7, 2), (2, 2), (2, 14), (7, 14)], W) + [Capsule(5, 8, 12, 8, 1.8), arrow_head(15, 8, 0, 4)],
    "invertphase": [Ring(8, 8, 5, 1.6), Capsule(3, 13, 13, 3, 1.6)],
    "eject": [triangle(270, 8, 7, 5.5), Box(2.5, 11.5, 13.5, 13.5)],
    "panic": outline([(8, 1.5), (15, 14), (1, 14)], 1.4) + [Capsule(8, 6, 8, 9.5, 1.8), Disc(8, 11.8, 1.1)],
    "sound": speaker() + [Ring(8.5, 8, 3.5, 1.3, 300, 60), Ring(8.5, 8, 6, 1.3, 305, 55)],
    "zoomin": magnifier() + [Capsule(6.5, 4.5, 6.5, 8.5, 1.3), Capsule(4.5, 6.5, 8.5, 6.5, 1.3)],
    "zoomout": magnifier() + [Capsule(4.5, 6.5, 8.5, 6.5, 1.3)],
    "zoomdefault": magnifier() + [Capsule(6.5, 4.5, 6.5, 8.5, 1.3)],
    "parallel": [Capsule(1, 3, 15, 3, 1.2), Capsule(1, 13, 15, 13, 1.2), Box(4, 5, 6.5, 11), Box(9.5, 5, 12, 11)],
    "serial": [Box(0.5, 5.5, 4.5, 10.5), Box(6, 5.5, 10, 10.5), Box(11.5, 5.5, 15.5, 10.5)],
    "swap": [Capsule(2, 5, 12, 5, 1.6), arrow_head(15, 5, 0, 3.5), Capsule(4, 11, 14, 11, 1.6),
             arrow_head(1, 11, 180, 3.5)],
    "feedback": [Ring(8, 8, 5.5, 1.6, 0, 270), arrow_head(8, 2.5, 0, 3.5)],
    "bullet1": [Disc(8, 8, 3)],
    "bullet2": [Ring(8, 8, 2.8, 1.3)],
    "bullet3": [Box(5, 5, 11, 11)],
    "checkboxoff": frame(2, 2, 14, 14, 1.3),
    "checkboxon": frame(2, 2, 14, 14, 1.3) + polyline([(4.5, 8), (7, 10.5), (11.5, 5)], 1.8),
    "checkboxgrayed": frame(2, 2, 14, 14, 1.3) + [Box(5, 5, 11, 11)],
    "www": [Ring(8, 8, 6.3, 1.2), Capsule(1.7, 8, 14.3, 8, 1.1), Capsule(8, 1.7, 8, 14.3, 1.1)]
           + outline([(8, 1.7), (11, 8), (8, 14.3), (5, 8)], 1.1),
    "mail": frame(1.5, 3.5, 14.5, 12.5, 1.2) + polyline([(1.5, 3.5), (8, 9), (14.5, 3.5)], 1.2),
    "message": [Polygon([(1.5, 2), (14.5, 2), (14.5, 11), (7, 11), (3.5, 14.5), (4, 11), (1.5, 11)])],
    "phone": [Polygon([(2, 3.5), (5, 1.5), (7, 5), (5.5, 6.5), (9.5, 10.5), (11, 9), (14.5, 11), (12.5, 14),
                       (8, 12.5), (3.5, 8)])],
    "video": [Box(1, 4, 10.5, 12), Polygon([(11.5, 8), (15.5, 4.5), (15.5, 11.5)])],
    "audio": [Disc(5, 12, 2.6), Capsule(7.3, 12, 7.3, 2.5, 1.4), Capsule(7.3, 2.5, 12.5, 4.5, 1.8)],
    "midi": [Ring(8, 8, 6.3, 1.3), Disc(4.5, 8, 1), Disc(11.5, 8, 1), Disc(8, 4.5, 1), Disc(5.5, 5.5, 1),
             Disc(10.5, 5.5, 1), Box(7, 12, 9, 14)],
    "facebook": [Polygon([(6, 15), (6, 9), (4, 9), (4, 6.5), (6, 6.5), (6, 4.5), (8, 1.5), (11.5, 1.5), (11.5, 4),
                          (9.5, 4), (9, 4.5), (9, 6.5), (11.5, 6.5), (11, 9), (9, 9), (9, 15)])],
    "twitter": [Polygon([(1, 12), (4, 12.5), (2, 10.5), (3.5, 10.5), (1.5, 7.5), (3, 7.8), (1.5, 4), (7.5, 7),
                         (9, 3.5), (12, 2.5), (13.5, 3.5), (15, 3), (14, 5), (13, 10), (8, 14), (4, 14)])],
    "youtube": [Polygon([(1, 4.5), (2.5, 3), (13.5, 3), (15, 4.5), (15, 11.5), (13.5, 13), (2.5, 13), (1, 11.5)])],
    "thumbup": [Polygon([(1.5, 7), (4, 7), (4, 14.5), (1.5, 14.5)]),
                Polygon([(5, 7), (8, 1.5), (9.5, 2), (9, 6), (14, 6), (14.5, 7.5), (12.5, 14.5), (5, 14.5)])],
    "thumbdown": [Polygon([(1.5, 9), (4, 9), (4, 1.5), (1.5, 1.5)]),
                  Polygon([(5, 9), (8, 14.5), (9.5, 14), (9, 10), (14, 10), (14.5, 8.5), (12.5, 1.5), (5, 1.5)])],
    "starfull": [Polygon(star(8, 8.5, 7, 3))],
    "starempty": outline(star(8, 8.5, 6.5, 2.8), 1.2),
    "heartfull": [Polygon(heart())],
    "heartempty": outline(heart(), 1.3),
    "presets": frame(1.5, 5, 11, 14.5, 1.2) + polyline([(4, 5), (4, 2.5), (13.5, 2.5), (13.5, 12), (11, 12)], 1.2),
    "randomize": frame(1.5, 1.5, 14.5, 14.5, 1.3) + [Disc(5, 5, 1.4), Disc(11, 11, 1.4), Disc(8, 8, 1.4),
                                                     Disc(11, 5, 1.4), Disc(5, 11, 1.4)],
    "process": gear(),
    "settings": [Capsule(2, 4, 14, 4, 1.2), Capsule(2, 8, 14, 8, 1.2), Capsule(2, 12, 14, 12, 1.2), Disc(10, 4, 2),
                 Disc(5, 8, 2), Disc(11, 12, 2)],
    "menu": [Box(2, 3, 14, 4.8), Box(2, 7.1, 14, 8.9), Box(2, 11.2, 14, 13)],
    "reset": [Ring(8, 8.5, 5.5, 1.6, 270, 200), arrow_head(3.2, 5.2, 240, 3.5)],
    "analyse": [Box(2, 9, 4.5, 14.5), Box(6.5, 4, 9, 14.5), Box(11, 6.5, 13.5, 14.5)],
    "normalize": [Box(2, 5, 4.5, 14.5), Box(6.5, 5, 9, 14.5), Box(11, 5, 13.5, 14.5), Capsule(1, 2.5, 15, 2.5, 1.1)],
    "search": magnifier(),
    "dragndrop": [Capsule(8, 3, 8, 13, 1.4), Capsule(3, 8, 13, 8, 1.4), arrow_head(8, 0.8, 270, 3),
                  arrow_head(8, 15.2, 90, 3), arrow_head(0.8, 8, 180, 3), arrow_head(15.2, 8, 0, 3)],
    "keyboard": frame(0.5, 3.5, 15.5, 12.5, 1.2) + [Box(3, 6, 4.5, 7.5), Box(6, 6, 7.5, 7.5), Box(9, 6, 10.5, 7.5),
                                                     Box(12, 6, 13.5, 7.5), Box(4, 9, 12, 10.5)],
    "tap": [Disc(8, 8, 2.5), Ring(8, 8, 5, 1.1), Ring(8, 8, 7.2, 0.9)],
    "style": [Ring(8, 8, 6.2, 1.4), Disc(5.5, 6, 1.3), Disc(9, 4.5, 1.3), Disc(11.5, 7.5, 1.3), Disc(6, 10.5, 1.3)],
    "eq": [Capsule(3, 1.5, 3, 14.5, 1), Capsule(8, 1.5, 8, 14.5, 1), Capsule(13, 1.5, 13, 14.5, 1),
           Box(1.5, 9, 4.5, 11), Box(6.5, 4, 9.5, 6), Box(11.5, 7, 14.5, 9)],
    "graph": polyline([(1.5, 13), (5, 8), (8.5, 10), (14.5, 2.5)], 1.6) + [Capsule(1, 15, 15, 15, 1)],
    "clock": [Ring(8, 8, 6.3, 1.3), Capsule(8, 8, 8, 4, 1.3), Capsule(8, 8, 11, 9.5, 1.3)],
    "layout": frame(1.5, 1.5, 14.5, 14.5, 1.2) + [Box(1.5, 5, 14.5, 6.2), Box(6, 5, 7.2, 14.5)],
    "morphing": [Disc(5, 8, 3.5), Box(9.5, 4.5, 14.5, 11.5)],
    "network": [Disc(8, 3, 2), Disc(3, 13, 2), Disc(13, 13, 2), Capsule(8, 3, 3, 13, 1.2),
                Capsule(8, 3, 13, 13, 1.2), Capsule(3, 13, 13, 13, 1.2)],
    "link": [Capsule(2.5, 10.5, 6.5, 6.5, 3.8), Capsule(9.5, 9.5, 13.5, 5.5, 3.8), Capsule(5.5, 10.5, 10.5, 5.5, 1.6)],
    "bypass": [Capsule(1, 11, 15, 11, 1.4), Ring(8, 11, 5, 1.4, 180, 360), Disc(1.5, 11, 1.4), Disc(14.5, 11, 1.4)],
    "user": [Disc(8, 5, 3.3), Polygon([(2, 15), (3, 10.5), (6, 9), (10, 9), (13, 10.5), (14, 15)])],
    "signal": sine(),
    "pin": [Polygon([(5, 1.5), (11, 1.5), (10, 3), (10, 7), (12.5, 9.5), (3.5, 9.5), (6, 7), (6, 3)]),
            Capsule(8, 9.5, 8, 15, 1.2)],
    "paperclip": polyline([(10.5, 5), (10.5, 12), (8, 14.5), (5.5, 12), (5.5, 3.5), (7.5, 1.5), (9.5, 3.5),
                           (9.5, 11), (8, 12.5), (6.5, 11), (6.5, 5)], 1.1),
    "bell": [Polygon([(3, 12), (4, 10.5), (4, 6.5), (6, 3.5), (8, 3), (10, 3.5), (12, 6.5), (12, 10.5), (13, 12)]),
             Disc(8, 13.5, 1.5), Disc(8, 2.2, 1)],
    "book": [Polygon([(1, 3), (4.5, 2.5), (7.5, 3.5), (7.5, 14), (4.5, 13), (1, 13.5)]),
             Polygon([(8.5, 3.5), (11.5, 2.5), (15, 3), (15, 13.5), (11.5, 13), (8.5, 14)])],
}
# Pictures with parts cut out of them.
HOLES = {
    "directoryup": [Capsule(8, 7.5, 8, 12, 1.6), arrow_head(8, 6, 270, 3.5)],
    "load": [Capsule(4.5, 9, 10, 9, 1.6), arrow_head(12.5, 9, 0, 3.5)],
    "youtube": [triangle(0, 8.5, 8, 3.3)],
    "message": [Capsule(4.5, 5, 11.5, 5, 1), Capsule(4.5, 8, 9.5, 8, 1)],
}


def coverage(shapes, holes, size):
    """Coverage bytes (row by row) of the union of shapes less the holes."""
    scale = 16.0 / size
    result = bytearray(size * size)
    step = 1.0 / SAMPLES
    for py in range(size):
        for px in range(size):
            x1, y1 = px * scale, py * scale
            x2, y2 = x1 + scale, y1 + scale
            near = [s for s in shapes if s.box[0] <= x2 and s.box[2] >= x1 and s.box[1] <= y2 and s.box[3] >= y1]
            if not near:
                continue
            cut = [s for s in holes if s.box[0] <= x2 and s.box[2] >= x1 and s.box[1] <= y2 and s.box[3] >= y1]
            hits = 0
            for sy in range(SAMPLES):
                y = (py + (sy + 0.5) * step) * scale
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) * step) * scale
                    if any(s.inside(x, y) for s in near) and not any(s.inside(x, y) for s in cut):
                        hits += 1
            result[py * size + px] = (hits * 255 + SAMPLES * SAMPLES // 2) // (SAMPLES * SAMPLES)
    return bytes(result)


def mask_block(width, height, data):
    return b"MASK" + struct.pack("<iiii", width, height, 0, 0) + data


# ---------------------------------------------------------------------------
# Images (RGBA rows top to bottom).


class Image:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [(0, 0, 0, 0)] * (width * height)

    def put(self, x, y, colour):
        self.pixels[y * self.width + x] = colour

    def fill(self, function):
        """Each pixel from function(x, y) -> (r, g, b, a)."""
        for y in range(self.height):
            for x in range(self.width):
                self.put(x, y, function(x, y))

    def paint(self, shapes, colour, holes=()):
        """The shapes in the colour over the image (straight alpha), by
        coverage in pixel units."""
        r, g, b, a = colour
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        px = x + (sx + 0.5) / SAMPLES
                        py = y + (sy + 0.5) / SAMPLES
                        if any(s.inside(px, py) for s in shapes) and not any(s.inside(px, py) for s in holes):
                            hits += 1
                if hits == 0:
                    continue
                alpha = a / 255.0 * hits / (SAMPLES * SAMPLES)
                dr, dg, db, da = self.pixels[y * self.width + x]
                da /= 255.0
                out = alpha + da * (1 - alpha)
                mix = lambda s, d: int(round((s * alpha + d * da * (1 - alpha)) / out))
                self.put(x, y, (mix(r, dr), mix(g, dg), mix(b, db), int(round(out * 255))))

    def tga(self):
        header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, self.width, self.height, 32, 8)
        body = bytearray()
        for y in range(self.height - 1, -1, -1):
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                body += bytes((b, g, r, a))
        return header + bytes(body)


def noise(x, y, seed):
    """A repeatable value in 0..1 for a pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def rounded(x1, y1, x2, y2, r):
    """A rounded rectangle (pixel units, edges at x1..x2)."""
    return [Box(x1 + r, y1, x2 - r, y2), Box(x1, y1 + r, x2, y2 - r), Disc(x1 + r, y1 + r, r),
            Disc(x2 - r, y1 + r, r), Disc(x1 + r, y2 - r, r), Disc(x2 - r, y2 - r, r)]


def textured(width, height, top, bottom, seed, grain=6):
    """A vertical gradient with a fine grain."""
    image = Image(width, height)

    def pixel(x, y):
        base = lerp(top, bottom, y / max(1, height - 1))
        g = int((noise(x, y, seed) - 0.5) * grain)
        return (max(0, min(255, base[0] + g)), max(0, min(255, base[1] + g)), max(0, min(255, base[2] + g)), 255)

    image.fill(pixel)
    return image


def bevelled(width, height, top, bottom, edge, radius, seed=0):
    """A rounded gradient plate with a one-pixel edge."""
    image = Image(width, height)
    image.paint(rounded(0, 0, width, height, radius), edge + (255,))
    inner = Image(width, height)
    inner.fill(lambda x, y: lerp(top, bottom, y / max(1, height - 1)) + (255,))
    plate = rounded(1, 1, width - 1, height - 1, max(0.5, radius - 1))
    for y in range(height):
        for x in range(width):
            hits = sum(1 for sy in range(SAMPLES) for sx in range(SAMPLES)
                       if any(s.inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES) for s in plate))
            if hits:
                t = hits / (SAMPLES * SAMPLES)
                under = image.pixels[y * width + x]
                over = inner.pixels[y * width + x]
                image.put(x, y, lerp(under, over, t))
    return image


def window_image():
    image = textured(32, 32, (62, 66, 71), (46, 49, 53), 1)
    image.paint(frame(0, 0, 32, 32, 1), (22, 24, 26, 255))
    image.paint(frame(1, 1, 31, 31, 1), (88, 93, 99, 160))
    return image


def caption_image(height, accent=False):
    top, bottom = ((86, 120, 160), (58, 86, 120)) if accent else ((84, 89, 95), (60, 64, 69))
    image = textured(16, height, top, bottom, 2, 4)
    image.paint([Box(0, 0, 16, 1)], (255, 255, 255, 60))
    image.paint([Box(0, height - 1, 16, height)], (0, 0, 0, 120))
    return image


def panel_image():
    image = Image(16, 16)
    image.paint(rounded(0, 0, 16, 16, 4), (26, 28, 31, 255))
    image.paint(rounded(1, 1, 15, 15, 3), (52, 56, 60, 255))
    return image


def button_image(top, bottom, edge):
    return bevelled(24, 22, top, bottom, edge, 4)


def check_image(kind, radio=False):
    image = Image(14, 14)
    if radio:
        image.paint([Disc(7, 7, 6.5)], (24, 26, 29, 255))
        image.paint([Disc(7, 7, 5.5)], (70, 75, 80, 255))
        if kind == "on":
            image.paint([Disc(7, 7, 3)], (120, 180, 235, 255))
        elif kind == "grayed":
            image.paint([Disc(7, 7, 3)], (150, 150, 150, 180))
        return image
    image.paint(rounded(0, 0, 14, 14, 3), (24, 26, 29, 255))
    image.paint(rounded(1, 1, 13, 13, 2), (70, 75, 80, 255))
    if kind == "on":
        image.paint(polyline([(3.5, 7), (6, 9.7), (10.8, 4.2)], 2.1), (120, 180, 235, 255))
    elif kind == "grayed":
        image.paint([Box(4, 4, 10, 10)], (150, 150, 150, 180))
    return image


def knob_image():
    image = Image(40, 40)
    image.paint([Disc(20, 20, 19.5)], (20, 22, 24, 255))
    image.paint([Disc(20, 20, 18)], (78, 84, 90, 255))
    image.paint([Disc(20, 20, 15)], (58, 62, 67, 255))
    image.paint([Ring(20, 20, 17, 1, 200, 340)], (255, 255, 255, 40))
    return image


def knob_pointer_image():
    """The dot that marks a dial's value: the accent with a dark rim."""
    image = Image(8, 8)
    image.paint([Disc(4, 4, 3.8)], (16, 18, 20, 230))
    image.paint([Disc(4, 4, 2.8)], (92, 155, 213, 255))
    return image


IMAGES = {
    "window": window_image,
    "caption": lambda: caption_image(22),
    "captionsmall": lambda: caption_image(16),
    "captionlarge": lambda: caption_image(26),
    "panel": panel_image,
    "panelcaption": lambda: caption_image(20, True),
    "button": lambda: button_image((96, 102, 109), (70, 75, 81), (24, 26, 29)),
    "buttonhl": lambda: button_image((112, 119, 127), (82, 88, 95), (24, 26, 29)),
    "buttonpressed": lambda: button_image((52, 56, 60), (72, 77, 83), (16, 17, 19)),
    "buttonfocused": lambda: button_image((96, 102, 109), (70, 75, 81), (92, 150, 210)),
    "checkon": lambda: check_image("on"), "checkoff": lambda: check_image("off"),
    "checkgrayed": lambda: check_image("grayed"),
    "radioon": lambda: check_image("on", True), "radiooff": lambda: check_image("off", True),
    "radiograyed": lambda: check_image("grayed", True),
    "knob": knob_image,
    "knobpointer": knob_pointer_image,
}
MASKS = {
    "listcheckon": lambda: mask_block(12, 12, coverage(frame(1.5, 1.5, 14.5, 14.5, 1.6)
                                                       + polyline([(4.5, 8), (7, 10.5), (11.5, 5)], 2.2), [], 12)),
    "listcheckoff": lambda: mask_block(12, 12, coverage(frame(1.5, 1.5, 14.5, 14.5, 1.6), [], 12)),
    "listcheckgrayed": lambda: mask_block(12, 12, coverage(frame(1.5, 1.5, 14.5, 14.5, 1.6)
                                                           + [Box(5, 5, 11, 11)], [], 12)),
}

# ---------------------------------------------------------------------------
# Cursors (32 x 32, hot spot) and standard bitmaps (32 x 32).

POINTER = [(0, 0), (0, 17), (4, 13), (7, 20), (10, 19), (7, 12), (12.5, 12)]


def shifted(points, dx, dy, scale=1.0):
    return [(dx + x * scale, dy + y * scale) for x, y in points]


def cursor_image(shapes, outline_shapes=None):
    image = Image(32, 32)
    image.paint(outline_shapes if outline_shapes else shapes, (255, 255, 255, 255))
    image.paint(shapes, (0, 0, 0, 255))
    return image


def grown(points, by):
    """A polygon pushed out from its centre (a rough outline for cursors)."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    out = []
    for x, y in points:
        d = math.hypot(x - cx, y - cy) or 1
        out.append((x + (x - cx) / d * by, y + (y - cy) / d * by))
    return out


def arrows(points_list, width):
    return [s for points in points_list for s in polyline(points, width)]


CURSORS = {
    # name: (shapes, outline or None, hot x, hot y)
    "arrow": ([Polygon(shifted(POINTER, 1.5, 1.5))], [Polygon(grown(shifted(POINTER, 1.5, 1.5), 1.4))], 1, 1),
    "wait": ([Polygon([(9, 5), (23, 5), (16, 16)]), Polygon([(16, 16), (9, 27), (23, 27)]),
              Box(8, 3, 24, 5), Box(8, 27, 24, 29)],
             [Box(6.5, 1.5, 25.5, 30.5)], 16, 16),
    "cross": ([Capsule(16, 4, 16, 28, 2), Capsule(4, 16, 28, 16, 2)],
              [Capsule(16, 4, 16, 28, 4), Capsule(4, 16, 28, 16, 4)], 16, 16),
    "ibeam": ([Capsule(16, 6, 16, 26, 1.8), Capsule(12, 5, 20, 5, 1.6), Capsule(12, 27, 20, 27, 1.6)],
              [Capsule(16, 6, 16, 26, 4), Capsule(12, 5, 20, 5, 3.6), Capsule(12, 27, 20, 27, 3.6)], 16, 16),
    "link": ([Polygon(shifted([(4, 14), (2, 8), (3.2, 7.2), (5, 9), (5, 1.5), (6.6, 1), (7, 6), (7.5, 0.5), (9, 0.5),
                               (9.3, 6), (10, 1.5), (11.5, 1.8), (11.5, 6.5), (12.5, 3.5), (13.8, 4), (13, 11),
                               (11, 14)], 4, 3, 1.7))], None, 13, 4),
    "no": ([Ring(16, 16, 9, 3), Capsule(9.5, 22.5, 22.5, 9.5, 3)], [Disc(16, 16, 12)], 16, 16),
    "pen": ([Polygon([(3, 29), (5, 22), (22, 5), (27, 10), (10, 27)])],
            [Polygon(grown([(3, 29), (5, 22), (22, 5), (27, 10), (10, 27)], 1.5))], 3, 29),
    "eraser": ([Polygon([(4, 21), (17, 8), (27, 18), (18, 27), (10, 27)])],
               [Polygon(grown([(4, 21), (17, 8), (27, 18), (18, 27), (10, 27)], 1.5))], 6, 26),
    "selection": ([Polygon(shifted(POINTER, 1.5, 1.5))] + frame(14, 20, 28, 30, 1.5),
                  [Polygon(grown(shifted(POINTER, 1.5, 1.5), 1.4)), Box(12.5, 18.5, 29.5, 31.5)], 1, 1),
    "move": (arrows([[(16, 4), (16, 28)], [(4, 16), (28, 16)]], 2)
             + [arrow_head(16, 2, 270, 6) , arrow_head(16, 30, 90, 6), arrow_head(2, 16, 180, 6),
                arrow_head(30, 16, 0, 6)], [Disc(16, 16, 15.5)], 16, 16),
    "size": (arrows([[(6, 6), (26, 26)]], 2) + [arrow_head(4, 4, 225, 7), arrow_head(28, 28, 45, 7)],
             [Capsule(5, 5, 27, 27, 8)], 16, 16),
    "arrowud": (arrows([[(16, 5), (16, 27)]], 2) + [arrow_head(16, 3, 270, 7), arrow_head(16, 29, 90, 7)],
                [Capsule(16, 3, 16, 29, 9)], 16, 16),
    "arrowlr": (arrows([[(5, 16), (27, 16)]], 2) + [arrow_head(3, 16, 180, 7), arrow_head(29, 16, 0, 7)],
                [Capsule(3, 16, 29, 16, 9)], 16, 16),
    "hollow": ([], [], 0, 0),
}
CURSOR_ORDER = ["arrow", "wait", "cross", "ibeam", "link", "no", "pen", "eraser", "selection", "move", "size",
                "arrowud", "arrowlr", "hollow"]


def std_bitmap(name):
    image = Image(32, 32)
    colours = {"yes": (70, 170, 90), "no": (200, 70, 70), "notice": (70, 130, 200), "question": (70, 130, 200),
               "exclamation": (225, 170, 50)}
    colour = colours[name] + (255,)
    white = (255, 255, 255, 255)
    if name == "exclamation":
        image.paint([Polygon([(16, 2), (30.5, 29), (1.5, 29)])], colour)
        image.paint([Capsule(16, 11, 16, 20, 3.2), Disc(16, 25, 2)], white)
        return image
    image.paint([Disc(16, 16, 14.5)], colour)
    marks = {
        "yes": polyline([(9, 16.5), (14, 21.5), (23, 11)], 3.4),
        "no": [Capsule(10.5, 10.5, 21.5, 21.5, 3.4), Capsule(21.5, 10.5, 10.5, 21.5, 3.4)],
        "notice": [Disc(16, 9.5, 2.1), Capsule(16, 14, 16, 23.5, 3.4)],
        "question": [Ring(16, 12, 5, 3, 180, 90), Capsule(16, 16.5, 16, 19, 3), Disc(16, 24, 2)],
    }
    image.paint(marks[name], white)
    return image


# ---------------------------------------------------------------------------
# The package.


def compact_xml(element):
    """The framework's compact form: declaration, then the elements."""
    return b'<?xml version="1.0" encoding="utf-8"?>' + ET.tostring(element, encoding="utf-8", short_empty_elements=True)


def image_ids(description):
    ids = set()
    for element in description.iter():
        if element.tag.lower() == "image" and "id" in element.attrib:
            ids.add(element.attrib["id"])
    mark = description.find("controlcheckbox")
    masks = set()
    if mark is not None:
        for key in ("iconon", "iconoff", "icongrayed"):
            masks.add(mark.attrib[key])
    return sorted(ids), sorted(masks)


def icon_sizes(description):
    sizes = []
    for key in description.attrib:
        if key.lower().startswith("iconsize") and key[8:].isdigit():
            sizes.append(int(key[8:]))
    return sorted(sizes)


def build(description_path, plain=False, allow_missing=False):
    tree = ET.parse(description_path)
    root = tree.getroot()
    blocks = []
    images, masks = image_ids(root)
    for name in images:
        if name in IMAGES:
            blocks.append(("resource", name, IMAGES[name]().tga(), {}))
        elif not allow_missing:
            sys.exit("%s: no painter for the image %r" % (description_path, name))
    for name in masks:
        if name in MASKS:
            blocks.append(("resource", name, MASKS[name](), {}))
        elif not allow_missing:
            sys.exit("%s: no painter for the mask %r" % (description_path, name))
    for size in icon_sizes(root):
        for name, shapes in ICONS.items():
            data = coverage(shapes, HOLES.get(name, []), size)
            blocks.append(("resource", "icon%d_%s" % (size, name), mask_block(size, size, data), {}))
    for name in ("yes", "no", "notice", "question", "exclamation"):
        blocks.append(("resource", "bitmap" + name, std_bitmap(name).tga(), {}))
    for name in CURSOR_ORDER:
        shapes, around, hot_x, hot_y = CURSORS[name]
        attributes = {"hotx": str(hot_x), "hoty": str(hot_y)}
        blocks.append(("resource", "cursor" + name, cursor_image(shapes, around).tga(), attributes))

    resources = ET.SubElement(root, "resources")
    data = bytearray()
    for tag, name, content, attributes in blocks:
        packed = content if plain else zlib.compress(content, 9)
        entry = ET.SubElement(resources, tag)
        entry.set("id", name)
        entry.set("offset", str(len(data)))
        entry.set("size", str(len(packed)))
        if not plain:
            entry.set("compressed", "1")
        for key, value in attributes.items():
            entry.set(key, value)
        data += packed
    index = compact_xml(root) if plain else zlib.compress(compact_xml(root), 9)
    return struct.pack("<III", 0, len(index), len(data)) + index + bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the style folder to write")
    parser.add_argument("--index", help="the folder index (settings.xml) to copy")
    parser.add_argument("--plain", action="store_true",
                        help="store the index and the blocks uncompressed (fuzzing seeds)")
    parser.add_argument("--allow-missing", action="store_true",
                        help="leave out the blocks of unknown image and mask names (the style then misses them)")
    parser.add_argument("descriptions", nargs="+", help="style descriptions, one package each")
    arguments = parser.parse_args()
    os.makedirs(arguments.output, exist_ok=True)
    for path in arguments.descriptions:
        name = os.path.splitext(os.path.basename(path))[0]
        package = build(path, arguments.plain, arguments.allow_missing)
        target = os.path.join(arguments.output, name + ".ystyle")
        with open(target + ".tmp", "wb") as out:
            out.write(package)
        os.replace(target + ".tmp", target)
    if arguments.index:
        with open(arguments.index, "rb") as source:
            content = source.read()
        with open(os.path.join(arguments.output, "settings.xml"), "wb") as out:
            out.write(content)


if __name__ == "__main__":
    main()
