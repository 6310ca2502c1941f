#!/usr/bin/python3
"""Writes the image fixtures of the drawing tests into tests/data/images/.

The images come from an encoder that shares no code with ours: Debian's
ImageMagick (package imagemagick), run as /usr/bin/convert. The raw pixels they
were made from are written beside them (".rgba": 4 bytes a pixel, ".gray": 1
byte a pixel), so the tests compare what our readers decode with the source.
The 16-bit TGA, whose variant ImageMagick does not write, is put together
here byte by byte.

Run from the project folder: tools/make_image_fixtures.py
"""

import os
import struct
import subprocess
import sys

CONVERT = os.environ.get("CONVERT", "/usr/bin/convert")
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "images")

# 16 colours with opaque, partly transparent and fully transparent alphas.
COLOURS = [
    (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255),
    (0, 0, 0, 255), (200, 100, 50, 128), (10, 220, 90, 64), (30, 30, 200, 0),
    (128, 128, 128, 255), (250, 200, 10, 192), (90, 0, 160, 255), (0, 180, 180, 32),
    (60, 60, 60, 255), (240, 120, 200, 255), (100, 255, 100, 160), (5, 10, 15, 255),
]
WIDTH, HEIGHT = 8, 5


def pattern_rgba():
    return bytes(v for y in range(HEIGHT) for x in range(WIDTH) for v in COLOURS[(x * 3 + y * 5) % 16])


def pattern_opaque_rgb():
    """The colours without alpha, as RGBA with alpha 255."""
    p = pattern_rgba()
    return bytes(v if i % 4 != 3 else 255 for i, v in enumerate(p))


def pattern_binary_alpha():
    """Opaque except one colour, which is fully transparent and used nowhere else."""
    out = bytearray(pattern_opaque_rgb())
    for i in range(0, len(out), 4):
        if tuple(out[i:i + 3]) == (30, 30, 200):
            out[i + 3] = 0
    return bytes(out)


def pattern_grey(levels):
    step = 255 // (levels - 1)
    return bytes(((x * 3 + y * 5) % levels) * step for y in range(HEIGHT) for x in range(WIDTH))


def pattern_grey_alpha():
    """Grey (16 levels) with alphas of the colour pattern, as RGBA."""
    grey = pattern_grey(16)
    alpha = pattern_rgba()[3::4]
    return bytes(v for g, a in zip(grey, alpha) for v in (g, g, g, a))


BLOCKS = [(220, 30, 40), (20, 200, 60), (30, 60, 210), (240, 230, 220)]
# One chroma, four brightnesses: halved chroma planes have no edges to smooth.
LUMA_BLOCKS = [(90, 40, 20), (150, 100, 80), (210, 160, 140), (110, 60, 40)]


def pattern_blocks(blocks):
    """32 x 32 opaque pixels, four flat blocks of 16 x 16 (one MCU each in 4:2:0)."""
    return bytes(v for y in range(32) for x in range(32) for v in blocks[(y // 16) * 2 + x // 16] + (255,))


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def convert(raw_name, raw_format, size, options, target):
    """Encodes a raw file of ours with ImageMagick, without time stamps or text
    chunks. The target may name ImageMagick's coder: "PNG32:name.png"."""
    coder, _, name = target.rpartition(":")
    output = os.path.join(OUT, name)
    source = "%s:%s" % (raw_format, os.path.join(OUT, raw_name))
    args = [CONVERT, "-size", "%dx%d" % size, "-depth", "8", source, "-strip"] + options
    subprocess.run(args + [coder + ":" + output if coder else output], check=True)


def decode(image, raw_name):
    """ImageMagick's own reading of an image, as RGBA."""
    pixels = subprocess.run([CONVERT, os.path.join(OUT, image), "-depth", "8", "rgba:-"], check=True,
                            stdout=subprocess.PIPE).stdout
    write(raw_name, pixels)


def tga_16bit_top_first():
    """A 3 x 2 true-colour TGA of 16-bit pixels, rows stored top first, run-length
    encoded: one repeat packet (0x83, four pixels) across the row end, then one
    raw packet (0x01, two pixels)."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, 3, 2, 16, 0x20)
    body = bytes([0x83]) + struct.pack("<H", 0xFFFF) + bytes([0x01]) + struct.pack("<HH", 0x7C00, 0x83E0)
    return header + body


def main():
    if not os.path.exists(CONVERT):
        sys.exit("ImageMagick's convert is missing: apt-get install imagemagick")
    os.makedirs(OUT, exist_ok=True)
    size = (WIDTH, HEIGHT)
    write("colours.rgba", pattern_rgba())
    write("colours-opaque.rgba", pattern_opaque_rgb())
    write("colours-binary-alpha.rgba", pattern_binary_alpha())
    write("grey16.gray", pattern_grey(16))
    write("grey4.gray", pattern_grey(4))
    write("grey2.gray", pattern_grey(2))
    write("grey-alpha.rgba", pattern_grey_alpha())
    write("blocks.rgba", pattern_blocks(BLOCKS))
    write("blocks-luma.rgba", pattern_blocks(LUMA_BLOCKS))

    # PNG in every colour type, bit depths below and above 8, interlaced.
    convert("colours.rgba", "rgba", size, [], "PNG32:png-rgba8.png")
    convert("colours.rgba", "rgba", size, [], "PNG64:png-rgba16.png")
    convert("colours.rgba", "rgba", size, ["-interlace", "PNG"], "PNG32:png-rgba8-interlaced.png")
    convert("colours-opaque.rgba", "rgba", size, ["-alpha", "off"], "PNG24:png-rgb8.png")
    convert("colours-opaque.rgba", "rgba", size, ["-alpha", "off"], "PNG48:png-rgb16.png")
    convert("colours-binary-alpha.rgba", "rgba", size, [], "PNG24:png-rgb8-trns.png")
    # ImageMagick rounds the colours of partly transparent palette entries, so
    # its own reading of the file is what those images must load to.
    convert("colours.rgba", "rgba", size, ["-type", "PaletteAlpha", "-define", "png:bit-depth=8"],
            "png-palette8.png")
    convert("colours.rgba", "rgba", size, ["-type", "PaletteAlpha", "-define", "png:bit-depth=4"],
            "png-palette4.png")
    convert("colours.rgba", "rgba", size,
            ["-type", "PaletteAlpha", "-define", "png:bit-depth=4", "-interlace", "PNG"],
            "png-palette4-interlaced.png")
    decode("png-palette8.png", "png-palette8.rgba")
    decode("png-palette4.png", "png-palette4.rgba")
    for levels, depth in ((16, 8), (16, 4), (4, 2), (2, 1), (16, 16)):
        convert("grey%d.gray" % levels, "gray", size,
                ["-define", "png:color-type=0", "-define", "png:bit-depth=%d" % depth],
                "png-grey%d.png" % depth)
    convert("grey4.gray", "gray", size,
            ["-define", "png:color-type=0", "-define", "png:bit-depth=2", "-interlace", "PNG"],
            "png-grey2-interlaced.png")
    for depth in (8, 16):
        convert("grey-alpha.rgba", "rgba", size,
                ["-define", "png:color-type=4", "-define", "png:bit-depth=%d" % depth],
                "png-grey-alpha%d.png" % depth)

    # JPEG: YCbCr with and without chroma subsampling, grey, progressive, CMYK.
    blocks = (32, 32)
    convert("blocks.rgba", "rgba", blocks, ["-alpha", "off", "-quality", "100", "-sampling-factor", "1x1"],
            "jpeg-ycc444.jpg")
    convert("blocks-luma.rgba", "rgba", blocks, ["-alpha", "off", "-quality", "95", "-sampling-factor", "2x2"],
            "jpeg-ycc420.jpg")
    convert("blocks.rgba", "rgba", blocks, ["-alpha", "off", "-quality", "100", "-interlace", "JPEG"],
            "jpeg-progressive.jpg")
    convert("grey16.gray", "gray", size, ["-quality", "100"], "jpeg-grey.jpg")
    convert("blocks.rgba", "rgba", blocks, ["-alpha", "off", "-colorspace", "CMYK"], "jpeg-cmyk.jpg")

    # TGA: true colour raw and run-length encoded, grey, colour-mapped.
    # ImageMagick writes its rows first to last and marks them bottom first
    # unless told the image's top is its first row; flipped first, the rows
    # land where a TGA reader puts them.
    bottom_first = ["-flip"]
    convert("colours-opaque.rgba", "rgba", size, ["-alpha", "off"] + bottom_first, "TGA:tga-rgb24.tga")
    convert("colours.rgba", "rgba", size, bottom_first, "TGA:tga-rgba32.tga")
    convert("colours.rgba", "rgba", size, ["-compress", "RLE"] + bottom_first, "TGA:tga-rgba32-rle.tga")
    convert("grey16.gray", "gray", size, ["-type", "Grayscale", "-orient", "TopLeft"], "TGA:tga-grey8.tga")
    convert("colours-opaque.rgba", "rgba", size, ["-alpha", "off", "-type", "Palette"] + bottom_first,
            "TGA:tga-palette.tga")
    write("tga-rgb16-rle-top.tga", tga_16bit_top_first())


if __name__ == "__main__":
    main()
