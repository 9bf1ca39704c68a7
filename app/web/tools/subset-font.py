#!/usr/bin/python3
"""Cuts the page's font into what a first load needs and the rest.

The first file holds printable ASCII and every other character the game's own sources hold (its
texts in both languages, the computer players' names, the page's texts): it is all the title and the
lobby need. Every other character of the font goes into a few more files by code point, which the
page fetches only when a text (a typed or stored nickname) needs one of them. fonts.json lists each
file with its exact characters as a CSS unicode-range, so no two files claim one character.

Usage: subset-font.py --chars CHARS SOURCE...   the characters of the sources, into CHARS when they
                                                changed (so that the font is cut again only then)
       subset-font.py FONT OUTDIR CHARS
"""
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor

from fontTools import subset
from fontTools.ttLib import TTFont

# The rest in files of about this many characters (about 100 KB of Hangul each).
CHUNK = 2000
# Hinting sources of Microsoft's VTT, which no renderer reads; Debian's NanumGothic carries an empty
# TSI3, and browsers refuse a font with an empty table.
DROP = ['TSI0', 'TSI1', 'TSI2', 'TSI3', 'TSI5']


def ranges(points):
    """Sorted code points as a CSS unicode-range: U+20-7E,U+AC00,..."""
    out = []
    start = prev = None
    for p in points:
        if start is not None and p == prev + 1:
            prev = p
            continue
        if start is not None:
            out.append(f'U+{start:X}' if start == prev else f'U+{start:X}-{prev:X}')
        start = prev = p
    if start is not None:
        out.append(f'U+{start:X}' if start == prev else f'U+{start:X}-{prev:X}')
    return ','.join(out)


def write(font_path, points, path):
    options = subset.Options()
    options.flavor = 'woff2'
    options.drop_tables += DROP
    options.notdef_outline = True
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    font.flavor = 'woff2'
    font.save(path)


def characters(out, sources):
    wanted = set(range(0x20, 0x7F))
    for source in sources:
        with open(source, encoding='utf-8') as f:
            wanted.update(ord(c) for c in f.read() if ord(c) >= 0x80)
    text = ''.join(chr(c) for c in sorted(wanted))
    if os.path.exists(out):
        with open(out, encoding='utf-8') as f:
            if f.read() == text:
                return
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


def cut(font_path, outdir, chars):
    covered = set(TTFont(font_path).getBestCmap())
    with open(chars, encoding='utf-8') as f:
        wanted = {ord(c) for c in f.read()}
    first = sorted(wanted & covered)
    rest = sorted(covered - wanted)

    os.makedirs(outdir, exist_ok=True)
    parts = [('nanum-text.woff2', first)]
    for n, at in enumerate(range(0, len(rest), CHUNK), start=1):
        parts.append((f'nanum-more-{n}.woff2', rest[at:at + CHUNK]))
    with ProcessPoolExecutor(max_workers=4) as pool:
        for done in [pool.submit(write, font_path, points, os.path.join(outdir, name)) for name, points in parts]:
            done.result()
    with open(os.path.join(outdir, 'fonts.json'), 'w', encoding='utf-8') as f:
        json.dump([{'file': name, 'ranges': ranges(points)} for name, points in parts], f)


def main():
    if sys.argv[1] == '--chars':
        characters(sys.argv[2], sys.argv[3:])
    else:
        cut(*sys.argv[1:4])


if __name__ == '__main__':
    main()
