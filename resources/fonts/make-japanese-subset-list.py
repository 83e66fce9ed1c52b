#!/usr/bin/python3
"""Writes japanese-subset.txt: the characters kept in the embedded Japanese
font, as pyftsubset --unicodes-file ranges.

The set is ASCII, the Japanese punctuation, kana and full-width forms, and
every character of JIS X 0208 (its symbols, Greek, Cyrillic, box drawing and
the 6355 kanji of JIS levels 1 and 2), read from Python's EUC-JP codec.

Run it again only to change the set; the list is committed so that the build
needs nothing but pyftsubset.
"""
import sys

BLOCKS = [
    (0x0020, 0x007E, "ASCII"),
    (0x00A0, 0x00FF, "Latin-1 punctuation and letters"),
    (0x3000, 0x303F, "CJK symbols and punctuation"),
    (0x3040, 0x309F, "Hiragana"),
    (0x30A0, 0x30FF, "Katakana"),
    (0x31F0, 0x31FF, "Katakana phonetic extensions"),
    (0xFF00, 0xFFEF, "Half-width and full-width forms"),
]


def jis_x_0208():
    chars = set()
    for row in range(0xA1, 0xFF):
        for cell in range(0xA1, 0xFF):
            try:
                text = bytes([row, cell]).decode("euc_jp")
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                chars.add(ord(text))
    return chars


def ranges(codepoints):
    run = []
    for cp in sorted(codepoints):
        if run and cp == run[-1][1] + 1:
            run[-1][1] = cp
        else:
            run.append([cp, cp])
    return run


def main():
    out = ["# Characters of the embedded Japanese font (written by make-japanese-subset-list.py)."]
    covered = set()
    for first, last, name in BLOCKS:
        out.append("# " + name)
        out.append("U+%04X-%04X" % (first, last))
        covered.update(range(first, last + 1))
    jis = jis_x_0208() - covered
    out.append("# JIS X 0208 beyond the blocks above: %d characters" % len(jis))
    for first, last in ranges(jis):
        out.append("U+%04X" % first if first == last else "U+%04X-%04X" % (first, last))
    with open(sys.argv[1] if len(sys.argv) > 1 else "japanese-subset.txt", "w", encoding="ascii") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
