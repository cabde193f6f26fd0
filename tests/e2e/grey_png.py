"""The grey values of an 8-bit greyscale PNG's pixels, the same whatever chunks the file carries.

As a program: prints the width, the height and the CRC-32 of the pixels.
"""

import struct
import sys
import zlib


def unfilter(kind, line, prev):
    for x in range(len(line)):
        left = line[x - 1] if x else 0
        up, corner = prev[x], prev[x - 1] if x else 0
        if kind == 1:
            line[x] = (line[x] + left) & 255
        elif kind == 2:
            line[x] = (line[x] + up) & 255
        elif kind == 3:
            line[x] = (line[x] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255


def read_grey_png(path):
    """(width, height, bytes of the grey values row by row)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    assert depth == 8 and colour == 0, "8-bit grey expected"
    raw, rows, prev = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        start = y * (width + 1)
        line = bytearray(raw[start + 1:start + 1 + width])
        unfilter(raw[start], line, prev)
        rows.append(bytes(line))
        prev = line
    return width, height, b"".join(rows)


if __name__ == "__main__":
    width, height, pixels = read_grey_png(sys.argv[1])
    print(width, height, zlib.crc32(pixels))
