#!/usr/bin/python3
"""Documents whose headings are only bold lines of the body's size ("2.1
Options"), the deepest ones italic: no outline, no bookmarks, no tags. Set
by LaTeX and by LibreOffice (untagged).

    gen_boldheads.py OUT_ROOT   (writes OUT_ROOT/boldhead)
"""
import os
import sys

import latex
import odf
from describe import Pool, document, manual_blocks, number_headings

CLASS = "boldhead"
PROFILE = latex.Profile("latex-plain", "article", "a4paper,11pt", plain_headings=True)


def describe(n, pool):
    blocks = []
    for k in range(2):
        name, sections = pool.manual(min_terms=3)
        blocks.append({"k": "h", "level": 1, "text": f"The {name} command"})
        blocks += [{"k": "p", "text": t} for t in pool.paragraphs(2, 120)]
        blocks += manual_blocks(sections, 2, max_items=25)
    number_headings(blocks, "decimal", top=1)
    return document(f"boldhead{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    descs = [describe(n, Pool(f"boldhead-{n}")) for n in range(count)]
    for d in descs:
        latex.render(d, PROFILE, out_dir)
    odf.render_all(descs, out_dir, {"headings": "bold", "header": ""}, ["lo-untagged"])


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
