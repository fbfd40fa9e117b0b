#!/usr/bin/python3
"""Makes Tarvik Sans, the font that Tarvik carries on Linux: the glyphs of the program's own
texts, and of printable ASCII, taken from Noto Sans CJK SC (Debian's fonts-noto-cjk, SIL Open
Font License 1.1) and named anew, as the licence asks of a modified version.

The program's texts are every character in a string literal of its sources (ui/, core/, app/):
a new text brings its glyphs with it. A character that the source font lacks stops the build.

Usage: makefont.py SOURCE_ROOT FONT_COLLECTION WEIGHT OUTPUT.otf   (WEIGHT: Regular or Bold)
       makefont.py --texts SOURCE_ROOT   (prints the characters, for the tests)"""

import pathlib
import re
import sys

# A string literal: "..." with escapes; u8"..." and L"..." too. Raw strings are not used.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
FOLDERS = ("ui", "core", "app")
FAMILY = "Tarvik Sans"
SOURCE_FAMILY = 2  # Noto Sans CJK SC in Debian's collections (JP, KR, SC, TC, HK, ...)


def program_texts(root):
    """Every character of the program's string literals, and printable ASCII."""
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for folder in FOLDERS:
        for source in sorted(pathlib.Path(root, folder).rglob("*")):
            if source.suffix in (".cpp", ".h"):
                for literal in LITERAL.findall(source.read_text(encoding="utf-8")):
                    characters.update(c for c in literal if c.isprintable())
    return "".join(sorted(characters))


def make(root, collection, weight, output):
    from fontTools import subset
    from fontTools.ttLib import TTCollection

    font = TTCollection(collection).fonts[SOURCE_FAMILY]
    font.recalcTimestamp = False  # the same bytes from the same input
    texts = program_texts(root)
    cmap = font.getBestCmap()
    missing = [c for c in texts if ord(c) not in cmap and c != " "]
    if missing:
        sys.exit("makefont: the source font has no glyph for %r" % "".join(missing))
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.name_languages = [0x409]
    options.notdef_outline = True
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=texts)
    subsetter.subset(font)
    rename(font, weight)
    font.save(output)


def rename(font, weight):
    """Names the modified font Tarvik Sans, with nothing of the source's names but the
    copyright and the licence (name IDs 0, 13 and 14)."""
    postscript = FAMILY.replace(" ", "") + "-" + weight
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, FAMILY), (2, weight), (3, postscript), (4, FAMILY + " " + weight),
                          (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
    names.setName(
        names.getDebugName(5) + "; Tarvik's subset of Noto Sans CJK SC", 5, 3, 1, 0x409)
    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    top = cff.topDictIndex[0]
    top.FullName = FAMILY + " " + weight
    top.FamilyName = FAMILY
    font["OS/2"].usWeightClass = 700 if weight == "Bold" else 400


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--texts":
        print(program_texts(sys.argv[2]))
    elif len(sys.argv) == 5:
        make(*sys.argv[1:])
    else:
        sys.exit(__doc__)
