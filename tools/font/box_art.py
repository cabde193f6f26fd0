#!/usr/bin/env python3
"""Draws the shade, block and box-drawing characters (B0h-DFh) of a glyph art file.

Usage: tools/font/box_art.py platform/font/cga_8x8.txt [platform/font/hercules_9x14.txt ...]

Reads the art file, replaces the blocks of B0h-DFh with glyphs drawn from the rules below and
writes the file back in canonical form (every character once, in code order, each header naming
the character). All other glyphs are kept exactly as drawn by hand. The face is told by the size
of its glyphs: 8 x 8 is the CGA face, 9 x 14 the Hercules face.
"""
import sys

# Unicode names of the code page 437 graphics below 20h and at 7Fh; the rest comes from Python's codec.
CONTROL_PICTURES = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def label(code):
    if code == 0:
        return "blank"
    if code == 0x20:
        return "space"
    if code == 0xFF:
        return "no-break space"
    if code < 0x20:
        return CONTROL_PICTURES[code]
    if code == 0x7F:
        return "⌂"
    return bytes([code]).decode("cp437")


def read_art(path):
    glyphs, code = {}, None
    with open(path, encoding="utf-8") as art:
        for line in art:
            line = line.rstrip("\n")
            if line.startswith("0x"):
                code = int(line.split()[0], 16)
                glyphs[code] = []
            elif line and not line.startswith("//") and code is not None:
                glyphs[code].append(line)
    return glyphs


def write_art(path, glyphs, comment):
    with open(path, "w", encoding="utf-8") as art:
        art.write(comment)
        for code in range(256):
            art.write("\n0x%02X %s\n" % (code, label(code)))
            art.write("\n".join(glyphs[code]) + "\n")


def leading_comment(path):
    lines = []
    with open(path, encoding="utf-8") as art:
        for line in art:
            if not line.startswith("//"):
                break
            lines.append(line)
    return "".join(lines)


# Where the lines run, per face: the columns of a single vertical line and of the left and the
# right line of a double one; the row of a single horizontal line and the top and bottom rows of a
# double one. Vertical lines are two pixels wide because the pixels of both modes are taller
# than wide.
GEOMETRY = {
    (8, 8): dict(v1=[3, 4], vl=[1, 2], vr=[5, 6], h1=[3], ht=[2], hb=[4]),
    (9, 14): dict(v1=[3, 4], vl=[1, 2], vr=[5, 6], h1=[6], ht=[5], hb=[7]),
}

# Arms of each box-drawing character: weight (0 none, 1 single, 2 double) up, down, left, right.
BOX_ARMS = {
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0),
    0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0),
    0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0), 0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0),
    0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1), 0xC2: (0, 1, 1, 1),
    0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2),
    0xCB: (0, 2, 2, 2), 0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2),
    0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1),
    0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1),
    0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}


def draw_box(arms, width, height, g):
    """The lines of one box character in an 8-column cell.

    Each arm draws its one or two lines from the cell's edge to the central box where the
    vertical and horizontal lines cross. That box keeps its corners always and its side wherever
    no arm leaves it, so double lines turn their corners and single lines end cleanly. A single
    line with arms on both sides runs straight through, across a double line's gap.
    """
    up, down, left, right = arms
    columns = {0: [], 1: [g["v1"]], 2: [g["vl"], g["vr"]]}[max(up, down)]
    rows = {0: [], 1: [g["h1"]], 2: [g["ht"], g["hb"]]}[max(left, right)]
    lit = set()

    def vertical(cols, top, bottom):
        lit.update((x, y) for x in cols for y in range(top, bottom + 1))

    def horizontal(ys, first, last):
        lit.update((x, y) for y in ys for x in range(first, last + 1))

    if not rows or not columns:  # straight lines across the cell
        for cols in columns:
            vertical(cols, 0, height - 1)
        for ys in rows:
            horizontal(ys, 0, width - 1)
        return lit
    x0, x1 = columns[0][0], columns[-1][-1]
    y0, y1 = rows[0][0], rows[-1][-1]
    for cols in columns:
        if up:
            vertical(cols, 0, y0)
        if down:
            vertical(cols, y1, height - 1)
    for ys in rows:
        if left:
            horizontal(ys, 0, x0)
        if right:
            horizontal(ys, x1, width - 1)
    if not left:
        vertical(columns[0], y0, y1)
    if not right:
        vertical(columns[-1], y0, y1)
    if not up:
        horizontal(rows[0], x0, x1)
    if not down:
        horizontal(rows[-1], x0, x1)
    for cols in (columns[0], columns[-1]):
        for ys in (rows[0], rows[-1]):
            lit.update((x, y) for x in cols for y in ys)
    if len(columns) == 1 and up and down:
        vertical(columns[0], 0, height - 1)
    if len(rows) == 1 and left and right:
        horizontal(rows[0], 0, width - 1)
    return lit


def draw_block(code, width, height):
    """Shades and blocks, filling every row of the cell."""
    half_x, half_y = width // 2, (height + 1) // 2
    rules = {
        0xB0: lambda x, y: (x + 2 * (y % 2)) % 4 == 0,
        0xB1: lambda x, y: (x + y) % 2 == 0,
        0xB2: lambda x, y: (x + 2 * (y % 2)) % 4 != 2,
        0xDB: lambda x, y: True,
        0xDC: lambda x, y: y >= half_y,
        0xDD: lambda x, y: x < half_x,
        0xDE: lambda x, y: x >= half_x,
        0xDF: lambda x, y: y < half_y,
    }
    rule = rules[code]
    return {(x, y) for x in range(width) for y in range(height) if rule(x, y)}


def glyph_rows(lit, width, height):
    return ["".join("#" if (x, y) in lit else "." for x in range(width)) for y in range(height)]


def draw_range(width, height):
    """B0h-DFh for one face. A 9-wide cell is drawn 8 wide and given its 9th column by the PC's
    rule: characters C0h-DFh repeat their 8th column, so lines run on into the next cell; the
    shades continue their pattern."""
    g = GEOMETRY[(width, height)]
    glyphs = {}
    for code in range(0xB0, 0xE0):
        if code in BOX_ARMS:
            lit = draw_box(BOX_ARMS[code], 8, height, g)
        else:
            lit = draw_block(code, width if code < 0xB3 else 8, height)
        if width == 9 and code >= 0xC0:
            lit |= {(8, y) for (x, y) in lit if x == 7}
        glyphs[code] = glyph_rows(lit, width, height)
    return glyphs


def main(paths):
    for path in paths:
        glyphs = read_art(path)
        missing = [code for code in range(256) if code not in glyphs]
        if missing:
            sys.exit("%s: no glyph for %s" % (path, ", ".join("0x%02X" % c for c in missing)))
        width, height = len(glyphs[0x41][0]), len(glyphs[0x41])
        glyphs.update(draw_range(width, height))
        write_art(path, glyphs, leading_comment(path))


if __name__ == "__main__":
    main(sys.argv[1:])
