#!/usr/bin/env python3
"""Writes dat/hzlen.dat, the stroke counts of the character casting.

Reads Unicode's Unihan database as Debian's unicode-data package ships it
(/usr/share/unicode/Unihan_*.txt.bz2, or the folder given as the first
argument):
  - kGB0 (Unihan_OtherMappings): the GB 2312 row and column of a character;
  - kTraditionalVariant (Unihan_Variants): its traditional forms;
  - kTotalStrokes (Unihan_IRGSources): stroke counts.
The count of a character is the kTotalStrokes of its first
kTraditionalVariant when it has one, else its own: the casting counts
traditional forms. Where kTotalStrokes gives two values (the first for
simplified, the second for traditional use), the second is taken.

Layout: 6768 records of 4 bytes, one per GB 2312 slot from B0A1 (row 16) to
F7FE (row 87) in code order; bytes 0-1 are the slot's GB code (lead byte,
trail byte), bytes 2-3 the count as a little-endian signed 16-bit integer.
The five slots D7FA..D7FE hold no character: their records are all zero.

Usage: tools/hzlen/generate.py [UNIHAN_DIR] [OUTPUT]   (default dat/hzlen.dat)
"""
import bz2
import os
import struct
import sys

FIRST_ROW, LAST_ROW = 16, 87
RECORDS = (LAST_ROW - FIRST_ROW + 1) * 94  # 6768


def fields(path, wanted):
    """(code point, value) of every line of a Unihan file with a wanted field."""
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t", 2)
            if field == wanted:
                yield int(cp[2:], 16), value


def code_point(token):
    return int(token.split("<")[0][2:], 16)


def build(unihan_dir):
    gb = {}
    for cp, value in fields(os.path.join(unihan_dir, "Unihan_OtherMappings.txt.bz2"), "kGB0"):
        gb[int(value[:2]) * 94 + int(value[2:]) - 1 - FIRST_ROW * 94] = cp
    traditional = {cp: code_point(value.split()[0])
                   for cp, value in fields(os.path.join(unihan_dir, "Unihan_Variants.txt.bz2"),
                                           "kTraditionalVariant")}
    strokes = {cp: int(value.split()[-1])
               for cp, value in fields(os.path.join(unihan_dir, "Unihan_IRGSources.txt.bz2"), "kTotalStrokes")}
    out = bytearray()
    for index in range(RECORDS):
        row, col = FIRST_ROW + index // 94, index % 94 + 1
        cp = gb.get(index)
        if cp is None:
            out += bytes(4)
            continue
        count = strokes.get(traditional.get(cp, cp), strokes.get(cp, 0))
        out += struct.pack("<BBh", row + 0xA0, col + 0xA0, count)
    return bytes(out)


def main():
    unihan_dir = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "dat",
                                                                 "hzlen.dat")
    data = build(unihan_dir)
    with open(output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
