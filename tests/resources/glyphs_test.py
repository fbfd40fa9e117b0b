#!/usr/bin/python3
"""The font that Tarvik carries has a glyph for every character of the program's own texts (the
string literals of its sources, as resources/makefont.py reads them), in each weight, and is
named as the licence asks of a modified version: Tarvik Sans, nothing of the source's names.

Usage: glyphs_test.py SOURCE_ROOT FONT.otf..."""

import pathlib
import sys

from fontTools.ttLib import TTFont

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "resources"))
import makefont  # noqa: E402

root, fonts = sys.argv[1], sys.argv[2:]
texts = makefont.program_texts(root)
failed = 0
for path in fonts:
    font = TTFont(path)
    cmap = font.getBestCmap()
    missing = "".join(c for c in texts if c != " " and ord(c) not in cmap)
    names = {record.nameID: record.toUnicode() for record in font["name"].names}
    checks = [
        (f"{path}: every character of the program's texts ({len(texts)}) has a glyph",
         not missing, f"missing: {missing}"),
        (f"{path}: named Tarvik Sans", names.get(1) == "Tarvik Sans", f"named {names.get(1)}"),
        (f"{path}: no name of the source font's",
         not any(word in names.get(n, "") for n in (1, 3, 4, 6) for word in ("Noto", "Source")),
         str(names)),
    ]
    for what, ok, why in checks:
        print(("ok: " if ok else "FAIL: ") + what + ("" if ok else f" ({why})"))
        failed += not ok
sys.exit(1 if failed else 0)
