#!/usr/bin/env python3
"""Writes an X window dump of 24 or 32 bits a pixel (Xvfb's -fbdir framebuffer) as a PNG.
   xwd2png.py DUMP OUT.png"""
import struct
import sys
import zlib

data = open(sys.argv[1], "rb").read()


def word(i):
    return struct.unpack(">I", data[4 * i : 4 * i + 4])[0]


header, width, height, bits, line = word(0), word(4), word(5), word(11), word(12)
colours = word(19)
start = header + colours * 12
step = bits // 8
rows = bytearray()
for y in range(height):
    row = data[start + y * line : start + y * line + width * step]
    pixels = bytearray(width * 3)
    # Little-endian BGR(X): red is the third byte of a pixel.
    pixels[0::3] = row[2::step]
    pixels[1::3] = row[1::step]
    pixels[2::3] = row[0::step]
    rows += b"\0" + pixels


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n")
    f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
    f.write(chunk(b"IEND", b""))
