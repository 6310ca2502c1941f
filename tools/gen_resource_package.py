#!/usr/bin/env python3
"""Generates framework/module/YBuiltInResourcePackage.cpp: the library's
built-in resource package, 28 small TGA images behind a plain XML index.

Package layout (little-endian 32-bit integers): 0, index length, data length,
the index, then the data area with the images at consecutive offsets. The
index is written exactly as the framework's compact XML writer writes it, with
the declaration for "utf-8" and nothing compressed.

Images are uncompressed 32-bit true-colour TGA (BGRA, bottom row first, 8
alpha bits). The multiband button images carry the 26-byte TGA 2.0 footer.
Shapes: filter curves for the equaliser filter types, discs in the band
colours for the equaliser points, ring, square and diamond for the bypass,
mute and solo buttons (0 off, 1 on), and two overlapping discs for the logo.

Run: python3 tools/gen_resource_package.py > framework/module/YBuiltInResourcePackage.cpp
"""
import math
import struct
import sys

INDEX_SIZE = 1708
DATA_SIZE = 40184

# Colours of the ten equaliser bands (red, green, blue).
BAND_COLOURS = [
    (120, 73, 73), (60, 54, 36), (97, 120, 73), (36, 60, 42), (73, 120, 120),
    (36, 43, 60), (95, 73, 120), (60, 36, 55), (120, 73, 73), (60, 54, 36),
]

SUPERSAMPLING = 4


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [(0, 0, 0, 0)] * (width * height)

    def blend(self, x, y, colour, coverage):
        """Paints a straight-alpha colour over the pixel with the coverage 0..1."""
        if coverage <= 0:
            return
        r, g, b, a = colour
        alpha = a / 255.0 * min(coverage, 1.0)
        dr, dg, db, da = self.pixels[y * self.width + x]
        da /= 255.0
        out = alpha + da * (1 - alpha)
        if out <= 0:
            return

        def mix(source, target):
            return int(round((source * alpha + target * da * (1 - alpha)) / out))

        self.pixels[y * self.width + x] = (mix(r, dr), mix(g, dg), mix(b, db), int(round(out * 255)))

    def fill(self, inside, colour):
        """Paints where inside(x, y) holds, with supersampled edges."""
        step = 1.0 / SUPERSAMPLING
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(SUPERSAMPLING):
                    for sx in range(SUPERSAMPLING):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                self.blend(x, y, colour, hits / float(SUPERSAMPLING * SUPERSAMPLING))

    def disc(self, cx, cy, radius, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius, colour)

    def ring(self, cx, cy, outer, inner, colour):
        self.fill(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer, colour)

    def curve(self, points, half_width, colour):
        """A polyline of the given half width."""

        def near(x, y):
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                dx, dy = bx - ax, by - ay
                length = dx * dx + dy * dy
                t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
                if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half_width * half_width:
                    return True
            return False

        self.fill(near, colour)

    def tga(self, footer=False):
        header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, self.width, self.height, 32, 8)
        body = bytearray()
        for y in reversed(range(self.height)):
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                body += bytes((b, g, r, a))
        tail = struct.pack('<II', 0, 0) + b'TRUEVISION-XFILE.\0' if footer else b''
        return header + bytes(body) + tail


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


# Filter responses over x in 0..1, giving a level in 0 (bottom) .. 1 (top).
FILTER_SHAPES = {
    'Eqallpass': lambda x: 0.5 + 0.12 * math.sin(x * 2 * math.pi),
    'Eqbandpass': lambda x: 0.1 + 0.8 * math.exp(-((x - 0.5) / 0.13) ** 2),
    'Eqhighpass': lambda x: 0.1 + 0.7 * smoothstep((x - 0.15) / 0.4),
    'Eqhighshelf': lambda x: 0.3 + 0.4 * smoothstep((x - 0.35) / 0.3),
    'Eqhighslope': lambda x: 0.3 + 0.4 * max(0.0, min(1.0, (x - 0.2) / 0.8)),
    'Eqlowpass': lambda x: 0.8 - 0.7 * smoothstep((x - 0.45) / 0.4),
    'Eqlowshelf': lambda x: 0.7 - 0.4 * smoothstep((x - 0.35) / 0.3),
    'Eqlowslope': lambda x: 0.7 - 0.4 * max(0.0, min(1.0, x / 0.8)),
    'Eqnotch': lambda x: 0.8 - 0.7 * math.exp(-((x - 0.5) / 0.07) ** 2),
    'Eqpeak': lambda x: 0.35 + 0.5 * math.exp(-((x - 0.5) / 0.16) ** 2),
}


def filter_icon(name):
    canvas = Canvas(26, 16)
    shape = FILTER_SHAPES[name]
    margin = 2.0
    points = []
    for i in range(41):
        x = i / 40.0
        points.append((margin + x * (26 - 2 * margin), 16 - margin - shape(x) * (16 - 2 * margin)))
    canvas.curve(points, 0.8, (230, 230, 230, 255))
    return canvas.tga()


def band_point(number):
    canvas = Canvas(19, 19)
    if number == 0:
        fill = (200, 200, 200, 255)
    else:
        fill = tuple(min(255, c * 2) for c in BAND_COLOURS[number - 1]) + (255,)
    canvas.disc(9.5, 9.5, 8.0, (20, 20, 20, 200))
    canvas.disc(9.5, 9.5, 6.5, fill)
    canvas.disc(7.5, 7.5, 2.0, (255, 255, 255, 90))
    return canvas.tga()


BUTTON_COLOURS = {'Bypass': (240, 200, 40), 'Mute': (230, 60, 50), 'Solo': (70, 200, 80)}


def multiband_button(kind, on):
    canvas = Canvas(11, 11)
    colour = BUTTON_COLOURS[kind] + (255,) if on else (110, 110, 110, 255)
    if kind == 'Bypass':
        canvas.ring(5.5, 5.5, 4.8, 3.0, colour)
    elif kind == 'Mute':
        canvas.fill(lambda x, y: 1.5 <= x <= 9.5 and 1.5 <= y <= 9.5, colour)
    else:
        canvas.fill(lambda x, y: abs(x - 5.5) + abs(y - 5.5) <= 4.8, colour)
    return canvas.tga(footer=True)


def logo():
    canvas = Canvas(32, 32)
    canvas.disc(12.0, 16.0, 10.5, (40, 140, 230, 220))
    canvas.disc(20.0, 16.0, 10.5, (240, 120, 40, 220))
    canvas.ring(16.0, 16.0, 15.5, 14.0, (230, 230, 230, 255))
    return canvas.tga()


def resources():
    """(kind tag, id, bytes) in package order."""
    eq = [(name, filter_icon(name)) for name in FILTER_SHAPES]
    eq += [('Eqeqpoint', band_point(0))] + [('Eqeqpoint%d' % n, band_point(n)) for n in range(1, 11)]
    eq.sort(key=lambda item: item[0])
    multiband = [('MultiBand%s%d' % (kind, on), multiband_button(kind, on))
                 for kind in ('Bypass', 'Mute', 'Solo') for on in (0, 1)]
    result = [('resourceEq', name, data) for name, data in eq]
    result += [('resourceMultiBand', name, data) for name, data in multiband]
    result.append(('resourceGeneral', 'Generallogo', logo()))
    return result


def package():
    items = resources()
    offset = 0
    elements = []
    data = b''
    for kind, name, image in items:
        elements.append('<%s id="%s" offset="%d" size="%d"/>' % (kind, name, offset, len(image)))
        offset += len(image)
        data += image
    # The compact writer: a line ends after each direct subitem of the root
    # and after the root.
    index = ('<?xml version="1.0" encoding="utf-8"?>\n<resources><resources>' + ''.join(elements)
             + '</resources>\n</resources>\n').encode('utf-8')
    if len(index) != INDEX_SIZE or len(data) != DATA_SIZE or len(items) != 28:
        sys.exit('unexpected sizes: index %d, data %d, %d entries' % (len(index), len(data), len(items)))
    return struct.pack('<III', 0, len(index), len(data)) + index + data


def main():
    data = package()
    out = sys.stdout
    out.write('// Generated by tools/gen_resource_package.py; do not edit.\n')
    out.write('#include "framework/module/YBuiltInResources.h"\n\n')
    out.write('const uint8_t kBuiltInResourcePackage[kBuiltInResourcePackageSize] = {\n')
    lines = ['    ' + ', '.join('0x%02X' % b for b in data[i:i + 19]) for i in range(0, len(data), 19)]
    out.write(',\n'.join(lines) + '};\n')


if __name__ == '__main__':
    main()
