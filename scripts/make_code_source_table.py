#!/usr/bin/env python3
"""Draws the program's default code source table once (src/codes/code_source_table.txt).

The code derivation reads position p with the key (p + 7) mod 256, so storing
T[p] = r xor ((p + 7) mod 256) makes position p yield the two-digit value r. Every r is drawn
at random from 0..99; a draw in which two positions read as one code (p and p + 1, or 511
and 1) are both 0 is drawn again, so that no table number ever gives the code "0000".

Run it only to make a new default table: the codes of every building set up with the old
table would change.
"""
import secrets
import sys

SIZE = 512


def draw():
    while True:
        r = [secrets.randbelow(100) for _ in range(SIZE)]
        pairs = [(p, p + 1) for p in range(1, SIZE - 1)] + [(SIZE - 1, 1)]
        if not any(r[a] == 0 and r[b] == 0 for a, b in pairs):
            return r


def main(path):
    r = draw()
    table = [r[p] ^ ((p + 7) % 256) for p in range(SIZE)]
    with open(path, "w", encoding="ascii") as out:
        out.write("# VELX code source table: 512 values 0..255 (positions 0..511), decimal,\n")
        out.write("# separated by white space or commas; lines starting with # are comments.\n")
        for row in range(0, SIZE, 16):
            out.write(" ".join(f"{v:3d}" for v in table[row:row + 16]) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/codes/code_source_table.txt")
