#!/usr/bin/env python3
"""Packs the program's icon, rendered as PNG files at its sizes, into a Windows icon file.

Each size is stored as a PNG image, which Windows reads in icons since Vista (its icons of 256
pixels are PNG as a rule): a few kilobytes each where an uncompressed bitmap with its mask takes
four bytes a pixel and more. The pixels stay those of the rendered files: each must be 8-bit
RGBA (the form Windows expects of a PNG icon), its ancillary chunks are dropped, and its image
data is deflated again at the highest level, which keeps the filtered bytes as they were.

Usage: make_ico.py OUT.ico IN.png...
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data, name):
    if data[:8] != SIGNATURE:
        sys.exit(f"make_ico.py: {name} is no PNG file")
    at = 8
    while at + 8 <= len(data):
        size, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + size]
        if len(body) != size:
            sys.exit(f"make_ico.py: {name} is cut short")
        yield kind, body
        at += size + 12
        if kind == b"IEND":
            return
    sys.exit(f"make_ico.py: {name} has no end")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def packed_png(data, name):
    """The PNG with its critical chunks only and its image data deflated at level 9; its size."""
    header, pixels = None, bytearray()
    for kind, body in chunks(data, name):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            pixels += body
        elif kind[0] & 0x20 == 0 and kind != b"IEND":
            sys.exit(f"make_ico.py: {name} has a {kind.decode('ascii', 'replace')} chunk")
    if header is None or len(header) != 13 or not pixels:
        sys.exit(f"make_ico.py: {name} has no image")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour, interlace) != (8, 6, 0) or not 1 <= width <= 256 or not 1 <= height <= 256:
        sys.exit(f"make_ico.py: {name} is not a non-interlaced 8-bit RGBA image of 1 to 256 pixels")
    filtered = zlib.decompress(bytes(pixels))
    png = (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(filtered, 9))
           + chunk(b"IEND", b""))
    return png, width, height


def main(args):
    if len(args) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    out, sources = args[0], args[1:]
    images = []
    for name in sources:
        with open(name, "rb") as f:
            images.append(packed_png(f.read(), name))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for png, width, height in images:
        # 256 is written as 0; 32 bits a pixel, one plane.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png),
                                 offset)
        offset += len(png)
    with open(out, "wb") as f:
        f.write(directory + b"".join(png for png, _, _ in images))


if __name__ == "__main__":
    main(sys.argv[1:])
